// Runs the built tunewright-cli on a temporary device root.
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

struct CliRun {
    int status = -1;
    std::string out, err;
};

std::string ReadHostFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteHostFile(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class CliTest : public ::testing::Test {
  protected:
    fs::path base, root;

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tw-cli-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        base = pattern;
        root = base / "device";
        fs::create_directories(root / "Lists");
    }
    void TearDown() override { fs::remove_all(base); }

    // Runs the tool with the device root first, unless withRoot is false.
    CliRun Run(std::vector<std::string> args, std::string_view input = "", bool withRoot = true) {
        if (withRoot) {
            args.insert(args.begin(), {"--device-root", root.string()});
        }
        std::string binary = TUNEWRIGHT_BINARY_DIR "/tools/tunewright-cli";
        args.insert(args.begin(), binary);
        WriteHostFile(base / "in", input);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, (base / "in").c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, (base / "out").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, (base / "err").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<char*> argv;
        for (auto& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        CliRun run;
        pid_t pid;
        if (posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            waitpid(pid, &status, 0);
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        run.out = ReadHostFile(base / "out");
        run.err = ReadHostFile(base / "err");
        return run;
    }
};

const std::string Lines =
    "\\Storage Card\\Music\\Caf\xC3\xA9.mp3\r\nmms://host/live\n\\Music\\Last.wma";
const std::string Printed =
    "\\Storage Card\\Music\\Caf\xC3\xA9.mp3\nmms://host/live\n\\Music\\Last.wma\n";

TEST_F(CliTest, WriteThenCatGivesTheLinesBackInEveryFormat) {
    for (std::string name : {"list.asx", "list.M3U", "list.pls"}) {
        std::string path = "\\Lists\\" + name;
        CliRun write = Run({"write", path}, Lines);
        EXPECT_EQ(write.status, 0) << write.err;
        EXPECT_EQ(write.err, "");
        EXPECT_TRUE(fs::exists(root / "Lists" / name));
        CliRun cat = Run({"cat", path});
        EXPECT_EQ(cat.status, 0);
        EXPECT_EQ(cat.out, Printed) << name;
    }
    EXPECT_EQ(ReadHostFile(root / "Lists" / "list.M3U"),
              "#EXTM3U\n#EXTINF:0,Caf\xE9\n\\Storage Card\\Music\\Caf\xE9.mp3\n"
              "#EXTINF:0,mms://host/\nmms://host/live\n#EXTINF:0,Last\n\\Music\\Last.wma\n");
}

TEST_F(CliTest, EmptyInputWritesAnEmptyPlaylist) {
    CliRun write = Run({"write", "\\Lists\\empty.m3u"}, "");
    EXPECT_EQ(write.status, 0);
    EXPECT_EQ(ReadHostFile(root / "Lists" / "empty.m3u"), "#EXTM3U\n");
    EXPECT_EQ(Run({"cat", "\\Lists\\empty.m3u"}).out, "");
}

TEST_F(CliTest, ConvertRewritesInTheTargetFormat) {
    WriteHostFile(root / "Lists" / "in.asx",
                  "<asx><entry><ref href=\"..\\Music\\a.mp3\"/></entry>\r\n"
                  "<Entry><REF HREF = \"http://host/b\" /></Entry></asx>");
    CliRun convert = Run({"convert", "\\lists\\IN.asx", "\\Lists\\out.pls"});
    EXPECT_EQ(convert.status, 0) << convert.err;
    EXPECT_EQ(ReadHostFile(root / "Lists" / "out.pls"),
              "[playlist]\nnumberofentries=2\nFile1=\\Music\\a.mp3\nTitle1=a\n"
              "File2=http://host/b\nTitle2=http://ho\n");
}

TEST_F(CliTest, AudioManagerListRoundTrip) {
    CliRun write = Run({"am-write", "\\Lists\\Road Trip"}, "A\r\n\n\xE6\x97\xA5");
    EXPECT_EQ(write.status, 0) << write.err;
    EXPECT_EQ(ReadHostFile(root / "Lists" / "Road Trip"),
              "\xFF\xFE"
              "A\0\r\0\n\0\r\0\n\0\xE5\x65\r\0\n\0"s);
    EXPECT_EQ(Run({"am-cat", "\\Lists\\Road Trip"}).out, "A\n\n\xE6\x97\xA5\n");
}

TEST_F(CliTest, FailuresExitWithOneLineOnStandardError) {
    WriteHostFile(root / "Lists" / "old.txt", "old");
    const std::vector<std::vector<std::string>> cases = {
        {"write", "\\Lists\\old.txt"},    // no playlist type
        {"write", "\\Missing\\new.m3u"},  // no such folder
        {"write", "\\Lists\\..\\x.asx"},  // refused path
        {"convert", "\\Lists\\none.asx", "\\Lists\\x.wpl"},
        {"am-write", "\\Missing\\Road"},
    };
    for (const auto& args : cases) {
        CliRun run = Run(args, "\\a.mp3\n");
        EXPECT_EQ(run.status, 1) << args[1];
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(ReadHostFile(root / "Lists" / "old.txt"), "old");
    EXPECT_FALSE(fs::exists(root / "x.asx"));
}

TEST_F(CliTest, SourceThatCannotBeReadFailsAndLeavesTheTarget) {
    WriteHostFile(root / "Lists" / "keep.pls", "[playlist]\nFile1=\\keep.mp3\n");
    WriteHostFile(root / "Lists" / "notes.txt", "\\a.mp3\n");
    const std::vector<std::vector<std::string>> cases = {
        {"convert", "\\Lists\\typo.m3u", "\\Lists\\keep.pls"},
        {"convert", "\\Lists\\notes.txt", "\\Lists\\keep.pls"},
        {"cat", "\\Lists\\typo.asx"},
        {"cat", "--help"},
        {"am-cat", "\\Lists\\No Such List"},
    };
    for (const auto& args : cases) {
        CliRun run = Run(args);
        EXPECT_EQ(run.status, 1) << args[0] << " " << args[1];
        EXPECT_NE(run.err.find(args[1] + ": "), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(ReadHostFile(root / "Lists" / "keep.pls"), "[playlist]\nFile1=\\keep.mp3\n");
}

TEST_F(CliTest, MalformedCommandLinePrintsTheUsageAndExitsTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"cat"},
        {"cat", "\\a.asx", "\\b.asx"},
        {"convert", "\\a.asx"},
        {"write"},
        {"am-cat"},
        {"--verbose", "cat", "\\a.asx"},
    };
    for (const auto& args : cases) {
        CliRun run = Run(args);
        EXPECT_EQ(run.status, 2) << (args.empty() ? "" : args[0]);
        EXPECT_NE(run.err.find("usage: tunewright-cli"), std::string::npos);
        EXPECT_EQ(run.out, "");
    }
    CliRun missingRoot = Run({"--device-root"}, "", false);
    EXPECT_EQ(missingRoot.status, 2);
}

TEST_F(CliTest, HelpPrintsTheUsageOnStandardOutput) {
    CliRun help = Run({"--help"}, "", false);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    for (std::string command : {"cat", "write", "convert", "am-cat", "am-write"}) {
        EXPECT_NE(help.out.find("  " + command + " "), std::string::npos) << command;
    }
}

}  // namespace
