/*
 * Checks how a missing file is matched with files met on a walk of the device. A MovedFileIndex is
 * filled with Add, closed with Seal, and only then searched. Candidates rank by how many folder
 * names they share with the missing path, counted upwards from the file: one best is Found,
 * several are Ambiguous, and none is NotFound. An index given missing paths keeps only files with
 * those names, while one built without them keeps every file.
 */
#include "core/relink.h"

#include <gtest/gtest.h>

namespace {

// Adds a file by its path, as a walk gives it: its folder and its name.
void AddFile(MovedFileIndex& index, std::u16string_view path) {
    // The folder keeps its closing backslash. Without any backslash npos + 1 wraps to 0, leaving
    // an empty folder and the whole path as the name.
    const std::size_t slash = path.rfind(u'\\') + 1;
    index.Add(path.substr(0, slash), path.substr(slash));
}

TEST(RelinkTest, TheCandidateKeepingMostFoldersIsTheMatchAndTiesAreLeftToTheUser) {
    struct Case {
        const char* name;
        std::u16string missing;
        std::vector<std::u16string> files;  // on the device, in walk order
        MovedFile::Kind kind;
        std::vector<std::u16string> candidates;
    };
    // In the first case the archive copy shares Album, Artist and Music, three folders against
    // none. A sole candidate is Found even when it shares no folder, as \New\x.mp3 does.
    const Case cases[] = {
        {"moved with its folders",
         u"\\Music\\Artist\\Album\\Track 01.mp3",
         {u"\\Other\\Track 01.mp3", u"\\Archive\\Music\\Artist\\Album\\Track 01.mp3"},
         MovedFile::Found,
         {u"\\Archive\\Music\\Artist\\Album\\Track 01.mp3"}},
        {"moved alone into a folder of another name",
         u"\\Music\\Artist\\x.mp3",
         {u"\\New\\x.mp3"},
         MovedFile::Found,
         {u"\\New\\x.mp3"}},
        {"its case changed",
         u"\\Music\\Song.MP3",
         {u"\\music\\song.mp3"},
         MovedFile::Found,
         {u"\\music\\song.mp3"}},
        {"on a card",
         u"\\Music\\Jazz\\x.mp3",
         {u"\\Storage Card\\Music\\Jazz\\x.mp3", u"\\Storage Card\\Jazz\\x.mp3"},
         MovedFile::Found,
         {u"\\Storage Card\\Music\\Jazz\\x.mp3"}},
        {"two of the same rank",
         u"\\Music\\Album\\x.mp3",
         {u"\\A\\Album\\x.mp3", u"\\Other\\x.mp3", u"\\B\\album\\X.MP3"},
         MovedFile::Ambiguous,
         {u"\\A\\Album\\x.mp3", u"\\B\\album\\X.MP3"}},
        {"its folder's name elsewhere, without the file",
         u"\\Old\\Album\\x.mp3",
         {u"\\New\\Album\\y.mp3", u"\\Other\\x.mp3"},
         MovedFile::Found,
         {u"\\Other\\x.mp3"}},
        {"its folder met twice, around a subfolder",
         u"\\Old\\T\\a.mp3",
         {u"\\T\\a.mp3", u"\\T\\Sub\\a.mp3", u"\\T\\b.mp3", u"\\U\\T\\c.mp3", u"\\T\\A.MP3"},
         MovedFile::Ambiguous,
         {u"\\T\\A.MP3", u"\\T\\a.mp3"}},
        {"deleted", u"\\Music\\gone.mp3", {u"\\Music\\other.mp3"}, MovedFile::NotFound, {}},
    };
    for (const Case& c : cases) {
        MovedFileIndex index({c.missing});
        for (const std::u16string& file : c.files) {
            AddFile(index, file);
        }
        index.Seal();
        const MovedFile moved = FindMovedFile(c.missing, index);
        EXPECT_EQ(moved.kind, c.kind) << c.name;
        // The order counts as well: A.MP3 comes before a.mp3 although it was added later, so
        // candidates do not simply follow the walk.
        EXPECT_EQ(moved.candidates, c.candidates) << c.name;
    }
}

TEST(RelinkTest, SharedFoldersAreCountedFromTheFileUpwardsIgnoringCase) {
    EXPECT_EQ(SharedTrailingFolders(u"\\Archive\\Music\\Artist\\Album\\t.mp3",
                                    u"\\Music\\Artist\\Album\\t.mp3"),
              3U);
    EXPECT_EQ(SharedTrailingFolders(u"\\A\\B\\t.mp3", u"\\a\\b\\t.mp3"), 2U);
    // The same names in another order share nothing, since the count stops at the first pair that
    // differs.
    EXPECT_EQ(SharedTrailingFolders(u"\\A\\B\\t.mp3", u"\\B\\A\\t.mp3"), 0U);
    EXPECT_EQ(SharedTrailingFolders(u"\\t.mp3", u"\\t.mp3"), 0U);
    MovedFileIndex index({u"\\Music\\Track.mp3"});
    EXPECT_TRUE(index.Wanted(u"TRACK.MP3"));
    EXPECT_FALSE(index.Wanted(u"Track.mp"));
    AddFile(index, u"\\x\\other.mp3");  // not wanted: not kept
    index.Seal();
    // Starts at 1 so that the check below proves Best sets the count to 0 when it finds nothing.
    std::size_t count = 1;
    EXPECT_TRUE(index.Best(u"\\y\\other.mp3", count).empty());
    EXPECT_EQ(count, 0U);

    // However many files share the name, the best ones are told apart by their folders.
    MovedFileIndex all;
    // Gives 20 outer folders with 50 inner ones each, so all 1000 paths differ. \Tc\Sd is made at
    // i = 62: 62 % 20 is 2, for c, and 62 / 20 is 3, for d.
    for (int i = 0; i < 1000; ++i) {
        AddFile(all, u"\\T" + std::u16string(1, u'a' + i % 20) + u"\\S" +
                         std::u16string(1, u'a' + i / 20 % 50) + u"\\track.mp3");
    }
    all.Seal();
    const MovedFile moved = FindMovedFile(u"\\Old\\Tc\\Sd\\track.mp3", all);
    EXPECT_EQ(moved.kind, MovedFile::Found);
    EXPECT_EQ(moved.candidates, std::vector<std::u16string>{u"\\Tc\\Sd\\track.mp3"});
    // Only Sd is shared here, and it exists once in each of the 20 outer folders, so 20 files tie.
    EXPECT_EQ(FindMovedFile(u"\\Old\\Sd\\track.mp3", all).candidateCount, 20U);
    // Holds ignores case but needs the whole path: a folder missing from it or an extra one in
    // front makes it fail.
    EXPECT_TRUE(all.Holds(u"\\tc\\SD\\TRACK.mp3"));
    EXPECT_FALSE(all.Holds(u"\\Tc\\track.mp3"));
    EXPECT_FALSE(all.Holds(u"\\X\\Tc\\Sd\\track.mp3"));

    // A folder whose files come around a subfolder's holds them all.
    MovedFileIndex runs;
    for (const char16_t* file : {u"\\T\\a.mp3", u"\\T\\Sub\\x.mp3", u"\\T\\b.mp3"}) {
        AddFile(runs, file);
    }
    runs.Seal();
    EXPECT_TRUE(runs.Holds(u"\\t\\B.mp3"));
    EXPECT_TRUE(runs.Holds(u"\\T\\a.mp3"));
    // The name is known, but only in \T\Sub, so the folder and the name must belong together.
    EXPECT_FALSE(runs.Holds(u"\\T\\x.mp3"));
}

}  // namespace
