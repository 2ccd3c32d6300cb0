// Copy to Storage Card on a real device file system with a card folder.
#include "headless/copy_to_card.h"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "core/playlist_file.h"
#include "tests/support/temporary_device.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Every file below a host folder, relative to it, temporaries included.
std::vector<std::string> FilesBelow(const std::filesystem::path& folder) {
    std::vector<std::string> found;
    // A folder that no copy has made yet counts as empty; the recursive iterator would throw on
    // it.
    if (!std::filesystem::exists(folder)) {
        return found;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            found.push_back(std::filesystem::relative(entry.path(), folder).string());
        }
    }
    // Directory order is unspecified, and ElementsAre compares position by position.
    std::sort(found.begin(), found.end());
    return found;
}

// Whole seconds, so fractions of a second do not count in a comparison; -1 if the file cannot be
// examined.
std::int64_t ModificationTime(const std::filesystem::path& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 ? status.st_mtim.tv_sec : -1;
}

// The progress callback for runs that go to their end: true lets the copy go on, false stops it.
bool Continue(const CardCopyProgress&) {
    return true;
}

// Each test gets a fresh device with a card at \SD and a list of four entries; Copy runs that list
// with the paths most tests share.
class CopyToCardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        device.AddCard(u"SD");
        device.Write(u"\\Music\\A\\x.mp3", "first file");
        device.Write(u"\\Music\\B\\y.mp3", "second");
        // Dated two days back, so that a copy stamped with the current time would not match its
        // source.
        std::filesystem::last_write_time(
            device.Host(u"\\Music\\A\\x.mp3"),
            std::filesystem::file_time_type::clock::now() - std::chrono::hours(48));
        PlaylistEntry titled(u"\\Music\\B\\y.mp3");
        titled.SetTags({u"Why", u"", u""});
        // Two files of 10 and 6 bytes, a stream with nothing to copy, and a file that is never
        // written and so counts as missing.
        entries = {u"\\Music\\A\\x.mp3", u"mms://radio.example/live", titled,
                   u"\\Music\\C\\gone.mp3"};
    }
    // The playlist path passed here is not created on the device: the entries come from memory,
    // and the path gives the copied list its name and type.
    CardCopyResult Copy(std::u16string_view folder = u"\\SD\\Trip",
                        const std::function<bool(const CardCopyProgress&)>& progress = Continue) {
        return CopyToStorageCard(*device.files, entries, u"\\My Documents\\list.m3u", folder,
                                 progress);
    }
    TemporaryDevice device;
    std::vector<PlaylistEntry> entries;
};

TEST_F(CopyToCardTest, CopiesTheFilesAndWritesThePlaylistOnceThenFindsThemThere) {
    std::vector<std::uint64_t> done;
    CardCopyResult result = Copy(u"\\SD\\Trip", [&](const CardCopyProgress& progress) {
        // 10 + 6 bytes; neither the stream nor the missing file adds to the total.
        EXPECT_EQ(progress.bytesTotal, 16u);
        done.push_back(progress.bytesDone);
        return true;
    });
    EXPECT_EQ(result.status, CardCopyStatus::Done);
    EXPECT_EQ(result.copied, 2u);
    EXPECT_EQ(result.alreadyThere, 0u);
    EXPECT_EQ(result.missing, 1u);
    EXPECT_EQ(result.playlist, u"\\SD\\Trip\\list.m3u");
    EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
    EXPECT_EQ(done.back(), 16u);

    const auto card = device.Host(u"\\SD\\Trip");
    // The folders below \Music, which the files share, are kept on the card, so equal names in
    // different folders would not meet.
    EXPECT_THAT(FilesBelow(card), ElementsAre("A/x.mp3", "B/y.mp3", "list.m3u"));
    EXPECT_EQ(device.Read(u"\\SD\\Trip\\A\\x.mp3"), "first file");
    EXPECT_EQ(ModificationTime(card / "A/x.mp3"),
              ModificationTime(device.Host(u"\\Music\\A\\x.mp3")));
    std::vector<PlaylistEntry> written;
    ASSERT_TRUE(LoadPlaylistFile(*device.files, u"\\SD\\Trip\\list.m3u", written));
    // The missing file is left out, while the stream keeps its place and address between the two
    // files.
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[0].location, u"\\SD\\Trip\\A\\x.mp3");
    EXPECT_EQ(written[1].location, u"mms://radio.example/live");
    EXPECT_EQ(written[2].location, u"\\SD\\Trip\\B\\y.mp3");
    EXPECT_EQ(written[2].Title(), u"Why");
    EXPECT_FALSE(device.files->Exists(u"\\My Documents\\list.m3u"));

    // A second run finds both files there; a changed one is copied again.
    result = Copy();
    EXPECT_EQ(result.status, CardCopyStatus::Done);
    EXPECT_EQ(result.copied, 0u);
    EXPECT_EQ(result.alreadyThere, 2u);
    // 14 bytes in place of 6, so the copy on the card no longer matches; x.mp3 is untouched and is
    // not copied again.
    device.Write(u"\\Music\\B\\y.mp3", "second, longer");
    result = Copy();
    EXPECT_EQ(result.copied, 1u);
    EXPECT_EQ(device.Read(u"\\SD\\Trip\\B\\y.mp3"), "second, longer");
    EXPECT_THAT(FilesBelow(card), ElementsAre("A/x.mp3", "B/y.mp3", "list.m3u"));
}

TEST_F(CopyToCardTest, RefusalsCopyNothing) {
    device.Write(u"\\SD\\file", "in the way");
    // Larger than any free space, at no cost: a sparse file.
    std::filesystem::resize_file(device.Write(u"\\Music\\A\\x.mp3"), std::uint64_t{1} << 43);
    struct Case {
        const char* name;
        std::u16string folder;
        std::u16string playlist;
        CardCopyStatus status;
    };
    // The enlarged x.mp3 is in the list for every case, so the first four also show that their
    // refusals come before the one for space.
    const Case cases[] = {
        {"not on a card", u"\\Music\\Trip", u"\\list.asx", CardCopyStatus::NoCard},
        {"a card not mounted", u"\\Gone\\Trip", u"\\list.asx", CardCopyStatus::NoCard},
        {"a file where a folder must be", u"\\SD\\file\\Trip", u"\\list.asx",
         CardCopyStatus::NotWritable},
        {"the playlist itself", u"\\SD\\Trip\\", u"\\SD\\Trip\\List.asx",
         CardCopyStatus::SamePlaylist},
        {"not enough space", u"\\SD\\Trip", u"\\list.asx", CardCopyStatus::NotEnoughSpace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CardCopyResult result =
            CopyToStorageCard(*device.files, entries, c.playlist, c.folder, Continue);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.copied, 0u);
        // Only the file put there above: a refusal leaves neither a copy, a playlist nor a
        // temporary.
        EXPECT_THAT(FilesBelow(device.Host(u"\\SD")), ElementsAre("file"));
    }
    CardCopyResult result = Copy();
    // x.mp3 at its enlarged size plus the 6 bytes of y.mp3.
    EXPECT_EQ(result.needed, (std::uint64_t{1} << 43) + 6);
    EXPECT_GT(result.available, 0u);
}

TEST_F(CopyToCardTest, AStoppedOrFailedCopyLeavesNoTemporaryAndTheOldFileWhole) {
    const std::string big(3 << 20, 'b');
    device.Write(u"\\Music\\B\\y.mp3", big);
    device.Write(u"\\SD\\Trip\\B\\y.mp3", "old");
    const auto card = device.Host(u"\\SD\\Trip");

    // Cancelled in the second file's first megabyte: the first file is complete and stays.
    CardCopyResult result = Copy(u"\\SD\\Trip", [](const CardCopyProgress& progress) {
        // The first file accounts for 10 bytes, so this turns false at the first report of 1 MiB
        // or more of the second, which has 3 MiB.
        return progress.bytesDone < 10 + (1 << 20);
    });
    EXPECT_EQ(result.status, CardCopyStatus::Stopped);
    EXPECT_EQ(result.copied, 1u);
    // No list.m3u: the playlist is not written when the copy stops early.
    EXPECT_THAT(FilesBelow(card), ElementsAre("A/x.mp3", "B/y.mp3"));
    EXPECT_EQ(device.Read(u"\\SD\\Trip\\B\\y.mp3"), "old");

    // A file system that takes no file past 2 MB fails the copy in its middle.
    rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Only the soft limit is lowered; the hard one stays, so the old value can be set again
    // without privileges. The 3 MiB file crosses 2 MiB, the 10-byte one does not.
    small.rlim_cur = 2 << 20;
    setrlimit(RLIMIT_FSIZE, &small);
    result = Copy();
    // Restored before any check, because the limit holds for the whole process and would also hit
    // later writes.
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(result.status, CardCopyStatus::CopyFailed);
    EXPECT_EQ(result.failedFile, u"\\Music\\B\\y.mp3");
    EXPECT_EQ(result.error, EFBIG);
    EXPECT_THAT(FilesBelow(card), ElementsAre("A/x.mp3", "B/y.mp3"));
    EXPECT_EQ(device.Read(u"\\SD\\Trip\\B\\y.mp3"), "old");

    // A temporary that a killed copy left is removed by the next copy into its folder.
    device.Write(u"\\SD\\Trip\\B\\.tunewright-123", "left");
    result = Copy();
    EXPECT_EQ(result.status, CardCopyStatus::Done);
    EXPECT_EQ(device.Read(u"\\SD\\Trip\\B\\y.mp3"), big);
    // The playlist appears only now, after the first run that reached its end.
    EXPECT_THAT(FilesBelow(card), ElementsAre("A/x.mp3", "B/y.mp3", "list.m3u"));
}

TEST_F(CopyToCardTest, AFatCardGetsNamesItCanHold) {
    device.AddCard(u"FAT", "vfat");
    device.Write(u"\\Music\\Live.\\end .mp3", "live");
    // Both files lie below \Music, so Live. becomes a folder on the card and its name has to be
    // adapted.
    entries = {u"\\Music\\Live.\\end .mp3", u"\\Music\\A\\x.mp3"};
    CardCopyResult result =
        CopyToStorageCard(*device.files, entries, u"\\lists\\mix.asx", u"\\FAT", Continue);
    EXPECT_EQ(result.status, CardCopyStatus::Done);
    // The dot that ends the folder name becomes an underscore; the blank in "end .mp3" stays, as
    // it does not end the name.
    EXPECT_THAT(FilesBelow(device.Host(u"\\FAT")),
                ElementsAre("A/x.mp3", "Live_/end .mp3", "mix.asx"));
    std::vector<PlaylistEntry> written;
    ASSERT_TRUE(LoadPlaylistFile(*device.files, u"\\FAT\\mix.asx", written));
    // The list must use the changed folder name, or its entry would lead to no file.
    EXPECT_EQ(written[0].location, u"\\FAT\\Live_\\end .mp3");
}

}  // namespace
