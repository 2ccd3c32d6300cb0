#include "platform/device_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "core/text.h"

namespace fs = std::filesystem;

namespace {

// A device over temporary folders: base/home is the root, base/card the card "Storage Card",
// base/outside lies beyond both.
class DeviceFileSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "devfs-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        base = fs::canonical(pattern);
        home = base / "home";
        card = base / "card";
        fs::create_directories(home);
        fs::create_directories(card);
        fs::create_directories(base / "outside");
    }
    void TearDown() override {
        std::error_code ignored;
        for (auto& entry : fs::recursive_directory_iterator(base, ignored)) {
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
        fs::remove_all(base, ignored);
    }

    DeviceFileSystem Files() const {
        return DeviceFileSystem(home.string(), {{u"Storage Card", card}});
    }

    static void Write(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    static std::vector<std::string> HostNames(const fs::path& folder) {
        std::vector<std::string> names;
        for (auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::vector<std::u16string> Names(const std::vector<FindData>& found) {
        std::vector<std::u16string> names;
        for (const auto& entry : found) {
            names.push_back(entry.name);
        }
        return names;
    }

    fs::path base, home, card;
};

TEST_F(DeviceFileSystemTest, ResolvesAndWritesIgnoringCaseKeepingTheHostSpelling) {
    Write(home / "Music" / "A.m3u", "old");
    auto files = Files();

    EXPECT_TRUE(files.Exists(u"\\music\\a.M3U"));
    EXPECT_EQ(files.HostPath(u"\\MUSIC\\a.m3u"), (home / "Music" / "A.m3u").string());
    EXPECT_EQ(files.ReadFile(u"\\music\\a.m3u"), "old");

    ASSERT_TRUE(files.ReplaceFile(u"\\music\\a.M3U", "new"));
    EXPECT_EQ(HostNames(home / "Music"), std::vector<std::string>{"A.m3u"});
    EXPECT_EQ(Read(home / "Music" / "A.m3u"), "new");

    EXPECT_FALSE(files.CreateFolder(u"\\MUSIC\\"));
    EXPECT_TRUE(files.CreateFolder(u"\\music\\Live\\"));
    EXPECT_FALSE(files.CreateFolder(u"\\Music\\LIVE"));
    EXPECT_EQ(HostNames(home / "Music"), (std::vector<std::string>{"A.m3u", "Live"}));

    // A new name in an existing folder reached by another spelling.
    ASSERT_TRUE(files.ReplaceFile(u"\\MUSIC\\LIVE\\b.pls", "b"));
    EXPECT_EQ(Read(home / "Music" / "Live" / "b.pls"), "b");
    EXPECT_EQ(files.HostPathForWrite(u"\\music\\live\\B.PLS"),
              (home / "Music" / "Live" / "b.pls").string());
}

// A long file is read in parts on several threads; every size reads back byte for byte, the
// empty file and sizes just around a part's bounds among them.
TEST_F(DeviceFileSystemTest, FilesOfEverySizeReadBackWhole) {
    auto files = Files();
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65537},
                             (std::size_t{9} << 20) - 1, std::size_t{33} << 20}) {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i) {
            bytes[i] = static_cast<char>((i * 2654435761u) >> 24);
        }
        Write(home / "long.asx", bytes);
        EXPECT_TRUE(files.ReadFile(u"\\long.asx") == bytes) << size;  // not printed: too long
    }
}

TEST_F(DeviceFileSystemTest, RefusesUnsafePathsAsMissing) {
    Write(base / "secret.txt", "secret");
    Write(home / "Music" / "a.txt", "a");
    auto files = Files();
    const std::u16string paths[] = {
        u"",
        u"Music\\a.txt",      // relative
        u"\\..\\secret.txt",  // parent
        u"\\Music\\..\\..\\secret.txt",
        u"\\.\\Music\\a.txt",  // current folder
        u"\\Music\\.\\a.txt",
        u"\\Music\\\\a.txt",  // empty component
        u"\\\\Music\\a.txt",
        u"\\Music/a.txt",  // host separator inside a name
        u"\\..",
        u"\\Music\\a:b.txt",
        u"\\Music\\a*.txt",
        u"\\Music\\a?.txt",
        u"\\Music\\a\"b.txt",
        u"\\Music\\a<b.txt",
        u"\\Music\\a>b.txt",
        u"\\Music\\a|b.txt",
        u"\\Music\\a\tb.txt",  // control characters
        u"\\Music\\a\nb.txt",
        u"\\Music\\a\x7f"
        u"b.txt",
        u"\\Music\\a\xd800.txt",  // unpaired surrogate
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(ToUtf8(path));
        EXPECT_FALSE(files.Exists(path));
        EXPECT_FALSE(files.HostPath(path));
        EXPECT_FALSE(files.HostPathForWrite(path));
        EXPECT_FALSE(files.Attributes(path));
        EXPECT_FALSE(files.ReadFile(path));
        EXPECT_FALSE(files.ReplaceFile(path, "x"));
        EXPECT_FALSE(files.CreateFolder(path));
        EXPECT_FALSE(files.DeleteFile(path));
        EXPECT_FALSE(files.RenameFile(u"\\Music\\a.txt", path));
        EXPECT_FALSE(files.FindFiles(path.empty() ? u"*.*" : path + u"\\*.*"));
    }
    EXPECT_EQ(Read(base / "secret.txt"), "secret");
    EXPECT_EQ(HostNames(home / "Music"), std::vector<std::string>{"a.txt"});
    EXPECT_EQ(HostNames(base), (std::vector<std::string>{"card", "home", "outside", "secret.txt"}));
}

TEST_F(DeviceFileSystemTest, HostNamesThatCannotBeDeviceNamesAreNeverListedOrMatched) {
    for (std::string name : {"ok.mp3", "bad\xff.mp3", "co:lon.mp3", "back\\slash.mp3",
                             "ctl\x01.mp3", "q?.mp3", "trunc\xc3.mp3"}) {
        Write(home / "f" / name, "x");
    }
    auto files = Files();
    auto found = files.FindFiles(u"\\f\\*.*");
    ASSERT_TRUE(found);
    EXPECT_EQ(Names(*found), std::vector<std::u16string>{u"ok.mp3"});
    // The replacement character that a reader would show for the bad byte names nothing.
    EXPECT_FALSE(files.Exists(u"\\f\\bad\xfffd.mp3"));
    EXPECT_TRUE(files.ReplaceFile(u"\\f\\BAD\xfffd.mp3", "new"));
    EXPECT_EQ(Read(home / "f" / "bad\xff.mp3"), "x");
}

TEST_F(DeviceFileSystemTest, CardsHideHomeFoldersOfTheSameNameAndAppearInTheRoot) {
    Write(home / "storage card" / "hidden.txt", "home");
    Write(home / "Music" / "a.mp3", "a");
    Write(card / "Audio" / "b.mp3", "b");
    auto files = Files();

    auto root = files.FindFiles(u"\\*.*");
    ASSERT_TRUE(root);
    std::vector<std::u16string> names = Names(*root);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Music", u"Storage Card"}));
    for (const auto& entry : *root) {
        EXPECT_EQ(entry.attributes, FileAttributeDirectory) << ToUtf8(entry.name);
    }
    EXPECT_EQ(Names(*files.FindFiles(u"\\STORAGE*")), std::vector<std::u16string>{u"Storage Card"});

    EXPECT_TRUE(files.Exists(u"\\storage card\\audio\\B.MP3"));
    EXPECT_FALSE(files.Exists(u"\\Storage Card\\hidden.txt"));
    EXPECT_EQ(Names(*files.FindFiles(u"\\Storage Card\\*.*")),
              std::vector<std::u16string>{u"Audio"});

    ASSERT_TRUE(files.ReplaceFile(u"\\STORAGE CARD\\new.txt", "card"));
    EXPECT_EQ(Read(card / "new.txt"), "card");
    EXPECT_FALSE(files.RenameFile(u"\\Music", u"\\storage CARD"));
    EXPECT_FALSE(files.RenameFile(u"\\Storage Card", u"\\Other"));
    EXPECT_EQ(files.Attributes(u"\\Storage Card\\"), FileAttributeDirectory);

    // Without the card the home folder is back.
    DeviceFileSystem homeOnly(home.string(), {});
    EXPECT_TRUE(homeOnly.Exists(u"\\Storage Card\\hidden.txt"));
}

TEST_F(DeviceFileSystemTest, LinksOnACardAreFollowedOnlyWhileTheyStayOnIt) {
    Write(card / "Music" / "in.m3u", "card list");
    Write(base / "outside" / "secret", "the user's own file");
    Write(home / "Lists" / "home.m3u", "home list");
    fs::create_symlink(card / "Music" / "in.m3u", card / "alias.m3u");
    fs::create_symlink("Music", card / "Albums");  // relative, to a folder on the card
    fs::create_symlink(base / "outside" / "secret", card / "out.m3u");
    fs::create_symlink("../outside/secret", card / "Music" / "up.m3u");
    fs::create_symlink(base / "outside", card / "etc");
    fs::create_symlink(home / "Lists", card / "Home");  // the home folder is off the card too
    fs::create_symlink(base / "outside" / "new.m3u", card / "dangling.m3u");
    auto files = Files();

    EXPECT_EQ(files.ReadFile(u"\\Storage Card\\alias.m3u"), "card list");
    EXPECT_EQ(files.ReadFile(u"\\Storage Card\\albums\\IN.m3u"), "card list");
    EXPECT_TRUE(files.ReplaceFile(u"\\Storage Card\\alias.m3u", "saved on the card"));
    EXPECT_EQ(Read(card / "Music" / "in.m3u"), "saved on the card");
    EXPECT_TRUE(fs::is_symlink(card / "alias.m3u"));

    const char16_t* const outward[] = {
        u"\\Storage Card\\out.m3u",          u"\\Storage Card\\Music\\up.m3u",
        u"\\Storage Card\\etc\\secret",      u"\\Storage Card\\Home\\home.m3u",
        u"\\Storage Card\\dangling.m3u",     u"\\Storage Card\\etc\\new.m3u",
        u"\\Storage Card\\ETC\\gone\\x.mp3",
    };
    for (const char16_t* path : outward) {
        SCOPED_TRACE(ToUtf8(path));
        EXPECT_FALSE(files.ReadFile(path));
        EXPECT_FALSE(files.Exists(path));
        EXPECT_FALSE(files.HostPathAsNamed(path));
        EXPECT_FALSE(files.ReplaceFile(path, "written off the card"));
    }
    EXPECT_FALSE(files.FindFiles(u"\\Storage Card\\etc\\*.*"));
    EXPECT_FALSE(files.CreateFolder(u"\\Storage Card\\etc\\made"));
    std::vector<std::u16string> listed = Names(*files.FindFiles(u"\\Storage Card\\*.*"));
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::u16string>{u"Albums", u"Music", u"alias.m3u"}));
    EXPECT_EQ(Names(*files.FindFiles(u"\\Storage Card\\Music\\*.*")),
              std::vector<std::u16string>{u"in.m3u"});
    EXPECT_EQ(HostNames(base / "outside"), std::vector<std::string>{"secret"});
    EXPECT_EQ(Read(base / "outside" / "secret"), "the user's own file");
    EXPECT_EQ(Read(home / "Lists" / "home.m3u"), "home list");
}

// What a missing entry would be on the host: the existing part as it resolves, the rest as named.
TEST_F(DeviceFileSystemTest, HostPathAsNamedResolvesWhatExistsAndKeepsTheRest) {
    Write(home / "Music" / "Song.mp3", "x");
    auto files = Files();
    struct Case {
        std::u16string_view path;
        std::optional<fs::path> host;
    } cases[] = {
        {u"\\music\\SONG.MP3", home / "Music" / "Song.mp3"},
        {u"\\MUSIC\\gone.mp3", home / "Music" / "gone.mp3"},
        {u"\\Old Music\\Live\\a.mp3", home / "Old Music" / "Live" / "a.mp3"},
        {u"\\Storage Card\\Gone\\b.mp3", card / "Gone" / "b.mp3"},
        {u"\\Music\\Song.mp3\\x.mp3", std::nullopt},  // a file is no folder
        {u"\\Music\\..\\x.mp3", std::nullopt},
        {u"\\Music\\a:b.mp3", std::nullopt},
    };
    for (const Case& c : cases) {
        auto host = files.HostPathAsNamed(c.path);
        EXPECT_EQ(host ? std::optional<fs::path>(*host) : std::nullopt, c.host) << ToUtf8(c.path);
    }
}

TEST_F(DeviceFileSystemTest, OnlyRegularFilesAreReadAndOpeningOthersNeverWaits) {
    ASSERT_EQ(mkfifo((home / "pipe.m3u").c_str(), 0600), 0);
    int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string socketPath = (home / "socket.m3u").string();
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    fs::create_symlink(home / "pipe.m3u", home / "link.m3u");
    auto files = Files();

    // Opening a FIFO for reading waits for a writer unless it does not block.
    alarm(10);
    for (const char16_t* path : {u"\\pipe.m3u", u"\\socket.m3u", u"\\link.m3u"}) {
        SCOPED_TRACE(ToUtf8(path));
        EXPECT_FALSE(files.ReadFile(path));
        EXPECT_FALSE(files.FileSize(path));
    }
    alarm(0);
    close(sock);
}

TEST_F(DeviceFileSystemTest, ReplaceFileRefusesReadOnlyFilesAndFolderPaths) {
    Write(home / "Lists" / "locked.m3u", "kept");
    fs::permissions(home / "Lists" / "locked.m3u",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_symlink(home / "Lists" / "locked.m3u", home / "Lists" / "link.m3u");
    auto files = Files();

    // The read-only bit stops everyone, root included, as the read-only attribute does.
    const char16_t* const refused[] = {
        u"\\Lists\\locked.m3u", u"\\Lists\\LINK.m3u", u"\\Lists\\newlist\\",
        u"\\Lists\\new.m3u\\",  u"\\Lists\\",         u"\\",
    };
    for (const char16_t* path : refused) {
        SCOPED_TRACE(ToUtf8(path));
        EXPECT_FALSE(files.ReplaceFile(path, "new"));
    }
    EXPECT_EQ(Read(home / "Lists" / "locked.m3u"), "kept");
    EXPECT_EQ(HostNames(home / "Lists"), (std::vector<std::string>{"link.m3u", "locked.m3u"}));
}

TEST_F(DeviceFileSystemTest, RecursiveWalkSurvivesSymbolicLinkLoops) {
    Write(home / "Music" / "Live" / "a.mp3", "a");
    Write(base / "outside" / "linked.mp3", "l");
    fs::create_symlink(home, home / "Music" / "loop");                   // to the root
    fs::create_symlink(home / "Music", home / "Music" / "Live" / "up");  // to a parent
    fs::create_symlink(base / "outside", home / "Elsewhere");            // a followed user link
    fs::create_symlink(base / "missing", home / "dangling");
    auto files = Files();

    EXPECT_FALSE(files.FindFiles(u"\\Music\\loop\\*.*"));
    EXPECT_FALSE(files.FindFiles(u"\\Music\\Live\\up\\*.*"));
    EXPECT_FALSE(files.FindFiles(u"\\Music\\loop\\Elsewhere\\*.*"));  // below a loop too

    std::set<std::u16string> found;
    int folders = 0;
    std::function<void(const std::u16string&)> walk = [&](const std::u16string& folder) {
        ASSERT_LT(++folders, 100);
        auto entries = files.FindFiles(folder + u"*.*");
        if (!entries) {
            return;
        }
        for (const auto& entry : *entries) {
            if (entry.attributes & FileAttributeDirectory) {
                walk(folder + entry.name + u"\\");
            } else {
                found.insert(folder + entry.name);
            }
        }
    };
    walk(u"\\");
    EXPECT_EQ(found,
              (std::set<std::u16string>{u"\\Elsewhere\\linked.mp3", u"\\Music\\Live\\a.mp3"}));
}

TEST_F(DeviceFileSystemTest, FindFilesReportsAttributesInHostOrder) {
    Write(home / "f" / "plain.mp3", "p");
    Write(home / "f" / ".hidden.asx", "h");
    Write(home / "f" / "locked.m3u", "l");
    fs::permissions(home / "f" / "locked.m3u", fs::perms::owner_read);
    fs::create_directories(home / "f" / "Sub");
    fs::create_directories(home / "f" / ".cache");
    fs::create_symlink(home / "f" / "Sub", home / "f" / "SubLink");
    fs::create_symlink(home / "f" / "plain.mp3", home / "f" / "FileLink.mp3");
    auto files = Files();

    auto found = files.FindFiles(u"\\F\\*.*");
    ASSERT_TRUE(found);
    std::vector<std::u16string> hostOrder;
    DIR* dir = opendir((home / "f").c_str());
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") {
            hostOrder.push_back(FromUtf8(name));
        }
    }
    closedir(dir);
    EXPECT_EQ(Names(*found), hostOrder);

    std::map<std::u16string, std::uint32_t> attributes;
    for (const auto& entry : *found) {
        attributes[entry.name] = entry.attributes;
    }
    std::map<std::u16string, std::uint32_t> expected = {
        {u"plain.mp3", FileAttributeNormal},
        {u".hidden.asx", FileAttributeHidden},
        {u"locked.m3u", FileAttributeReadOnly},  // the owner's write bit, also for root
        {u"Sub", FileAttributeDirectory},
        {u".cache", FileAttributeDirectory | FileAttributeHidden},
        {u"SubLink", FileAttributeDirectory},
        {u"FileLink.mp3", FileAttributeNormal},
    };
    EXPECT_EQ(attributes, expected);

    // From the listing: the same entries and bits, but for the read-only bit.
    auto listed = files.FindFiles(u"\\f\\*.*", DeviceFileSystem::FindDetail::FromListing);
    ASSERT_TRUE(listed);
    EXPECT_EQ(Names(*listed), hostOrder);
    for (const auto& entry : *listed) {
        std::uint32_t bits = expected[entry.name] & ~FileAttributeReadOnly;
        EXPECT_EQ(entry.attributes, bits ? bits : FileAttributeNormal) << ToUtf8(entry.name);
    }
    EXPECT_EQ(files.Attributes(u"\\f\\.HIDDEN.asx"), FileAttributeHidden);
    EXPECT_EQ(files.Attributes(u"\\"), FileAttributeDirectory);

    EXPECT_EQ(Names(*files.FindFiles(u"\\f\\*.M3U")), std::vector<std::u16string>{u"locked.m3u"});
    EXPECT_EQ(files.FindFiles(u"\\f\\*.wma"), std::vector<FindData>{});
    EXPECT_FALSE(files.FindFiles(u"\\missing\\*.*"));
    EXPECT_FALSE(files.FindFiles(u"\\f\\plain.mp3\\*.*"));  // a file is no folder
    EXPECT_FALSE(files.FindFiles(u"\\f\\"));                // no pattern
}

TEST(MatchesPatternTest, WildcardsIgnoringCase) {
    struct Case {
        std::u16string_view name, pattern;
        bool matches;
    };
    const Case cases[] = {
        {u"song.mp3", u"*.*", true},
        {u"README", u"*.*", true},  // no dot, still every name
        {u".hidden", u"*.*", true},
        {u"song.MP3", u"*.mp3", true},
        {u"song.mp3x", u"*.mp3", false},
        {u"song.mp", u"*.mp3", false},
        {u"mp3", u"*.mp3", false},
        {u"a.b.asx", u"*.asx", true},
        {u"Ab", u"?b", true},
        {u"b", u"?b", false},
        {u"abc", u"a*c", true},
        {u"abcbc", u"a*bc", true},
        {u"ab", u"a*bc", false},
        {u"anything", u"*", true},
        {u"Storage Card", u"STORAGE*", true},
        {u"\u00c9t\u00e9.mp3", u"\u00e9T\u00c9.*", true},
        {u"x", u"xy", false},
        {u"xy", u"x", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches)
            << ToUtf8(c.name) << " against " << ToUtf8(c.pattern);
    }
}

TEST_F(DeviceFileSystemTest, DevicePathOfHostPaths) {
    Write(home / "Music" / "a.mp3", "a");
    Write(card / "b.mp3", "b");
    Write(home / "Storage Card" / "hidden.mp3", "h");
    fs::create_symlink(home, base / "homelink");
    fs::create_symlink(base / "outside", home / "Out");
    auto files = Files();
    const std::string h = home.string(), c = card.string(), b = base.string();
    struct Case {
        std::string host;
        std::optional<std::u16string> device;
    };
    const Case cases[] = {
        {h, u"\\"},
        {h + "/", u"\\"},
        {h + "/Music/a.mp3", u"\\Music\\a.mp3"},
        {h + "//Music/./a.mp3", u"\\Music\\a.mp3"},
        {h + "/Music/../Music/a.mp3", u"\\Music\\a.mp3"},
        {h + "/Music/not-yet.mp3", u"\\Music\\not-yet.mp3"},
        {c + "/b.mp3", u"\\Storage Card\\b.mp3"},
        {c, u"\\Storage Card"},
        {b + "/homelink/Music/a.mp3", u"\\Music\\a.mp3"},  // through a link to the root
        {h + "/Storage Card/hidden.mp3", std::nullopt},    // hidden by the card
        {h + "/../secret.txt", std::nullopt},
        {b + "/outside", std::nullopt},
        {h + "/Out", u"\\Out"},  // the link itself lies inside
        {h + "/bad\xff", std::nullopt},
        {h + "/co:lon", std::nullopt},
        {"Music/a.mp3", std::nullopt},
        {"", std::nullopt},
        {"/", std::nullopt},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(files.DevicePathOf(test.host), test.device) << test.host;
    }
}

TEST_F(DeviceFileSystemTest, ReplaceFileKeepsPermissionsAndFollowsFileLinks) {
    Write(home / "a.m3u", "old");
    fs::permissions(home / "a.m3u",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    Write(base / "outside" / "real.asx", "old");
    fs::create_symlink(base / "outside" / "real.asx", home / "link.asx");
    auto files = Files();

    ASSERT_TRUE(files.ReplaceFile(u"\\A.M3U", "new"));
    EXPECT_EQ(Read(home / "a.m3u"), "new");
    EXPECT_EQ(fs::status(home / "a.m3u").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    ASSERT_TRUE(files.ReplaceFile(u"\\link.asx", "new"));
    EXPECT_TRUE(fs::is_symlink(home / "link.asx"));
    EXPECT_EQ(Read(base / "outside" / "real.asx"), "new");

    mode_t mask = umask(0);
    umask(mask);
    ASSERT_TRUE(files.ReplaceFile(u"\\fresh.pls", ""));
    EXPECT_EQ(fs::file_size(home / "fresh.pls"), 0u);
    EXPECT_EQ(static_cast<mode_t>(fs::status(home / "fresh.pls").permissions()), 0666 & ~mask);

    fs::create_directories(home / "Folder");
    // Never a folder; the reason reaches the caller.
    EXPECT_EQ(files.ReplaceFile(u"\\folder", "x").error, EISDIR);
    EXPECT_EQ(files.ReplaceFile(u"\\folder\\", "x").error, EISDIR);
    EXPECT_EQ(files.ReplaceFile(u"\\missing\\a.m3u", "x").error, ENOENT);
    EXPECT_EQ(HostNames(home),
              (std::vector<std::string>{"Folder", "a.m3u", "fresh.pls", "link.asx"}));
}

// A save gives the new file the replaced one's owner and group where the saver may: root any,
// anyone else a group of their own.
TEST_F(DeviceFileSystemTest, ReplaceFileKeepsTheOwnerAndGroupWhereTheSaverMay) {
    Write(home / "shared.m3u", "old");
    fs::permissions(home / "shared.m3u", fs::perms::owner_read | fs::perms::owner_write |
                                             fs::perms::group_read | fs::perms::group_write);
    uid_t owner = geteuid();
    gid_t group = getegid();
    if (owner == 0) {
        owner = group = 65534;
    } else {
        std::vector<gid_t> groups(static_cast<std::size_t>(std::max(getgroups(0, nullptr), 0)));
        getgroups(static_cast<int>(groups.size()), groups.data());
        auto other =
            std::find_if(groups.begin(), groups.end(), [](gid_t g) { return g != getegid(); });
        if (other == groups.end()) {
            GTEST_SKIP() << "the user is in no second group to give the file to";
        }
        group = *other;
    }
    ASSERT_EQ(chown((home / "shared.m3u").c_str(), owner, group), 0);
    auto files = Files();
    ASSERT_TRUE(files.ReplaceFile(u"\\shared.m3u", "new"));
    struct stat status;
    ASSERT_EQ(stat((home / "shared.m3u").c_str(), &status), 0);
    EXPECT_EQ(Read(home / "shared.m3u"), "new");
    EXPECT_EQ(status.st_uid, owner);
    EXPECT_EQ(status.st_gid, group);
    EXPECT_EQ(status.st_mode & 07777, 0660u);
}

// A file another program keeps growing, faster than any reader (it grows by holes, a mebibyte a
// step, from the moment the reader opens it), is read as far as the size it had then: short of
// the size it ends with, however slowly the reader came to ask for its size.
TEST_F(DeviceFileSystemTest, AFileThatKeepsGrowingIsReadToItsSizeWhenOpened) {
    const fs::path path = home / "grows.m3u";
    const std::string start(1 << 20, 'a');
    Write(path, start);
    const int watch = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(inotify_add_watch(watch, path.c_str(), IN_OPEN), 0);
    constexpr off_t Grown = off_t{1} << 30;
    std::thread grower([&] {
        alignas(inotify_event) char event[sizeof(inotify_event) + NAME_MAX + 1];
        if (read(watch, event, sizeof event) > 0) {
            const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
            for (off_t size = 2 << 20; fd >= 0 && size <= Grown; size += 1 << 20) {
                EXPECT_EQ(ftruncate(fd, size), 0);
            }
            close(fd);
        }
    });
    auto bytes = Files().ReadFile(u"\\grows.m3u");
    grower.join();
    close(watch);
    ASSERT_TRUE(bytes);
    EXPECT_LT(bytes->size(), static_cast<std::size_t>(Grown));
    EXPECT_TRUE(bytes->starts_with(start));
}

// Saves bytes to path in a child process, after prepare has run there; the child's exit status
// says whether ReplaceFile reported success, so limits and lost privileges stay in the child.
::testing::AssertionResult SaveFailsInChild(const DeviceFileSystem& files, std::u16string_view path,
                                            const std::string& bytes,
                                            const std::function<bool()>& prepare) {
    pid_t child = fork();
    if (child < 0) {
        return ::testing::AssertionFailure() << "fork failed";
    }
    if (child == 0) {
        if (!prepare()) {
            _exit(2);
        }
        DeviceFileSystem copy = files;
        _exit(copy.ReplaceFile(path, bytes) ? 1 : 0);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return ::testing::AssertionFailure() << "the child did not end normally";
    }
    switch (WEXITSTATUS(status)) {
        case 0:
            return ::testing::AssertionSuccess();
        case 1:
            return ::testing::AssertionFailure() << "the failed save was reported as a success";
        default:
            return ::testing::AssertionFailure() << "the child could not be prepared";
    }
}

TEST_F(DeviceFileSystemTest, FailedSaveLeavesTheOldFileWhole) {
    const std::string old = "old bytes\n";
    Write(home / "Locked" / "list.m3u", old);
    Write(home / "list.asx", old);
    fs::permissions(home / "Locked", fs::perms::owner_read | fs::perms::owner_exec);
    auto files = Files();

    // Root ignores folder permissions, so as root the child gives the tree to nobody and
    // becomes nobody before it saves.
    const uid_t nobody = 65534;
    if (geteuid() == 0) {
        lchown(base.c_str(), nobody, nobody);
        for (auto& entry : fs::recursive_directory_iterator(base)) {
            lchown(entry.path().c_str(), nobody, nobody);
        }
    }
    auto unprivileged = [&] {
        return geteuid() != 0 || (setgid(nobody) == 0 && setuid(nobody) == 0);
    };
    EXPECT_TRUE(SaveFailsInChild(files, u"\\locked\\LIST.m3u", "new bytes that never land\n",
                                 unprivileged));

    // A file-size limit cuts the write short: write(2) stops at the limit, then fails, as the
    // file system has SIGXFSZ ignored.
    auto limited = [] {
        rlimit limit{4096, 4096};
        return setrlimit(RLIMIT_FSIZE, &limit) == 0;
    };
    EXPECT_TRUE(SaveFailsInChild(files, u"\\List.asx", std::string(100000, 'n'), limited));

    EXPECT_EQ(Read(home / "Locked" / "list.m3u"), old);
    EXPECT_EQ(Read(home / "list.asx"), old);
    EXPECT_EQ(HostNames(home / "Locked"), std::vector<std::string>{"list.m3u"});
    EXPECT_EQ(HostNames(home), (std::vector<std::string>{"Locked", "list.asx"}));
}

TEST_F(DeviceFileSystemTest, FileOperations) {
    Write(home / "Music" / "Song.mp3", "12345");
    Write(home / "Music" / "other.mp3", "x");
    fs::create_directories(home / "Music" / "Sub");
    fs::last_write_time(home / "Music" / "Song.mp3",
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
    struct stat status;
    ASSERT_EQ(stat((home / "Music" / "Song.mp3").c_str(), &status), 0);
    auto files = Files();

    EXPECT_EQ(files.FileSize(u"\\music\\song.mp3"), 5u);
    EXPECT_FALSE(files.FileSize(u"\\Music\\Sub"));
    EXPECT_FALSE(files.ReadFile(u"\\Music\\Sub"));
    EXPECT_EQ(files.LastWriteTime(u"\\Music\\SONG.mp3"), status.st_mtime);
    EXPECT_FALSE(files.LastWriteTime(u"\\Music\\none.mp3"));
    EXPECT_TRUE(files.Exists(u"\\Music\\Sub\\"));
    EXPECT_FALSE(files.Exists(u"\\Music\\Song.mp3\\"));  // a folder path names a folder
    EXPECT_TRUE(files.Exists(u"\\"));

    EXPECT_FALSE(files.RenameFile(u"\\Music\\none.mp3", u"\\Music\\x.mp3"));
    EXPECT_FALSE(files.RenameFile(u"\\Music\\Song.mp3", u"\\Music\\OTHER.mp3"));
    EXPECT_FALSE(files.RenameFile(u"\\Music\\Song.mp3", u"\\Missing\\x.mp3"));
    EXPECT_TRUE(files.RenameFile(u"\\Music\\Song.mp3", u"\\Music\\SONG.MP3"));  // itself
    EXPECT_EQ(HostNames(home / "Music"),
              (std::vector<std::string>{"SONG.MP3", "Sub", "other.mp3"}));
    EXPECT_TRUE(files.RenameFile(u"\\music\\song.mp3", u"\\Music\\sub\\moved.mp3"));
    EXPECT_EQ(Read(home / "Music" / "Sub" / "moved.mp3"), "12345");
    EXPECT_TRUE(files.RenameFile(u"\\Music\\Sub", u"\\Music\\Folder"));

    EXPECT_FALSE(files.DeleteFile(u"\\Music\\Folder"));  // files only
    EXPECT_TRUE(files.DeleteFile(u"\\MUSIC\\OTHER.MP3"));
    EXPECT_FALSE(files.DeleteFile(u"\\Music\\other.mp3"));
    EXPECT_EQ(HostNames(home / "Music"), std::vector<std::string>{"Folder"});
}

}  // namespace

namespace {

// The batched check answers exactly as one Exists per path, whatever the spelling.
TEST_F(DeviceFileSystemTest, ExistAllAnswersAsExistsDoes) {
    Write(home / "Music" / "Song.mp3", "x");
    Write(home / "Music" / "song.MP3", "y");
    Write(home / "Music" / "Äpfel.mp3", "x");
    Write(home / "Storage Card" / "hidden.mp3", "x");  // hidden by the card
    Write(card / "Show" / "ep1.ogg", "x");
    Write(home / "top.mp3", "x");
    Write(home / "Music" / "Sub" / "deep.mp3", "x");
    Write(card / "Show" / "Deeper" / "ep2.ogg", "x");
    // Two host folders of one device spelling: each path's own spelling decides, exact first.
    Write(home / "Docs" / "upper.txt", "x");
    Write(home / "docs" / "lower.txt", "x");
    fs::create_symlink(home / "nowhere", home / "Music" / "dangling.mp3");
    fs::create_symlink(card / "Show" / "ep1.ogg", card / "Show" / "in.ogg");
    fs::create_symlink(home / "top.mp3", card / "Show" / "out.ogg");  // leaves the card
    const std::vector<std::u16string> paths{u"\\Music\\Song.mp3",
                                            u"\\music\\SONG.MP3",
                                            u"\\MUSIC\\äPFEL.mp3",
                                            u"\\Music\\gone.mp3",
                                            u"\\Music\\",
                                            u"\\Music\\Song.mp3\\",
                                            u"\\Storage Card\\hidden.mp3",
                                            u"\\storage card\\SHOW\\EP1.OGG",
                                            u"\\TOP.mp3",
                                            u"\\",
                                            u"\\Music\\dangling.mp3",
                                            u"\\Music\\..\\top.mp3",
                                            u"\\Absent\\a.mp3",
                                            u"\\Music\\a:b.mp3",
                                            u"Music\\Song.mp3",
                                            u"\\music\\song.mp3",
                                            u"\\Music\\Sub\\deep.mp3",
                                            u"\\MUSIC\\sub\\DEEP.mp3",
                                            u"\\Absent\\Sub\\a.mp3",
                                            u"\\top.mp3\\x.mp3",
                                            u"\\Music\\.\\Song.mp3",
                                            u"\\Music\\\\Song.mp3",
                                            u"\\Storage Card\\Show\\Deeper\\ep2.ogg",
                                            u"\\Docs\\upper.txt",
                                            u"\\docs\\upper.txt",
                                            u"\\docs\\lower.txt",
                                            u"\\Docs\\lower.txt",
                                            u"\\Storage Card\\Show\\in.ogg",
                                            u"\\Storage Card\\Show\\IN.OGG",
                                            u"\\Storage Card\\Show\\out.ogg"};
    DeviceFileSystem files = Files();
    std::vector<bool> each;
    for (const auto& path : paths) {
        each.push_back(files.Exists(path));
    }
    EXPECT_EQ(files.ExistAll(paths), each);
    EXPECT_EQ(std::count(each.begin(), each.end(), true), 15);
}

}  // namespace
