/*
 * Checks how a playlist's files are placed below a folder on a card: what is copied where, what
 * the entries name afterwards and how many files are missing. Most cases are rows of one table;
 * the Plan helper turns a row's strings into entries and flags, calls PlanCardCopy and flattens
 * the result so that it compares directly. Whether a file exists is told by those flags, so the
 * paths are plain text. The remaining tests cover the details an entry keeps and the rules for FAT
 * names and size texts that the plan and its callers rely on.
 */
#include "core/card_copy_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text.h"

namespace {

// Plain strings in place of the plan's own types. The entries can outnumber the files, because
// streams are not copied and several entries may share one copy.
struct Planned {
    std::vector<std::pair<std::u16string, std::u16string>> files;  // source, target
    std::vector<std::u16string> entries;
    std::size_t missing = 0;
};

// A playlist's entries with the files that are not there marked by a leading "!".
Planned Plan(const std::vector<std::u16string>& given, std::u16string_view folder, bool fat) {
    // The two vectors run in parallel: exists[i] belongs to entries[i], so both must grow in the
    // same step.
    std::vector<PlaylistEntry> entries;
    std::vector<bool> exists;
    for (const auto& text : given) {
        // The mark is taken off before the entry is made, so the rule sees the real path. Streams
        // carry no mark and are passed as existing.
        const bool gone = text.starts_with(u'!');
        entries.emplace_back(gone ? text.substr(1) : text);
        exists.push_back(!gone);
    }
    CardCopyPlan plan = PlanCardCopy(entries, exists, folder, fat);
    Planned result{{}, {}, plan.missing};
    for (const auto& file : plan.files) {
        result.files.emplace_back(file.source, file.target);
    }
    for (const auto& entry : plan.entries) {
        result.entries.push_back(entry.location);
    }
    return result;
}

// A target is the folder plus what is left of the source below the deepest folder all files share.
// With \Music\A\x.mp3 and \Music\B\y.mp3 that is \Music, which leaves A\x.mp3 and B\y.mp3.
TEST(CardCopyRuleTest, FilesGoBelowTheFolderRelativeToTheirCommonFolder) {
    struct Case {
        const char* name;
        std::u16string folder;
        std::vector<std::u16string> entries;
        bool fat;
        std::vector<std::pair<std::u16string, std::u16string>> files;
        std::vector<std::u16string> written;
        std::size_t missing;
    };
    // The lengths sit right at the limit of 255: 250 letters and "1.mp3" make 255 and fit, while
    // "12.mp3" makes 256 and is cut. The cut name collides with the first one and needs a mark; "
    // (2).mp3" takes 8 characters, so 247 letters remain.
    const std::u16string long250(250, u'a'), long247(247, u'a');
    // In the row with streams the missing file still counts for the common folder: without
    // \Music\B\gone.mp3 the base would be \Music\A and x.mp3 would land straight in \SD\Trip. In
    // the row of names that become one, "a." turns into "a_" and meets the real folder "a_"; the
    // folders are merged and the second song gets the mark. Where two entries name one file, the
    // first spelling gives the source and the target.
    const Case cases[] = {
        {"nested: the deepest shared folder is the base",
         u"\\SD\\Trip",
         {u"\\Music\\A\\x.mp3", u"\\Music\\B\\y.mp3"},
         false,
         {{u"\\Music\\A\\x.mp3", u"\\SD\\Trip\\A\\x.mp3"},
          {u"\\Music\\B\\y.mp3", u"\\SD\\Trip\\B\\y.mp3"}},
         {u"\\SD\\Trip\\A\\x.mp3", u"\\SD\\Trip\\B\\y.mp3"},
         0},
        {"flat: the files straight into the folder, the common folder compared ignoring case",
         u"\\SD\\Trip",
         {u"\\Music\\Jazz\\x.mp3", u"file://\\music\\jazz\\y.wma"},
         false,
         {{u"\\Music\\Jazz\\x.mp3", u"\\SD\\Trip\\x.mp3"},
          {u"\\music\\jazz\\y.wma", u"\\SD\\Trip\\y.wma"}},
         {u"\\SD\\Trip\\x.mp3", u"\\SD\\Trip\\y.wma"},
         0},
        {"a name that only shares a beginning is no common folder",
         u"\\SD",
         {u"\\Music\\Jazz\\x.mp3", u"\\Music\\Jazzy\\y.mp3"},
         false,
         {{u"\\Music\\Jazz\\x.mp3", u"\\SD\\Jazz\\x.mp3"},
          {u"\\Music\\Jazzy\\y.mp3", u"\\SD\\Jazzy\\y.mp3"}},
         {u"\\SD\\Jazz\\x.mp3", u"\\SD\\Jazzy\\y.mp3"},
         0},
        {"streams stay, missing files are left out and counted, a file named twice is copied once",
         u"\\SD\\Trip",
         {u"http://radio.example/live", u"\\Music\\A\\x.mp3", u"!\\Music\\B\\gone.mp3",
          u"\\MUSIC\\A\\X.MP3"},
         false,
         {{u"\\Music\\A\\x.mp3", u"\\SD\\Trip\\A\\x.mp3"}},
         {u"http://radio.example/live", u"\\SD\\Trip\\A\\x.mp3", u"\\SD\\Trip\\A\\x.mp3"},
         1},
        {"a file in the root, a folder given with its trailing backslash",
         u"\\SD\\",
         {u"\\x.mp3", u"\\Music\\y.mp3"},
         false,
         {{u"\\x.mp3", u"\\SD\\x.mp3"}, {u"\\Music\\y.mp3", u"\\SD\\Music\\y.mp3"}},
         {u"\\SD\\x.mp3", u"\\SD\\Music\\y.mp3"},
         0},
        {"names a FAT card cannot hold, in folders and files",
         u"\\SD",
         {u"\\M\\Live.\\a\x01"
          u"b .mp3",
          u"\\M\\x\\y.mp3"},
         true,
         {{u"\\M\\Live.\\a\x01"
           u"b .mp3",
           u"\\SD\\Live_\\a_b .mp3"},
          {u"\\M\\x\\y.mp3", u"\\SD\\x\\y.mp3"}},
         {u"\\SD\\Live_\\a_b .mp3", u"\\SD\\x\\y.mp3"},
         0},
        {"names that become one on FAT are told apart",
         u"\\SD",
         {u"\\M\\a\\song.mp3", u"\\M\\a.\\song.mp3", u"\\M\\a_\\song.mp3"},
         true,
         {{u"\\M\\a\\song.mp3", u"\\SD\\a\\song.mp3"},
          {u"\\M\\a.\\song.mp3", u"\\SD\\a_\\song.mp3"},
          {u"\\M\\a_\\song.mp3", u"\\SD\\a_\\song (2).mp3"}},
         {u"\\SD\\a\\song.mp3", u"\\SD\\a_\\song.mp3", u"\\SD\\a_\\song (2).mp3"},
         0},
        {"entries naming one file in other letter case share its copy",
         u"\\SD",
         {u"\\M\\A\\Song.mp3", u"\\M\\a\\song.mp3", u"\\M\\B\\x"},
         false,
         {{u"\\M\\A\\Song.mp3", u"\\SD\\A\\Song.mp3"}, {u"\\M\\B\\x", u"\\SD\\B\\x"}},
         {u"\\SD\\A\\Song.mp3", u"\\SD\\A\\Song.mp3", u"\\SD\\B\\x"},
         0},
        {"a name too long for FAT is cut, and a mark keeps it within the limit",
         u"\\SD",
         {u"\\M\\" + long250 + u"1.mp3", u"\\M\\" + long250 + u"12.mp3"},
         true,
         {{u"\\M\\" + long250 + u"1.mp3", u"\\SD\\" + long250 + u"1.mp3"},
          {u"\\M\\" + long250 + u"12.mp3", u"\\SD\\" + long247 + u" (2).mp3"}},
         {u"\\SD\\" + long250 + u"1.mp3", u"\\SD\\" + long247 + u" (2).mp3"},
         0},
    };
    for (const Case& c : cases) {
        // Names the row in the message of a failing comparison, since the checks are the same for
        // all rows.
        SCOPED_TRACE(c.name);
        Planned plan = Plan(c.entries, c.folder, c.fat);
        EXPECT_EQ(plan.files, c.files);
        EXPECT_EQ(plan.entries, c.written);
        EXPECT_EQ(plan.missing, c.missing);
    }
}

TEST(CardCopyRuleTest, PlaylistDetailsStayWithTheirEntries) {
    PlaylistEntry entry(u"\\Music\\x.mp3");
    entry.duration = 61;
    entry.SetTags({u"Title", u"Creator", u"Album"});
    // A single file's own folder is the common folder, so the file goes straight into \SD. The
    // location changes, while title and duration must be carried over.
    CardCopyPlan plan = PlanCardCopy({entry}, {true}, u"\\SD", false);
    ASSERT_EQ(plan.entries.size(), 1u);
    EXPECT_EQ(plan.entries[0].location, u"\\SD\\x.mp3");
    EXPECT_EQ(plan.entries[0].Title(), u"Title");
    EXPECT_EQ(plan.entries[0].duration, 61);
}

TEST(CardCopyRuleTest, FatNamesAndSizes) {
    // Each of the nine characters becomes one underscore, so the name keeps its length.
    EXPECT_EQ(FatName(u"a\\b/c:d*e?f\"g<h>i|j"), u"a_b_c_d_e_f_g_h_i_j");
    // The four trailing dots and blanks are replaced one by one, not trimmed. A dot or blank
    // elsewhere in the name stays, as the one before ".mp3" in the table above.
    EXPECT_EQ(FatName(u"end. . "), u"end____");
    EXPECT_EQ(FatName(u"kept.mp3"), u"kept.mp3");
    // A surrogate pair at the cut is not split.
    std::u16string clef = std::u16string(254, u'a') + u"\U0001D11E" + u"b";
    // The name has 254 + 2 + 1 = 257 units. A cut at 255 would fall between the halves of the
    // pair, so the whole pair goes and 254 remain.
    EXPECT_EQ(FatName(clef), std::u16string(254, u'a'));
    EXPECT_TRUE(IsFatFileSystem("vfat"));
    EXPECT_TRUE(IsFatFileSystem("exfat"));
    EXPECT_FALSE(IsFatFileSystem("ext4"));

    EXPECT_EQ(FileSizeText(1), "1 byte");
    EXPECT_EQ(FileSizeText(999), "999 bytes");
    EXPECT_EQ(FileSizeText(1234), "1.2 kB");
    // 999.96 kB would round to "1000.0 kB", so the next unit is taken. The units go up in steps of
    // 1000, not 1024.
    EXPECT_EQ(FileSizeText(999'960), "1.0 MB");
    EXPECT_EQ(FileSizeText(1'200'000'000), "1.2 GB");
}

}  // namespace
