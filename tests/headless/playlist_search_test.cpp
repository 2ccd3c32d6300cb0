/*
 * Runs the playlist search against real files on a temporary device and compares the paths it
 * returns. The tests write files through TemporaryDevice, search from a chosen folder, and check
 * which paths come back, how often and in what order. The exclusion rules are tried from the root
 * and from inside an excluded folder, because the two can differ. Where order matters, the
 * expected list is built from the device's own listing, since a host directory has no fixed order.
 */
#include "headless/playlist_search.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/temporary_device.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Starts from an empty list, so size and order in the result come from this one search. The folder
// defaults to the device root and ends in a backslash, as in the other calls here.
std::vector<std::u16string> Search(const TemporaryDevice& device,
                                   std::u16string_view folder = u"\\") {
    std::vector<std::u16string> results;
    SearchPlaylists(*device.files, folder, results);
    return results;
}

// Compares whole paths letter by letter, so a result in other letter case counts as missing.
bool Contains(const std::vector<std::u16string>& results, std::u16string_view path) {
    return std::find(results.begin(), results.end(), path) != results.end();
}

struct SearchCase {
    const char16_t* path;
    bool found;
};

TEST(SearchPlaylists, FindsPlaylistFilesOutsideTheExcludedFolders) {
    const SearchCase cases[] = {
        {u"\\My Documents\\Mix.ASX", true},
        {u"\\My Documents\\b.PlS", true},
        {u"\\Storage Card\\Program Files\\a.m3u", false},
        {u"\\My Documents\\Application Data\\a.asx", false},
        {u"\\Storage Card\\Windows\\a.asx", true},
        {u"\\My Documents\\Temp\\a.asx", true},
        {u"\\My Documents\\ConnMgr\\a.asx", true},
        {u"\\Templates\\a.asx", false},
        {u"\\WindowsBackup\\a.asx", false},
        {u"\\Windows\\a.asx", false},
        {u"\\Temp\\a.asx", false},
        {u"\\ConnMgr\\a.pls", false},
        {u"\\Program Files\\a.pls", false},
        {u"\\program files\\a.pls", true},  // the rules compare case-sensitively
        {u"\\Music\\.pls", false},          // hidden names are left out
        {u"\\Music\\mix.asx.bak", false},
        {u"\\Music\\asx", false},
        {u"\\Music\\.hidden.m3u", false},
        {u"\\.config\\list.m3u", false},
        {u"\\Music\\.Trash\\Old\\list.m3u", false},
        {u"\\Music\\Old.m3u\\inner.pls", true},
        {u"\\Music\\Desktop.M3U8", true},
        {u"\\Music\\radio.wax", true},
        {u"\\Music\\video.WVX", true},
        {u"\\Music\\mix.wmx", true},
        {u"\\Music\\mixm3u8", false},  // the search wants the dot
    };
    TemporaryDevice device;
    device.AddCard(u"Storage Card");
    for (const auto& c : cases) {
        device.Write(c.path);
    }
    // One search covers the whole table, so the rules are tested side by side on the same tree.
    const auto results = Search(device);
    for (const auto& c : cases) {
        EXPECT_EQ(Contains(results, c.path), c.found) << Narrow(c.path);
    }
    // A folder whose name ends in .m3u is walked, not listed: inner.pls is a result but Old.m3u is
    // not.
    EXPECT_FALSE(Contains(results, u"\\Music\\Old.m3u"));
    // A search started inside a hidden folder walks it.
    EXPECT_TRUE(Contains(Search(device, u"\\.config\\"), u"\\.config\\list.m3u"));
    EXPECT_FALSE(Contains(results, u"\\Music\\Old.m3u\\"));
    // Contains can't see duplicates or stray paths, so the total must also equal the 11 rows
    // marked true.
    EXPECT_EQ(results.size(),
              static_cast<std::size_t>(std::count_if(std::begin(cases), std::end(cases),
                                                     [](auto& c) { return c.found; })));
}

TEST(SearchPlaylists, ListsEachSubfolderWhereItStandsAmongItsParentsEntries) {
    TemporaryDevice device;
    for (const char16_t* path : {u"\\A\\one.asx", u"\\A\\two.m3u", u"\\A\\Sub\\three.pls",
                                 u"\\A\\Sub\\Deeper\\four.asx", u"\\A\\five.pls"}) {
        device.Write(path);
    }
    // Pre-order in the file system's own order: expand \A\ from its listing.
    std::function<void(const std::u16string&, std::vector<std::u16string>&)> expected =
        [&](const std::u16string& folder, std::vector<std::u16string>& out) {
            auto entries = device.files->FindFiles(folder + u"*.*");
            for (const FindData& entry : *entries) {
                if (entry.attributes & FileAttributeDirectory) {
                    // The subfolder's files go in at this point of the listing. If it reads
                    // one.asx, Sub, five.pls, then three.pls comes before five.pls.
                    expected(folder + entry.name + u"\\", out);
                } else {
                    out.push_back(folder + entry.name);
                }
            }
        };
    std::vector<std::u16string> order;
    expected(u"\\", order);
    // Without this, two empty lists would compare equal and the test would prove nothing.
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(Search(device), order);
}

TEST(SearchPlaylists, AppendsToWhatTheListAlreadyHolds) {
    TemporaryDevice device;
    device.Write(u"\\a.asx");
    std::vector<std::u16string> results{u"\\earlier.m3u"};
    SearchPlaylists(*device.files, u"\\", results);
    EXPECT_THAT(results, ElementsAre(u"\\earlier.m3u", u"\\a.asx"));
}

TEST(SearchPlaylists, LeavesTheListEmptyOnADeviceOfExcludedFoldersOnly) {
    TemporaryDevice device;
    device.Write(u"\\Windows\\a.asx");
    device.Write(u"\\Temp\\b.m3u");
    device.Write(u"\\Data\\Application Data\\c.pls");
    device.MakeFolder(u"\\Empty");
    EXPECT_THAT(Search(device), IsEmpty());
}

TEST(SearchPlaylists, TestsTheTempRuleOnlyBeforeDescending) {
    TemporaryDevice device;
    device.Write(u"\\Temp\\a.asx");
    device.Write(u"\\Windows\\b.asx");
    EXPECT_THAT(Search(device, u"\\Temp\\"), ElementsAre(u"\\Temp\\a.asx"));
    EXPECT_THAT(Search(device, u"\\Windows\\"), IsEmpty());
    EXPECT_THAT(Search(device, u"\\Missing\\"), IsEmpty());
}

// Each real folder is walked once, where the walk meets it first, whichever path leads there.
TEST(SearchPlaylists, EndsOnASymbolicLinkLoopAndFollowsOtherLinks) {
    TemporaryDevice device;
    device.Write(u"\\Music\\a.m3u");
    device.Write(u"\\Elsewhere\\b.pls");
    // Again points back at the folder that holds it, so following it blindly would not end.
    std::filesystem::create_directory_symlink(device.Host(u"\\Music"),
                                              device.Host(u"\\Music\\Again"));
    std::filesystem::create_directory_symlink(device.Host(u"\\Elsewhere"),
                                              device.Host(u"\\Music\\Linked"));
    const auto results = Search(device);
    EXPECT_EQ(std::count(results.begin(), results.end(), u"\\Music\\a.m3u"), 1);
    // The two bools add up to 1 when exactly one path is found. Which one depends on whether the
    // listing gives Music or Elsewhere first.
    EXPECT_EQ(
        Contains(results, u"\\Music\\Linked\\b.pls") + Contains(results, u"\\Elsewhere\\b.pls"), 1);
    EXPECT_FALSE(Contains(results, u"\\Music\\Again\\a.m3u"));
}

}  // namespace
