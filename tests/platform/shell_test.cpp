#include "platform/shell.h"
#include "tests/platform/host_file.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/playlist_file.h"
#include "core/text.h"
#include "platform/device_file_system.h"
#include "platform/registry_store.h"

#ifdef TUNEWRIGHT_HAVE_TOTEM_PLPARSER
#include <totem-pl-parser.h>
#endif

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

void WriteFile(const fs::path& path, const std::string& bytes, bool executable = false) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    if (executable) {
        fs::permissions(path, fs::perms::owner_exec, fs::perm_options::add);
    }
}

// A stand-in program that writes its arguments, NUL-separated, to record (atomically, so a
// reader never sees half of them).
std::string RecordArguments(const fs::path& record) {
    return "printf '%s\\0' \"$@\" > '" + record.string() + ".part' && mv '" + record.string() +
           ".part' '" + record.string() + "'\n";
}

std::string RecordingScript(const fs::path& record) {
    return "#!/bin/sh\n" + RecordArguments(record);
}

// A stand-in for xdg-open: records its arguments and a copy of the file it got (a host copy may
// be rewritten by a later launch).
std::string OpenerScript(const fs::path& record) {
    return "#!/bin/sh\ncp \"$1\" '" + record.string() + ".file' 2>/dev/null\n" +
           RecordArguments(record);
}

// A stand-in for xdg-mime: an MP3 file is audio/mpeg and every other file a playlist; the
// default application of a type is the text of the file in defaults named after the type
// ("audio_mpeg"; none without the file).
std::string MimeScript(const fs::path& defaults) {
    return "#!/bin/sh\ncase \"$2\" in\n"
           "filetype) case \"$3\" in *.mp3) echo audio/mpeg ;;\n"
           "  *) echo 'audio/x-mpegurl; charset=utf-8' ;; esac ;;\n"
           "default) cat '" +
           defaults.string() + "'/\"$(echo \"$3\" | tr / _)\" 2>/dev/null ;;\nesac\n";
}

// The programs run detached, so their record appears some time after OpenFile returns.
std::vector<std::string> WaitForArguments(const fs::path& record) {
    for (int i = 0; i < 1000 && !fs::exists(record); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::vector<std::string> arguments;
    std::string bytes = ReadBytes(record);
    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t end = bytes.find('\0', start);
        arguments.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return arguments;
}

// The arguments with the folder of each host copy (a folder of its own in copies) written as
// "<copy>", so that they compare with what is expected.
std::vector<std::string> CopiesNamed(std::vector<std::string> arguments, const fs::path& copies) {
    const std::string folder = copies.string() + "/copy-";
    for (std::string& argument : arguments) {
        const std::size_t at = argument.find(folder);
        const std::size_t end =
            at == std::string::npos ? at : argument.find('/', at + folder.size());
        if (end != std::string::npos) {
            argument.replace(at, end - at, "<copy>");
        }
    }
    return arguments;
}

// A copy's text without the lines of its entries' titles and lengths, which no player resolves.
std::string WithoutEntryInfo(const std::string& text) {
    std::string kept;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("#EXTINF:")) {
            kept += line + "\n";
        }
    }
    return kept;
}

#ifdef TUNEWRIGHT_HAVE_TOTEM_PLPARSER
// The entries a real playlist client finds in a file, as URIs.
std::vector<std::string> ParsedUris(const std::string& hostFile) {
    std::vector<std::string> uris;
    TotemPlParser* parser = totem_pl_parser_new();
    auto entry = +[](TotemPlParser*, const char* uri, GHashTable*, gpointer found) {
        static_cast<std::vector<std::string>*>(found)->push_back(uri);
    };
    g_signal_connect(parser, "entry-parsed", G_CALLBACK(entry), &uris);
    char* uri = g_filename_to_uri(hostFile.c_str(), nullptr, nullptr);
    EXPECT_EQ(totem_pl_parser_parse(parser, uri, FALSE), TOTEM_PL_PARSER_RESULT_SUCCESS);
    g_free(uri);
    g_object_unref(parser);
    return uris;
}
#endif

class ShellTest : public testing::Test {
  protected:
    ShellTest() {
        std::string pattern = (fs::temp_directory_path() / "shell-test-XXXXXX").string();
        base = mkdtemp(pattern.data());
        root = base / "home";
        fs::create_directories(root);
        bin = base / "bin";
        opened = base / "xdg-open.args";
        associated = base / "player.args";
        defaultApp = base / "defaults" / "audio_x-mpegurl";
        WriteFile(bin / "xdg-open", OpenerScript(opened), true);
        WriteFile(bin / "xdg-mime", MimeScript(base / "defaults"), true);
        WriteFile(defaultApp, "player.desktop\n");
        WriteFile(base / "defaults" / "audio_mpeg", "player.desktop\n");
        savedPath = std::getenv("PATH");
        setenv("PATH", (bin.string() + ":" + savedPath).c_str(), 1);
        copies = base / "run" / "tunewright";
        fs::create_directories(base / "run");
        setenv("XDG_RUNTIME_DIR", (base / "run").c_str(), 1);
        // The desktop's applications are the test's own.
        applications = base / "data" / "applications";
        fs::create_directories(applications);
        setenv("XDG_DATA_HOME", (base / "data").c_str(), 1);
        setenv("XDG_DATA_DIRS", (base / "system").c_str(), 1);
        files = std::make_unique<DeviceFileSystem>(root.string(), std::vector<CardMount>{});
        registry = std::make_unique<SqliteRegistryStore>((base / "registry.db").string());
        shell = std::make_unique<DesktopShell>(*files, registry.get());
    }
    ~ShellTest() override {
        setenv("PATH", savedPath.c_str(), 1);
        for (const char* variable : {"XDG_RUNTIME_DIR", "XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
            unsetenv(variable);
        }
        fs::remove_all(base);
    }

    void Associate(std::u16string_view extension, std::u16string_view typeName,
                   std::u16string_view command) {
        auto ext = registry->CreateKey(Hive::ClassesRoot, extension);
        ASSERT_TRUE(ext);
        ext->SetString(u"", typeName);
        ASSERT_TRUE(ext->Flush());
        ext->Close();
        auto open = registry->CreateKey(Hive::ClassesRoot,
                                        std::u16string(typeName) + u"\\Shell\\Open\\Command");
        ASSERT_TRUE(open);
        open->SetString(u"", command);
        ASSERT_TRUE(open->Flush());
    }

    void InstallPlayer() {
        WriteFile(root / "Program Files" / "Player" / "player", RecordingScript(associated), true);
    }

    fs::path base, root, bin, opened, associated, defaultApp, copies, applications;
    std::string savedPath;
    std::unique_ptr<DeviceFileSystem> files;
    std::unique_ptr<SqliteRegistryStore> registry;
    std::unique_ptr<DesktopShell> shell;
};

TEST_F(ShellTest, OpensWithTheDesktopOpenerWithoutARecord) {
    WriteFile(root / "Music" / "Song.mp3", "x");
    for (std::u16string_view verb : {u"", u"Open", u"open"}) {
        fs::remove(opened);
        ASSERT_TRUE(shell->OpenFile(u"\\music\\song.MP3", verb));
        EXPECT_THAT(WaitForArguments(opened), ElementsAre((root / "Music" / "Song.mp3").string()));
    }
    // Started detached: no child of ours is left to reap.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_FALSE(shell->OpenFile(u"\\Music\\Song.mp3", u"Edit"));
}

TEST_F(ShellTest, FailsWhenTheFileIsMissingOrNothingCanStart) {
    EXPECT_FALSE(shell->OpenFile(u"\\Music\\Missing.mp3", u"Open"));
    EXPECT_FALSE(shell->OpenFile(u"\\..\\etc\\passwd", u"Open"));
    WriteFile(root / "a.mp3", "x");
    setenv("PATH", (base / "empty").string().c_str(), 1);
    EXPECT_FALSE(shell->OpenFile(u"\\a.mp3", u""));
    // An opener that exists but cannot be executed (its interpreter is missing).
    WriteFile(bin / "xdg-open", "#!/nonexistent/interpreter\n", true);
    setenv("PATH", bin.string().c_str(), 1);
    EXPECT_FALSE(shell->OpenFile(u"\\a.mp3", u""));
    EXPECT_FALSE(fs::exists(opened));
}

TEST_F(ShellTest, RunsTheAssociatedProgramWithTheFileAsOneArgument) {
    InstallPlayer();
    Associate(u".asx", u"ASXFile", u"\"\\Program Files\\Player\\player\" %1");
    // Blanks, quotes, ";" and shell syntax must reach the program untouched.
    const std::string name = "it's a $(touch pwned); `id` & y.ASX";
    WriteFile(root / "Lists" / name, "<asx></asx>");
    ASSERT_TRUE(shell->OpenFile(u"\\Lists\\it's a $(touch pwned); `id` & y.ASX", u"Open"));
    EXPECT_THAT(CopiesNamed(WaitForArguments(associated), copies),
                ElementsAre("<copy>/it's a $(touch pwned); `id` & y.m3u8"));
    EXPECT_FALSE(fs::exists(opened));
    EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(ShellTest, FallsBackToTheDesktopOpener) {
    WriteFile(root / "a.asx", "<asx></asx>");
    WriteFile(root / "Program Files" / "Player" / "player", RecordingScript(associated), false);
    struct Case {
        const char* what;
        std::u16string_view command;
    };
    const Case cases[] = {
        {"wmplayer form", u"wmplayer.exe \"%1\""},
        {"program missing", u"\"\\Program Files\\Gone\\player\" %1"},
        {"program not executable", u"\"\\Program Files\\Player\\player\" %1"},
    };
    for (const Case& c : cases) {
        fs::remove(opened);
        Associate(u".asx", u"asxfile", c.command);
        ASSERT_TRUE(shell->OpenFile(u"\\a.asx", u"Open")) << c.what;
        EXPECT_THAT(CopiesNamed(WaitForArguments(opened), copies), ElementsAre("<copy>/a.m3u8"))
            << c.what;
    }
    EXPECT_FALSE(fs::exists(associated));
}

// The file name may not reach a device name (quotes are not allowed there), but the record
// itself may hold anything: its arguments are taken apart by the handheld's rules.
TEST_F(ShellTest, RecordArgumentsAroundTheFile) {
    InstallPlayer();
    WriteFile(root / "a b.pls", "[playlist]\n");
    const std::string file = "<copy>/a b.m3u8";
    struct Case {
        std::u16string_view command;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        {u"\"\\Program Files\\Player\\player\" /play \"%1\" --x", {"/play", file, "--x"}},
        {u"\"\\Program Files\\Player\\player\" --file=%1", {"--file=" + file}},
        {u"\"\\Program Files\\Player\\player\"", {file}},
    };
    for (const Case& c : cases) {
        fs::remove(associated);
        Associate(u".pls", u"PLSFile", c.command);
        ASSERT_TRUE(shell->OpenFile(u"\\a b.pls", u""));
        EXPECT_EQ(CopiesNamed(WaitForArguments(associated), copies), c.arguments);
    }
}

// Every playlist type goes to the desktop as an M3U8 copy with host paths; the device's own file
// keeps its device form.
TEST_F(ShellTest, HandsPlaylistsAsCopiesInHostTerms) {
    fs::path card = base / "card";
    auto withCard = DeviceFileSystem(root.string(), {{u"Storage Card", card.string()}});
    DesktopShell cardShell(withCard, registry.get());
    WriteFile(root / "Music" / "Song.mp3", "x");
    WriteFile(root / "Music" / "song.MP3", "y");  // differs in case only: the exact one is meant
    WriteFile(card / "Show" / "ep1.ogg", "x");
    fs::create_directories(root / "Lists");
    const std::vector<PlaylistEntry> entries{u"\\Music\\Song.mp3",
                                             u"\\music\\SONG.mp3",
                                             u"file://\\Storage Card\\Show\\ep1.ogg",
                                             u"http://radio.example/live?x=1&y=2",
                                             u"\\Music\\gone.mp3",
                                             u"\\No Folder\\a.mp3"};
    const std::string expected =
        "#EXTM3U\n" + (root / "Music" / "Song.mp3").string() + "\n" +
        (root / "Music" / "Song.mp3").string() + "\n" + (card / "Show" / "ep1.ogg").string() +
        "\n" + "http://radio.example/live?x=1&y=2\n" + (root / "Music" / "gone.mp3").string() +
        "\n" + (root / "No Folder" / "a.mp3").string() + "\n";
    for (std::u16string type : {u"asx", u"M3U", u"pls"}) {
        const std::u16string list = u"\\Lists\\Mix." + type;
        ASSERT_EQ(SavePlaylistFile(withCard, list, entries), SaveOutcome::Written);
        const std::string device = ReadBytes(root / "Lists" / ("Mix." + ToUtf8(type)));
        fs::remove(opened);
        ASSERT_TRUE(cardShell.OpenFile(u"\\lists\\mix." + type, u"")) << ToUtf8(type);
        EXPECT_THAT(CopiesNamed(WaitForArguments(opened), copies), ElementsAre("<copy>/Mix.m3u8"));
        EXPECT_EQ(WithoutEntryInfo(ReadBytes(opened.string() + ".file")), expected) << ToUtf8(type);
        EXPECT_EQ(ReadBytes(root / "Lists" / ("Mix." + ToUtf8(type))), device);
    }
    EXPECT_EQ(fs::status(copies).permissions() & fs::perms::all, fs::perms::owner_all);

    // A media file is handed as itself, the exact spelling first.
    fs::remove(opened);
    ASSERT_TRUE(cardShell.OpenFile(u"\\Music\\song.MP3", u""));
    EXPECT_THAT(WaitForArguments(opened), ElementsAre((root / "Music" / "song.MP3").string()));
}

// A player resolves what it is handed on the host, relative paths from the copy's own folder:
// only device paths (as their host paths) and stream addresses reach it, one line each.
TEST_F(ShellTest, HandsOnNothingButDeviceFilesAndStreams) {
    WriteFile(root / "Music" / "Song.mp3", "x");
    WriteFile(root / "Lists" / "crafted.m3u",
              "/etc/passwd\nfile:///etc/shadow\n../../../etc/passwd\nC:\\boot.ini\n"
              "javascript:alert(1)\nhttp://radio.example/live\n\\Music\\Song.mp3\n"
              "rtsp://media.example/s\n");
    WriteFile(root / "Lists" / "crafted.asx",
              "<asx><entry><ref href=\"http://radio.example/live&#10;/etc/passwd\"/></entry>"
              "<entry><ref href=\"\\Music\\Song.mp3&#x0D;&#x0A;/etc/shadow\"/></entry></asx>");
    const std::string song = (root / "Music" / "Song.mp3").string();
    struct Case {
        const char16_t* list;
        std::string copy;
    };
    const Case cases[] = {
        {u"\\Lists\\crafted.m3u",
         "#EXTM3U\nhttp://radio.example/live\n" + song + "\nrtsp://media.example/s\n"},
        // The second names no device file: "/" is no character of a device name.
        {u"\\Lists\\crafted.asx", "#EXTM3U\nhttp://radio.example/live&#10;/etc/passwd\n"},
    };
    for (const Case& c : cases) {
        fs::remove(opened);
        ASSERT_TRUE(shell->OpenFile(c.list, u""));
        WaitForArguments(opened);
        EXPECT_EQ(WithoutEntryInfo(ReadBytes(opened.string() + ".file")), c.copy) << ToUtf8(c.list);
    }
}

// Each copy has a folder of its own, so playlists of one name never share one; copies a day old
// are gone once the next shell is made, and what the copies' folder links to stays.
TEST_F(ShellTest, CopiesOfTheirOwnAndOldOnesRemoved) {
    WriteFile(root / "A" / "Mix.m3u", "http://a.example/one\n");
    WriteFile(root / "B" / "Mix.m3u", "http://b.example/two\n");
    std::vector<std::string> handed;
    for (const char16_t* list : {u"\\A\\Mix.m3u", u"\\B\\Mix.m3u"}) {
        fs::remove(opened);
        ASSERT_TRUE(shell->OpenFile(list, u""));
        handed.push_back(WaitForArguments(opened).at(0));
    }
    ASSERT_NE(handed[0], handed[1]);
    EXPECT_EQ(fs::path(handed[0]).filename(), "Mix.m3u8");
    EXPECT_EQ(fs::path(handed[1]).parent_path().parent_path(), copies);
    EXPECT_EQ(ReadBytes(handed[0]), "#EXTM3U\n#EXTINF:0,http://a.example\nhttp://a.example/one\n");
    EXPECT_EQ(WithoutEntryInfo(ReadBytes(handed[1])), "#EXTM3U\nhttp://b.example/two\n");

    // Aged: the first copy and a file; a link to a folder elsewhere, also aged.
    WriteFile(base / "elsewhere" / "kept.txt", "kept");
    WriteFile(copies / "stale.m3u8", "old");
    fs::create_directory_symlink(base / "elsewhere", copies / "link");
    const timespec twoDaysAgo[2] = {{time(nullptr) - 2 * 86400, 0}, {time(nullptr) - 2 * 86400, 0}};
    for (const fs::path& old :
         {fs::path(handed[0]).parent_path(), copies / "stale.m3u8", copies / "link"}) {
        ASSERT_EQ(utimensat(AT_FDCWD, old.c_str(), twoDaysAgo, AT_SYMLINK_NOFOLLOW), 0);
    }
    DesktopShell next(*files, registry.get());
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(copies)) {
        left.push_back(entry.path().string());
    }
    EXPECT_THAT(left, ElementsAre(fs::path(handed[1]).parent_path().string()));
    EXPECT_EQ(ReadBytes(base / "elsewhere" / "kept.txt"), "kept");
}

// Read back by a real playlist client: every local entry of the copy exists on the host.
TEST_F(ShellTest, HostCopyPlaysInARealPlaylistClient) {
#ifndef TUNEWRIGHT_HAVE_TOTEM_PLPARSER
    GTEST_SKIP() << "totem-plparser is not installed";
#else
    unsetenv("XDG_DATA_DIRS");  // the client reads the types from the desktop's MIME database
    WriteFile(root / "Podcasts" / "Show B" / "b_ep2.ogg", "x");
    WriteFile(root / "Podcasts" / "ä & b.mp3", "x");
    const std::vector<PlaylistEntry> entries{u"\\Podcasts\\Show B\\b_ep2.ogg",
                                             u"\\podcasts\\Ä & B.mp3", u"http://a.example/s.mp3"};
    ASSERT_EQ(SavePlaylistFile(*files, u"\\Podcasts\\podcast.asx", entries), SaveOutcome::Written);
    ASSERT_TRUE(shell->OpenFile(u"\\Podcasts\\podcast.asx", u"Open"));
    std::vector<std::string> uris = ParsedUris(WaitForArguments(opened).at(0));
    ASSERT_EQ(uris.size(), 3u);
    for (std::size_t i = 0; i < 2; ++i) {
        // A local entry comes as a file URI or as the absolute path itself.
        char* host = g_filename_from_uri(uris[i].c_str(), nullptr, nullptr);
        EXPECT_TRUE(fs::exists(host ? std::string(host) : uris[i])) << uris[i];
        g_free(host);
    }
    EXPECT_EQ(uris[2], "http://a.example/s.mp3");
#endif
}

// The desktop's types as the program writes them play in a desktop player: every entry of an
// M3U8, XSPF and WPL, relative on the playlist's volume or a host path on a card, resolves to
// its host file through a real playlist client.
TEST_F(ShellTest, DesktopTypesResolveInARealPlaylistClient) {
#ifndef TUNEWRIGHT_HAVE_TOTEM_PLPARSER
    GTEST_SKIP() << "totem-plparser is not installed";
#else
    unsetenv("XDG_DATA_DIRS");
    const fs::path card = base / "card";
    auto withCard = DeviceFileSystem(root.string(), {{u"Storage Card", card.string()}});
    const std::vector<fs::path> hosts = {root / "Music" / "Rock" / "A & B #1.mp3",
                                         root / "Music" / "Lists" / "caf\u00E9 50%.ogg",
                                         card / "Show" / "ep 1.mp3", root / "top.mp3"};
    for (const fs::path& host : hosts) {
        WriteFile(host, "x");
    }
    const std::vector<PlaylistEntry> entries{u"\\Music\\Rock\\A & B #1.mp3",
                                             u"\\Music\\Lists\\caf\u00E9 50%.ogg",
                                             u"\\Storage Card\\Show\\ep 1.mp3", u"\\top.mp3"};
    for (const char* type : {"m3u8", "xspf", "wpl"}) {
        for (const std::u16string folder : {u"\\Music\\Lists\\", u"\\Storage Card\\"}) {
            const std::u16string list = folder + u"mix." + FromUtf8(type);
            ASSERT_EQ(SavePlaylistFile(withCard, list, entries), SaveOutcome::Written);
            const std::vector<std::string> uris = ParsedUris(*withCard.HostPath(list));
            ASSERT_EQ(uris.size(), hosts.size()) << type;
            for (std::size_t i = 0; i < hosts.size(); ++i) {
                char* host = g_filename_from_uri(uris[i].c_str(), nullptr, nullptr);
                EXPECT_EQ(host ? fs::path(host) : fs::path(uris[i]), hosts[i])
                    << type << ' ' << ToUtf8(list) << ": " << uris[i];
                g_free(host);
            }
        }
    }
#endif
}

// The desktop reports what it cannot open: no default application for the type, or the opener's
// failure status. An opener still busy after the wait has started a program.
TEST_F(ShellTest, ALaunchNothingCanOpenFails) {
    WriteFile(root / "a.m3u", "#EXTM3U\n");
    struct Case {
        const char* what;
        const char* defaultApp;
        const char* status;
        const char* delay;
        bool opened;
    };
    const Case cases[] = {
        {"no default application", "", "0", "0", false},
        {"opener fails", "player.desktop\n", "4", "0", false},
        {"opener succeeds", "player.desktop\n", "0", "0", true},
        {"opener runs the program itself", "player.desktop\n", "0", "3", true},
    };
    for (const Case& c : cases) {
        fs::remove(opened);
        WriteFile(defaultApp, c.defaultApp);
        WriteFile(bin / "xdg-open",
                  "#!/bin/sh\n" + RecordArguments(opened) + "sleep " + c.delay + "\nexit " +
                      c.status + "\n",
                  true);
        EXPECT_EQ(shell->OpenFile(u"\\a.m3u", u""), c.opened) << c.what;
        if (*c.defaultApp == 0) {
            EXPECT_FALSE(fs::exists(opened)) << c.what;  // not even tried
        }
    }
}

// A playlist handed to a player never comes back to this program: when the desktop's default for
// the copy's type is this program, or there is none, the next application for the type takes
// it, else the default application of the type of its first local file that exists.
TEST_F(ShellTest, APlaylistHandedToAPlayerNeverReachesThisProgram) {
    WriteFile(root / "Music" / "a.mp3", "x");
    WriteFile(root / "Lists" / "mix.m3u", "#EXTM3U\n\\Music\\gone.mp3\n\\Music\\a.mp3\n");
    const fs::path player = base / "player.args", music = base / "music.args",
                   itself = base / "tunewright.args";
    auto entry = [&](const char* id, const fs::path& record, const char* types) {
        WriteFile(bin / id, RecordingScript(record), true);
        WriteFile(applications / (std::string(id) + ".desktop"),
                  "[Desktop Entry]\nType=Application\nName=" + std::string(id) +
                      "\nExec=" + (bin / id).string() + " %U\nMimeType=" + types + "\n");
    };
    entry("tunewright", itself, "audio/x-mpegurl;audio/x-scpls;");
    entry("music", music, "audio/mpeg;");
    struct Case {
        const char* what;
        const char* playlistDefault;
        bool otherPlayer;  // one more application for the playlist's type
        const char* mediaDefault;
        const fs::path* recipient;  // nullptr: none
    };
    const Case cases[] = {
        {"default is this program", "tunewright.desktop\n", true, "music.desktop", &player},
        {"default is another", "player.desktop\n", true, "music.desktop", &opened},
        {"no default", "", true, "", &player},
        {"this program only", "tunewright.desktop\n", false, "music.desktop", &music},
        {"the media's default is this program", "", false, "tunewright.desktop", nullptr},
        {"none", "tunewright.desktop\n", false, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const fs::path& record : {opened, player, music, itself}) {
            fs::remove(record);
        }
        if (c.otherPlayer) {
            entry("player", player, "audio/x-mpegurl;");
        } else {
            fs::remove(applications / "player.desktop");
        }
        WriteFile(defaultApp, c.playlistDefault);
        WriteFile(base / "defaults" / "audio_mpeg", c.mediaDefault);
        EXPECT_EQ(shell->OpenFile(u"\\Lists\\mix.m3u", u""), c.recipient != nullptr);
        if (c.recipient) {
            // Each copy stands in a folder of its own in the copies' folder.
            const std::vector<std::string> arguments = WaitForArguments(*c.recipient);
            ASSERT_EQ(arguments.size(), 1u);
            const fs::path copy = arguments[0];
            EXPECT_EQ(copy.filename(), "mix.m3u8");
            EXPECT_EQ(copy.parent_path().parent_path(), copies);
        }
        for (const fs::path& record : {opened, player, music, itself}) {
            if (!c.recipient || *c.recipient != record) {
                EXPECT_FALSE(fs::exists(record)) << record;
            }
        }
    }
}

// Records for host programs, as the file association writes them for desktop applications.
TEST_F(ShellTest, RunsHostProgramsFromTheirRecords) {
    WriteFile(bin / "hostplayer", RecordingScript(associated), true);
    WriteFile(root / "a.pls", "[playlist]\nFile1=\\a.mp3\nNumberOfEntries=1\n");
    WriteFile(root / "a.mp3", "x");
    for (std::u16string program :
         {FromUtf8((bin / "hostplayer").string()), std::u16string(u"hostplayer")}) {
        Associate(u".pls", u"PLSFile", u"\"" + program + u"\" --enqueue %1");
        fs::remove(associated);
        ASSERT_TRUE(shell->OpenFile(u"\\a.pls", u"")) << ToUtf8(program);
        EXPECT_THAT(CopiesNamed(WaitForArguments(associated), copies),
                    ElementsAre("--enqueue", "<copy>/a.m3u8"));
    }
    EXPECT_FALSE(fs::exists(opened));
}

TEST_F(ShellTest, ShortcutIsAnExecutableDesktopEntry) {
    fs::create_directories(root / "Desktop");
    ASSERT_TRUE(shell->CreateShortcut(u"\\Desktop\\Podcast QuickLaunch.lnk",
                                      u"\"/opt/tune wright/bin/tunewright\" -p"));
    fs::path host = root / "Desktop" / "Podcast QuickLaunch.lnk";
    EXPECT_EQ(ReadBytes(host),
              "[Desktop Entry]\nType=Application\nName=Podcast QuickLaunch\n"
              "Exec=\"/opt/tune wright/bin/tunewright\" -p\nIcon=tunewright\n");
    EXPECT_NE(fs::status(host).permissions() & fs::perms::owner_exec, fs::perms::none);

    struct Case {
        std::u16string_view commandLine;
        std::string exec;
    };
    const Case cases[] = {
        {u"/usr/bin/tunewright -p", "Exec=/usr/bin/tunewright -p"},
        {u"\"/opt/100% $HOME\\`x`\" -p", "Exec=\"/opt/100%% \\\\$HOME\\\\\\\\\\\\`x\\\\`\" -p"},
        {u"\"/opt/a;b\" -p", "Exec=\"/opt/a;b\" -p"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(shell->CreateShortcut(u"\\Desktop\\Quick", c.commandLine));
        EXPECT_THAT(ReadBytes(root / "Desktop" / "Quick"),
                    testing::HasSubstr("\n" + c.exec + "\n"));
        EXPECT_THAT(ReadBytes(root / "Desktop" / "Quick"), testing::HasSubstr("\nName=Quick\n"));
    }
    EXPECT_FALSE(shell->CreateShortcut(u"\\No Such Folder\\Quick.lnk", u"/usr/bin/tunewright -p"));
}

// desktop-file-validate's verdict on a desktop entry: empty when it passes.
std::string Validate(const fs::path& entry) {
    std::string command = "desktop-file-validate '" + entry.string() + "' 2>&1";
    std::string output;
    FILE* run = popen(command.c_str(), "r");
    if (!run) {
        return "desktop-file-validate did not run";
    }
    char buffer[512];
    while (fgets(buffer, sizeof buffer, run)) {
        output += buffer;
    }
    int status = pclose(run);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0
               ? std::string()
               : output + "(status " + std::to_string(status) + ")";
}

// What the program writes (its shortcuts) and installs (its own entry) passes the desktop's
// validator.
TEST_F(ShellTest, DesktopEntriesPassTheValidator) {
    ASSERT_TRUE(FindHostProgram("desktop-file-validate")) << "desktop-file-utils is not installed";
    fs::create_directories(root / ".local" / "share" / "applications");
    const std::u16string_view commandLines[] = {
        u"\"/opt/tune wright/bin/tunewright\" -p",
        u"/usr/bin/tunewright -p",
        u"\"/opt/100% $HOME\\`x`\" -p",
        u"\"/opt/a;b=c\" -p",
    };
    for (std::u16string_view name : {u"Podcast QuickLaunch", u" Pod\u00e9 #1 [x]"}) {
        for (std::u16string_view commandLine : commandLines) {
            const std::u16string path =
                u"\\.local\\share\\applications\\" + std::u16string(name) + u".desktop";
            ASSERT_TRUE(shell->CreateShortcut(path, commandLine));
            EXPECT_EQ(Validate(root / ".local/share/applications" / (ToUtf8(name) + ".desktop")),
                      "")
                << ToUtf8(commandLine);
        }
    }
    // The program's own entry, as the build makes it (builds without the windows have none).
    const fs::path own = fs::path(TUNEWRIGHT_BINARY_DIR) / "tunewright.desktop";
    if (fs::exists(own)) {
        EXPECT_EQ(Validate(own), "");
    }
}

TEST(ProgramHostPath, IsTheRunningExecutable) {
    EXPECT_EQ(fs::path(ProgramHostPath()), fs::canonical("/proc/self/exe"));
}

}  // namespace
