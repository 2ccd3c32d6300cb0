// The recent-list rules on a real device, without the editor window.
#include "headless/recent_playlists.h"

#include <gmock/gmock.h>

#include "core/shared_state.h"
#include "tests/support/temporary_device.h"

namespace {

using ::testing::ElementsAre;

class RecentPlaylistsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char16_t* name : {u"\\a.asx", u"\\b.m3u", u"\\c.pls", u"\\d.asx", u"\\e.asx"}) {
            device.Write(name);
        }
    }
    TemporaryDevice device;
};

TEST_F(RecentPlaylistsTest, AddingPutsThePathNewestAndDropsItsOldPlaceTheGoneAndTheOldest) {
    struct Case {
        RecentPlaylists before;
        std::u16string path;
        RecentPlaylists after;
    };
    const Case cases[] = {
        {{}, u"\\a.asx", {u"\\a.asx"}},
        // The same playlist in other letters moves up; a gone one goes.
        {{u"\\A.ASX", u"\\gone.asx", u"\\b.m3u"}, u"\\a.asx", {u"\\b.m3u", u"\\a.asx"}},
        // A full list loses its oldest entry.
        {{u"\\a.asx", u"\\b.m3u", u"\\c.pls", u"\\d.asx", u"\\e.asx"},
         u"\\new.asx",
         {u"\\b.m3u", u"\\c.pls", u"\\d.asx", u"\\e.asx", u"\\new.asx"}},
        // An empty path only drops the gone entries; entries after an empty slot are not read.
        {{u"\\gone.asx", u"\\c.pls", u"", u"\\d.asx"}, u"", {u"\\c.pls"}},
    };
    for (const Case& c : cases) {
        RecentPlaylists recent = c.before;
        AddToRecentPlaylists(recent, c.path, *device.files);
        EXPECT_EQ(recent, c.after) << Narrow(c.path);
    }
}

TEST_F(RecentPlaylistsTest, AStartKeepsNamesWithoutFoldersAndTheMenuShowsOnlyExistingFiles) {
    const RecentPlaylists stored{u"", u"\\gone.asx", u"\\a.asx", u"list.asx", u"\\c.pls"};
    const RecentPlaylists kept = KeptRecentPlaylists(stored, *device.files);
    EXPECT_EQ(kept, (RecentPlaylists{u"\\a.asx", u"list.asx", u"\\c.pls"}));
    EXPECT_THAT(ShownRecentSlots(kept, *device.files), ElementsAre(2u, 0u));
}

}  // namespace
