// Playlists from desktop programs name their files by host paths and file:// addresses; loaded
// through the real device file system they become device paths where they lie on the device.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/playlist_file.h"
#include "core/text.h"
#include "platform/device_file_system.h"

namespace fs = std::filesystem;

namespace {

// Runs playlist text through a device whose root is base/home and whose card is base/card. Load
// stores the text under a device path and parses it from there, so relative entries start at that
// playlist's own folder.
class PlaylistPlacesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "places-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        base = fs::canonical(pattern);
        fs::create_directories(base / "home" / "Music" / "Caf\xC3\xA9");
        fs::create_directories(base / "card" / "Lists");
        fs::create_directories(base / "outside");
        // The same file name exists in both places, so the folder in an expected path tells which
        // one an entry led to.
        std::ofstream(base / "home" / "Music" / "present.mp3") << "x";
        std::ofstream(base / "card" / "present.mp3") << "x";
    }
    void TearDown() override { fs::remove_all(base); }

    std::vector<PlaylistEntry> Load(const std::u16string& path, const std::string& bytes) {
        DeviceFileSystem files((base / "home").string(),
                               {{u"Storage Card", (base / "card").string()}});
        // ASSERT_TRUE needs a function returning void, so a failed write is only recorded here and
        // the load still runs.
        EXPECT_TRUE(files.ReplaceFile(path, bytes));
        std::vector<PlaylistEntry> entries;
        LoadPlaylistFile(files, path, entries);
        return entries;
    }

    fs::path base;
};

TEST_F(PlaylistPlacesTest, HostPathsAndFileAddressesOnTheDeviceBecomeDevicePaths) {
    const std::string home = (base / "home").string(), card = (base / "card").string();
    const std::string outside = (base / "outside").string();
    // Each line pairs with the entry at the same position in expected. The path with
    // "/../Music/./" loses its dot steps and becomes \Music\c.mp3, though no such file exists;
    // %C3%A9 and %20 decode to an accented e and a space.
    const std::string m3u =
        home + "/Music/present.mp3\n" + home + "/Music/missing.mp3\n" + "file://" + home +
        "/Music/Caf%C3%A9/a%20b.mp3\n" + "FILE://localhost" + card + "/present.mp3\n" + home +
        "/Music/../Music/./c.mp3\n" + outside + "/x.mp3\n" + "file://" + outside + "/y.mp3\n" +
        "file://\\My Documents\\z.wma\n" + "file://otherhost/share/w.mp3\n" + "/etc/passwd\n" +
        // Escapes of a NUL or a "/" inside a name name no host file.
        "file://" + home + "/Music/present.mp3%00.txt\n" + "file://" + home +
        "%2FMusic/present.mp3\n";
    // Entries that lie beyond home and card, or name another host, are kept as written and not
    // dropped. The two with refused escapes keep their %00 and %2F undecoded.
    const std::vector<PlaylistEntry> expected = {
        u"\\Music\\present.mp3",
        u"\\Music\\missing.mp3",
        u"\\Music\\Caf\u00E9\\a b.mp3",
        u"\\Storage Card\\present.mp3",
        u"\\Music\\c.mp3",
        FromUtf8(outside + "/x.mp3"),
        FromUtf8("file://" + outside + "/y.mp3"),
        u"file://\\My Documents\\z.wma",
        u"file://otherhost/share/w.mp3",
        u"/etc/passwd",
        FromUtf8("file://" + home + "/Music/present.mp3%00.txt"),
        FromUtf8("file://" + home + "%2FMusic/present.mp3"),
    };
    // Both extensions must give the same entries. The playlist itself lies on the card, yet host
    // paths under home still become paths from the device's root.
    for (std::u16string path :
         {u"\\Storage Card\\Lists\\l.m3u8", u"\\Storage Card\\Lists\\l.m3u"}) {
        EXPECT_EQ(Load(path, m3u), expected) << (path.ends_with(u"8") ? "m3u8" : "m3u");
    }
}

TEST_F(PlaylistPlacesTest, RelativeEntriesOfACardPlaylistStayOnTheCard) {
    const std::string pls =
        "[playlist]\nFile1=../present.mp3\nFile2=new\\gone.mp3\nFile3=..\\..\\Music\\present.mp3\n";
    // From \Storage Card\Lists, "../present.mp3" climbs one level to the card's top, while
    // "..\..\Music" climbs two, past the card to the device's root. Both kinds of slash separate
    // folders, and gone.mp3 need not exist.
    EXPECT_EQ(Load(u"\\Storage Card\\Lists\\l.pls", pls),
              (std::vector<PlaylistEntry>{u"\\Storage Card\\present.mp3",
                                          u"\\Storage Card\\Lists\\new\\gone.mp3",
                                          u"\\Music\\present.mp3"}));
    // Mixes a file address with a relative reference, in double and single quotes. The address is
    // put together at run time because base differs on each run.
    const std::string asx = "<asx><entry><ref href=\"file://" + (base / "home").string() +
                            "/Music/present.mp3\"/></entry><entry><ref href='../present.mp3'/>"
                            "</entry></asx>";
    EXPECT_EQ(
        Load(u"\\Storage Card\\Lists\\l.wvx", asx),
        (std::vector<PlaylistEntry>{u"\\Music\\present.mp3", u"\\Storage Card\\present.mp3"}));
}

}  // namespace
