/*
 * Device paths with backslashes and free use of case are resolved onto a real host tree, and the
 * tests check both what the device side sees and what the host then holds. Each test lays out
 * files under the fixture's home, card and outside folders, takes a file system from Files(),
 * where the card appears as "Storage Card", and calls it by device path. Host contents and names
 * are read back directly, so an operation that answered correctly but touched the wrong file is
 * still caught. Links, odd host names and repeated spellings are made on the host side, since the
 * device side has no way to make them.
 */
#include "platform/device_file_system.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/text.h"
#include "tests/platform/device_fixture.h"

namespace {

TEST_F(DeviceFileSystemTest, ResolvesAndWritesIgnoringCaseKeepingTheHostSpelling) {
    Write(home / "Music" / "A.m3u", "old");
    auto files = Files();

    EXPECT_TRUE(files.Exists(u"\\music\\a.M3U"));
    // The answer carries the spelling found on the host and not the one asked for, because a host
    // that tells case apart could not open the latter.
    EXPECT_EQ(files.HostPath(u"\\MUSIC\\a.m3u"), (home / "Music" / "A.m3u").string());
    EXPECT_EQ(files.ReadFile(u"\\music\\a.m3u"), "old");

    ASSERT_TRUE(files.ReplaceFile(u"\\music\\a.M3U", "new"));
    // One name in the folder shows that the save found the existing file. Taking the path
    // literally would have left a second folder or file beside it.
    EXPECT_EQ(HostNames(home / "Music"), std::vector<std::string>{"A.m3u"});
    EXPECT_EQ(Read(home / "Music" / "A.m3u"), "new");

    // Creating a folder that exists is a failure, also when only the case differs or a trailing
    // backslash is given.
    EXPECT_FALSE(files.CreateFolder(u"\\MUSIC\\"));
    EXPECT_TRUE(files.CreateFolder(u"\\music\\Live\\"));
    EXPECT_FALSE(files.CreateFolder(u"\\Music\\LIVE"));
    EXPECT_EQ(HostNames(home / "Music"), (std::vector<std::string>{"A.m3u", "Live"}));

    // A new name in an existing folder reached by another spelling.
    ASSERT_TRUE(files.ReplaceFile(u"\\MUSIC\\LIVE\\b.pls", "b"));
    EXPECT_EQ(Read(home / "Music" / "Live" / "b.pls"), "b");
    // For a name that already exists the write path is the existing file's, so B.PLS leads to
    // b.pls and does not name a new file.
    EXPECT_EQ(files.HostPathForWrite(u"\\music\\live\\B.PLS"),
              (home / "Music" / "Live" / "b.pls").string());
}

TEST_F(DeviceFileSystemTest, RefusesUnsafePathsAsMissing) {
    Write(base / "secret.txt", "secret");
    Write(home / "Music" / "a.txt", "a");
    auto files = Files();
    // The \x7f literal is split in two because the following b is a hexadecimal digit and would be
    // read as part of the escape. The unpaired surrogate has no UTF-8 form, so no host name could
    // stand for it.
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
        // The source exists and can be renamed, so a refusal can come only from the target path.
        EXPECT_FALSE(files.RenameFile(u"\\Music\\a.txt", path));
        // An empty path would turn into the valid root pattern if the backslash were added, so it
        // is tested as a bare relative pattern instead.
        EXPECT_FALSE(files.FindFiles(path.empty() ? u"*.*" : path + u"\\*.*"));
    }
    EXPECT_EQ(Read(base / "secret.txt"), "secret");
    EXPECT_EQ(HostNames(home / "Music"), std::vector<std::string>{"a.txt"});
    // The listing of the parent folder shows that none of the writes, folder creations or renames
    // climbed out of home.
    EXPECT_EQ(HostNames(base), (std::vector<std::string>{"card", "home", "outside", "secret.txt"}));
}

TEST_F(DeviceFileSystemTest, HostNamesThatCannotBeDeviceNamesAreNeverListedOrMatched) {
    // Two of these are broken UTF-8: 0xff never occurs in it, and 0xc3 opens a two-byte sequence
    // that the following dot does not complete. The others are readable but hold characters that a
    // device name may not have.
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
    // The replacement character is itself a valid name, so this makes a new file. Had it matched
    // the file with the broken byte, that file's contents would have been overwritten, which the
    // next line rules out.
    EXPECT_TRUE(files.ReplaceFile(u"\\f\\BAD\xfffd.mp3", "new"));
    EXPECT_EQ(Read(home / "f" / "bad\xff.mp3"), "x");
}

TEST_F(DeviceFileSystemTest, CardsHideHomeFoldersOfTheSameNameAndAppearInTheRoot) {
    // This folder differs from the card's name in case only, which is enough for the card to hide
    // it.
    Write(home / "storage card" / "hidden.txt", "home");
    Write(home / "Music" / "a.mp3", "a");
    Write(card / "Audio" / "b.mp3", "b");
    auto files = Files();

    auto root = files.FindFiles(u"\\*.*");
    ASSERT_TRUE(root);
    std::vector<std::u16string> names = Names(*root);
    // Sorting takes the host's order of entries out of the comparison; only the set of names
    // matters here.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Music", u"Storage Card"}));
    for (const auto& entry : *root) {
        EXPECT_EQ(entry.attributes, FileAttributeDirectory) << ToUtf8(entry.name);
    }
    // Patterns ignore case for the card's name as well, although it comes from the configuration
    // and not from a host folder listing.
    EXPECT_EQ(Names(*files.FindFiles(u"\\STORAGE*")), std::vector<std::u16string>{u"Storage Card"});

    EXPECT_TRUE(files.Exists(u"\\storage card\\audio\\B.MP3"));
    EXPECT_FALSE(files.Exists(u"\\Storage Card\\hidden.txt"));
    EXPECT_EQ(Names(*files.FindFiles(u"\\Storage Card\\*.*")),
              std::vector<std::u16string>{u"Audio"});

    ASSERT_TRUE(files.ReplaceFile(u"\\STORAGE CARD\\new.txt", "card"));
    EXPECT_EQ(Read(card / "new.txt"), "card");
    // The name of a card is taken even though the clash is with no visible home folder, and the
    // card itself cannot be renamed, since it is a root and not an entry of home.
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
    // The target is an absolute host path, yet it lies on the card, so the link counts as staying
    // there. What decides is where a link leads, not how it is written.
    fs::create_symlink(card / "Music" / "in.m3u", card / "alias.m3u");
    fs::create_symlink("Music", card / "Albums");  // relative, to a folder on the card
    fs::create_symlink(base / "outside" / "secret", card / "out.m3u");
    fs::create_symlink("../outside/secret", card / "Music" / "up.m3u");
    fs::create_symlink(base / "outside", card / "etc");
    fs::create_symlink(home / "Lists", card / "Home");  // the home folder is off the card too
    // The target does not exist. Following this link for a save would create new.m3u outside the
    // card, so a check limited to existing targets would not be enough.
    fs::create_symlink(base / "outside" / "new.m3u", card / "dangling.m3u");
    auto files = Files();

    EXPECT_EQ(files.ReadFile(u"\\Storage Card\\alias.m3u"), "card list");
    EXPECT_EQ(files.ReadFile(u"\\Storage Card\\albums\\IN.m3u"), "card list");
    EXPECT_TRUE(files.ReplaceFile(u"\\Storage Card\\alias.m3u", "saved on the card"));
    EXPECT_EQ(Read(card / "Music" / "in.m3u"), "saved on the card");
    // The save went through the link to in.m3u and left the link in place, as it does in the home
    // folder.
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
        // HostPathAsNamed accepts missing entries, so it is the call most likely to hand out a
        // host path beyond an outward link: for ETC\\gone\\x.mp3 the part after the link does not
        // exist at all.
        EXPECT_FALSE(files.HostPathAsNamed(path));
        EXPECT_FALSE(files.ReplaceFile(path, "written off the card"));
    }
    EXPECT_FALSE(files.FindFiles(u"\\Storage Card\\etc\\*.*"));
    EXPECT_FALSE(files.CreateFolder(u"\\Storage Card\\etc\\made"));
    std::vector<std::u16string> listed = Names(*files.FindFiles(u"\\Storage Card\\*.*"));
    std::sort(listed.begin(), listed.end());
    // Links that lead off the card are left out of the listing altogether, so a caller never sees
    // a name that it then cannot open. The two links that stay on the card are listed under their
    // own names.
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
    // In "\\MUSIC\\gone.mp3" the folder exists and takes its host spelling Music, while gone.mp3
    // is kept as written. In "\\Old Music\\Live\\a.mp3" nothing exists below the root, so all
    // three names are kept.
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
        // Both sides are compared as paths, so the form in which the host string is returned does
        // not matter, and an absent answer equals only an expected absence.
        EXPECT_EQ(host ? std::optional<fs::path>(*host) : std::nullopt, c.host) << ToUtf8(c.path);
    }
}

TEST_F(DeviceFileSystemTest, RecursiveWalkSurvivesSymbolicLinkLoops) {
    Write(home / "Music" / "Live" / "a.mp3", "a");
    Write(base / "outside" / "linked.mp3", "l");
    fs::create_symlink(home, home / "Music" / "loop");                   // to the root
    fs::create_symlink(home / "Music", home / "Music" / "Live" / "up");  // to a parent
    fs::create_symlink(base / "outside", home / "Elsewhere");            // a followed user link
    fs::create_symlink(base / "missing", home / "dangling");
    auto files = Files();

    // A link to a folder that the path has already passed through would lead round in a circle, so
    // it opens as no folder. Elsewhere leads out of home but to no parent, and is followed.
    EXPECT_FALSE(files.FindFiles(u"\\Music\\loop\\*.*"));
    EXPECT_FALSE(files.FindFiles(u"\\Music\\Live\\up\\*.*"));
    EXPECT_FALSE(files.FindFiles(u"\\Music\\loop\\Elsewhere\\*.*"));  // below a loop too

    std::set<std::u16string> found;
    int folders = 0;
    // The walk descends the way a caller would, by listing a folder and entering what is marked as
    // one. It is a std::function because the lambda has to call itself by name.
    std::function<void(const std::u16string&)> walk = [&](const std::u16string& folder) {
        // The tree has only a handful of folders, so reaching 100 means that a loop is being
        // followed. The assertion then leaves this call and stops the descent there, where the
        // recursion would otherwise go on.
        ASSERT_LT(++folders, 100);
        auto entries = files.FindFiles(folder + u"*.*");
        // A loop link may be listed as a folder and still refuse to open, so a missing listing is
        // passed over and is no failure of the walk.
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
    // With the owner's write bit gone, the file should be reported as read-only.
    fs::permissions(home / "f" / "locked.m3u", fs::perms::owner_read);
    fs::create_directories(home / "f" / "Sub");
    fs::create_directories(home / "f" / ".cache");
    fs::create_symlink(home / "f" / "Sub", home / "f" / "SubLink");
    fs::create_symlink(home / "f" / "plain.mp3", home / "f" / "FileLink.mp3");
    auto files = Files();

    auto found = files.FindFiles(u"\\F\\*.*");
    ASSERT_TRUE(found);
    std::vector<std::u16string> hostOrder;
    // readdir gives the reference order. The folder must not change between the listing above and
    // this one, since a new or removed entry could alter the order.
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
    // FileAttributeNormal stands alone: it is reported when no other bit applies. Links take the
    // attributes of what they lead to, so SubLink is a directory and FileLink.mp3 a normal file.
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
        // Without the read-only bit locked.m3u has nothing left, 0, and must then be reported as
        // normal. The folder .cache keeps both of its bits unchanged.
        std::uint32_t bits = expected[entry.name] & ~FileAttributeReadOnly;
        EXPECT_EQ(entry.attributes, bits ? bits : FileAttributeNormal) << ToUtf8(entry.name);
    }
    EXPECT_EQ(files.Attributes(u"\\f\\.HIDDEN.asx"), FileAttributeHidden);
    EXPECT_EQ(files.Attributes(u"\\"), FileAttributeDirectory);

    EXPECT_EQ(Names(*files.FindFiles(u"\\f\\*.M3U")), std::vector<std::u16string>{u"locked.m3u"});
    // An existing folder without a match gives an empty list, while a folder that is missing gives
    // no list at all. Callers can tell the two apart.
    EXPECT_EQ(files.FindFiles(u"\\f\\*.wma"), std::vector<FindData>{});
    EXPECT_FALSE(files.FindFiles(u"\\missing\\*.*"));
    EXPECT_FALSE(files.FindFiles(u"\\f\\plain.mp3\\*.*"));  // a file is no folder
    EXPECT_FALSE(files.FindFiles(u"\\f\\"));                // no pattern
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
    // The path need not exist, as not-yet.mp3 shows, but it must lie under a root and have a valid
    // device form. Doubled slashes, dots and parent steps are resolved first, so a parent step is
    // fine while it ends inside home. The home root gives a single backslash; the card's root
    // gives its name without a trailing one.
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

TEST_F(DeviceFileSystemTest, FileOperations) {
    Write(home / "Music" / "Song.mp3", "12345");
    Write(home / "Music" / "other.mp3", "x");
    fs::create_directories(home / "Music" / "Sub");
    // An hour in the past keeps the file's time apart from the present, so an answer of the
    // current time could not pass by chance.
    fs::last_write_time(home / "Music" / "Song.mp3",
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
    struct stat status;
    ASSERT_EQ(stat((home / "Music" / "Song.mp3").c_str(), &status), 0);
    auto files = Files();

    EXPECT_EQ(files.FileSize(u"\\music\\song.mp3"), 5u);
    // A folder has neither a size nor contents, and the answer is absent, not 0 or an empty
    // string.
    EXPECT_FALSE(files.FileSize(u"\\Music\\Sub"));
    EXPECT_FALSE(files.ReadFile(u"\\Music\\Sub"));
    EXPECT_EQ(files.LastWriteTime(u"\\Music\\SONG.mp3"), status.st_mtime);
    EXPECT_FALSE(files.LastWriteTime(u"\\Music\\none.mp3"));
    EXPECT_TRUE(files.Exists(u"\\Music\\Sub\\"));
    EXPECT_FALSE(files.Exists(u"\\Music\\Song.mp3\\"));  // a folder path names a folder
    EXPECT_TRUE(files.Exists(u"\\"));

    EXPECT_FALSE(files.RenameFile(u"\\Music\\none.mp3", u"\\Music\\x.mp3"));
    // An existing target is never replaced, even when it is named in another case.
    EXPECT_FALSE(files.RenameFile(u"\\Music\\Song.mp3", u"\\Music\\OTHER.mp3"));
    EXPECT_FALSE(files.RenameFile(u"\\Music\\Song.mp3", u"\\Missing\\x.mp3"));
    // The target resolves to the source itself, so it does not count as taken, and the rename
    // changes the spelling on the host, as the next listing shows.
    EXPECT_TRUE(files.RenameFile(u"\\Music\\Song.mp3", u"\\Music\\SONG.MP3"));  // itself
    EXPECT_EQ(HostNames(home / "Music"),
              (std::vector<std::string>{"SONG.MP3", "Sub", "other.mp3"}));
    // The target folder is found in any case, so the file moves into Sub and takes the new name
    // exactly as written.
    EXPECT_TRUE(files.RenameFile(u"\\music\\song.mp3", u"\\Music\\sub\\moved.mp3"));
    EXPECT_EQ(Read(home / "Music" / "Sub" / "moved.mp3"), "12345");
    EXPECT_TRUE(files.RenameFile(u"\\Music\\Sub", u"\\Music\\Folder"));

    // The file moved earlier is still inside the renamed folder, and a deletion here would lose
    // it.
    EXPECT_FALSE(files.DeleteFile(u"\\Music\\Folder"));  // files only
    EXPECT_TRUE(files.DeleteFile(u"\\MUSIC\\OTHER.MP3"));
    EXPECT_FALSE(files.DeleteFile(u"\\Music\\other.mp3"));
    EXPECT_EQ(HostNames(home / "Music"), std::vector<std::string>{"Folder"});
}

}  // namespace

namespace {

// The batched check answers exactly as one Exists per path, whatever the spelling.
TEST_F(DeviceFileSystemTest, ExistAllAnswersAsExistsDoes) {
    // Two files differ in case only, so "\\Music\\Song.mp3" has an exact match while
    // "\\music\\SONG.MP3" has none and may settle for either.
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
    // A link whose target is missing counts as absent, so a check based on the folder's listing
    // alone would answer wrongly for it.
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
        // The single calls give the reference answers, in the order of the paths, so the batched
        // call must also keep that order whatever grouping it uses inside.
        each.push_back(files.Exists(path));
    }
    EXPECT_EQ(files.ExistAll(paths), each);
    // Agreement alone would also hold if both methods failed alike, for example by answering no
    // throughout. The fixed count, 15 of the 30 paths, rules that out and has to be adjusted when
    // a path is added.
    EXPECT_EQ(std::count(each.begin(), each.end(), true), 15);
}

}  // namespace
