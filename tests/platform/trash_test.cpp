/*
 * Runs MoveToTrash and TopDirectoryTrash against real folders on disk and checks what lands there.
 * Before each test the fixture makes a fresh temporary directory and points XDG_DATA_HOME into it,
 * so the home trash appears there and not in the account running the tests; afterwards it removes
 * everything. The first test goes through a DeviceFileSystem rooted at the home folder and names
 * files by device path. The second calls TopDirectoryTrash directly with a host path, one volume
 * folder for each case.
 */
#include "platform/trash.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <string>

#include "platform/device_file_system.h"
#include "tests/platform/host_file.h"

namespace fs = std::filesystem;

namespace {

class TrashTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp fills in the X's in place, so the template has to be a writable string;
        // afterwards it holds the real name.
        std::string pattern = (fs::temp_directory_path() / "trash-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // The tests compare whole path strings, so a link on the way to the temporary directory
        // has to be resolved first.
        base = fs::canonical(pattern);
        home = base / "home";
        fs::create_directories(home);
        // The data folder is not created here: MoveToTrash has to make it along with the trash
        // below it.
        setenv("XDG_DATA_HOME", (base / "data").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_DATA_HOME");
        fs::remove_all(base);
    }

    static void Write(const fs::path& path, const std::string& bytes) { WriteBytes(path, bytes); }
    static std::string Read(const fs::path& path) { return ReadBytes(path); }

    fs::path base, home;
};

// As file managers trash a file of the home's volume: the file under files/, a note under info/
// with its escaped path and the time, a number for a name taken already.
TEST_F(TrashTest, AFileOfTheHomeVolumeGoesToTheHomeTrashWithItsNote) {
    DeviceFileSystem files(home.string(), {});
    Write(home / "My Documents" / "Party 100%.M3U", "first");
    // The path is in another case than the file on disk. The lookup ignores case, yet the trashed
    // name and the note keep the disk's spelling.
    ASSERT_TRUE(MoveToTrash(files, u"\\my documents\\party 100%.m3u"));
    Write(home / "My Documents" / "Party 100%.M3U", "second");
    ASSERT_TRUE(MoveToTrash(files, u"\\My Documents\\Party 100%.M3U"));
    EXPECT_FALSE(fs::exists(home / "My Documents" / "Party 100%.M3U"));

    const fs::path trash = base / "data" / "Trash";
    EXPECT_EQ(Read(trash / "files" / "Party 100%.M3U"), "first");
    // The number goes before the extension, so the second file keeps its type.
    EXPECT_EQ(Read(trash / "files" / "Party 100%.2.M3U"), "second");
    // The note holds the host's absolute path: a space becomes %20 and the percent sign %25, while
    // the slashes stay.
    EXPECT_THAT(Read(trash / "info" / "Party 100%.M3U.trashinfo"),
                testing::MatchesRegex("\\[Trash Info\\]\nPath=" + home.string() +
                                      "/My%20Documents/Party%20100%25.M3U\n"
                                      "DeletionDate=[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:"
                                      "[0-9]{2}\n"));
    EXPECT_TRUE(fs::exists(trash / "info" / "Party 100%.2.M3U.trashinfo"));
    EXPECT_EQ(fs::status(trash / "files").permissions() & fs::perms::all, fs::perms::owner_all);

    // Nothing is trashed that is not a file of the device.
    fs::create_directories(home / "Folder");
    // This file lies one level above the device's root, where "\..\outside.m3u" would lead if the
    // dots were followed.
    Write(base / "outside.m3u", "outside");
    for (std::u16string_view path : {u"\\Gone.m3u", u"\\Folder", u"\\..\\outside.m3u"}) {
        EXPECT_FALSE(MoveToTrash(files, path));
    }
    EXPECT_TRUE(fs::exists(home / "Folder"));
    EXPECT_TRUE(fs::exists(base / "outside.m3u"));
}

// A volume's own trash: the administrator's sticky .Trash when it is safe to use, else the
// user's .Trash-UID; a link planted there is never followed.
TEST_F(TrashTest, TopDirectoryTrashTakesOnlySafeFolders) {
    const std::string uid = std::to_string(getuid());
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> prepare;
        const char* expected;  // below the top; nullptr: none
    };
    const Case cases[] = {
        {"nothing there", [](const fs::path&) {}, ".Trash-UID"},
        {"sticky .Trash",
         [](const fs::path& top) {
             fs::create_directory(top / ".Trash");
             // A mode given at creation is cut by the umask; chmod sets the sticky bit and full
             // access exactly.
             chmod((top / ".Trash").c_str(), 01777);
         },
         ".Trash/UID"},
        {".Trash without the sticky bit",
         [](const fs::path& top) { fs::create_directory(top / ".Trash"); }, ".Trash-UID"},
        {".Trash a link to a sticky folder",
         [](const fs::path& top) {
             fs::create_directory(top / "elsewhere");
             chmod((top / "elsewhere").c_str(), 01777);
             fs::create_directory_symlink(top / "elsewhere", top / ".Trash");
         },
         ".Trash-UID"},
        {".Trash-UID a link",
         [&uid](const fs::path& top) {
             fs::create_directory(top / "elsewhere");
             fs::create_directory_symlink(top / "elsewhere", top / (".Trash-" + uid));
         },
         nullptr},
        {".Trash-UID a file", [&uid](const fs::path& top) { Write(top / (".Trash-" + uid), "x"); },
         nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each case keeps what one case prepared out of the next.
        const fs::path top = base / ("volume" + std::to_string(n++));
        fs::create_directories(top);
        c.prepare(top);
        auto trash = TopDirectoryTrash(top.string());
        if (!c.expected) {
            EXPECT_FALSE(trash);
            continue;
        }
        // The table leaves the user's number open: for user 1000, ".Trash/UID" becomes
        // ".Trash/1000".
        std::string expected = std::regex_replace(c.expected, std::regex("UID"), uid);
        ASSERT_TRUE(trash);
        EXPECT_EQ(*trash, (top / expected).string());
        struct stat status {};
        // lstat does not follow links, so a link to a folder would fail the check below.
        ASSERT_EQ(lstat(trash->c_str(), &status), 0);
        EXPECT_TRUE(S_ISDIR(status.st_mode));
        EXPECT_EQ(status.st_mode & 07777, 0700u);
    }
}

}  // namespace
