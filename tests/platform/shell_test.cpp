#include "platform/shell.h"
#include "tests/platform/host_file.h"

#include <gmock/gmock.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/device_file_system.h"
#include "platform/registry_store.h"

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
std::string RecordingScript(const fs::path& record) {
    return "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" + record.string() + ".part' && mv '" +
           record.string() + ".part' '" + record.string() + "'\n";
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
        WriteFile(bin / "xdg-open", RecordingScript(opened), true);
        savedPath = std::getenv("PATH");
        setenv("PATH", (bin.string() + ":" + savedPath).c_str(), 1);
        files = std::make_unique<DeviceFileSystem>(root.string(), std::vector<CardMount>{});
        registry = std::make_unique<RegistryStore>((base / "registry.db").string());
        shell = std::make_unique<DesktopShell>(*files, registry.get());
    }
    ~ShellTest() override {
        setenv("PATH", savedPath.c_str(), 1);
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

    fs::path base, root, bin, opened, associated;
    std::string savedPath;
    std::unique_ptr<DeviceFileSystem> files;
    std::unique_ptr<RegistryStore> registry;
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
    WriteFile(root / "Lists" / name, "x");
    ASSERT_TRUE(shell->OpenFile(u"\\Lists\\it's a $(touch pwned); `id` & y.ASX", u"Open"));
    EXPECT_THAT(WaitForArguments(associated), ElementsAre((root / "Lists" / name).string()));
    EXPECT_FALSE(fs::exists(opened));
    EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(ShellTest, FallsBackToTheDesktopOpener) {
    WriteFile(root / "a.asx", "x");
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
        EXPECT_THAT(WaitForArguments(opened), ElementsAre((root / "a.asx").string())) << c.what;
    }
    EXPECT_FALSE(fs::exists(associated));
}

// The file name may not reach a device name (quotes are not allowed there), but the record
// itself may hold anything: its arguments are taken apart by the handheld's rules.
TEST_F(ShellTest, RecordArgumentsAroundTheFile) {
    InstallPlayer();
    WriteFile(root / "a b.pls", "x");
    const std::string file = (root / "a b.pls").string();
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
        EXPECT_EQ(WaitForArguments(associated), c.arguments);
    }
}

TEST_F(ShellTest, ShortcutIsAnExecutableDesktopEntry) {
    fs::create_directories(root / "Desktop");
    ASSERT_TRUE(shell->CreateShortcut(u"\\Desktop\\Podcast QuickLaunch.lnk",
                                      u"\"/opt/tune wright/bin/tunewright\" -p"));
    fs::path host = root / "Desktop" / "Podcast QuickLaunch.lnk";
    EXPECT_EQ(ReadBytes(host),
              "[Desktop Entry]\nType=Application\nName=Podcast QuickLaunch\n"
              "Exec=\"/opt/tune wright/bin/tunewright\" -p\n");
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

TEST(ProgramHostPath, IsTheRunningExecutable) {
    EXPECT_EQ(fs::path(ProgramHostPath()), fs::canonical("/proc/self/exe"));
}

}  // namespace
