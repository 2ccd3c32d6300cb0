/*
 * Each test gets a fresh temporary folder whose "device" subfolder stands for the device, and the
 * tool is started as a child process on it. Standard input, output and error go through three
 * files beside that subfolder instead of pipes, so a large input or output cannot block either
 * process. A run waits for the child to end before it reads the two output files back. The next
 * run in the same test overwrites the three files, while the device folder keeps what earlier runs
 * wrote.
 */
#pragma once
// Runs the built tunewright-cli on a temporary device root.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

// The status stays -1 when the tool could not be started or was ended by a signal, so a crash
// never looks like one of its exit codes.
struct CliRun {
    int status = -1;
    std::string out, err;
};

inline std::string ReadHostFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void WriteHostFile(const fs::path& path, std::string_view bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a child is started. The parent folder has to exist already.
    std::ofstream(path, std::ios::binary) << bytes;
}

class CliTest : public ::testing::Test {
  protected:
    fs::path base, root;

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tw-cli-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        base = pattern;
        root = base / "device";
        fs::create_directories(root / "Lists");
    }
    void TearDown() override { fs::remove_all(base); }

    // Runs the tool with the device root first, unless withRoot is false. With a file-size
    // limit the tool starts as from a shell under "ulimit -f": SIGXFSZ in its default
    // disposition, which kills a process that writes past the limit.
    CliRun Run(std::vector<std::string> args, std::string_view input = "", bool withRoot = true,
               std::optional<rlim_t> fileSizeLimit = std::nullopt) {
        if (withRoot) {
            args.insert(args.begin(), {"--device-root", root.string()});
        }
        std::string binary = TUNEWRIGHT_BINARY_DIR "/tools/tunewright-cli";
        // Inserted last to stand first: the binary, then the device root option, then the command.
        args.insert(args.begin(), binary);
        WriteHostFile(base / "in", input);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, (base / "in").c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, (base / "out").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, (base / "err").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // These pointers lead into the strings of args, which must not change until the spawn is
        // done.
        std::vector<char*> argv;
        for (auto& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        CliRun run;
        pid_t pid;
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults;
        sigemptyset(&defaults);
        // An ignored signal stays ignored across exec, so the child needs the default set
        // explicitly, whatever this process inherited.
        sigaddset(&defaults, SIGXFSZ);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
        // The child inherits the limit; this process keeps writing only after it is lifted.
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        if (fileSizeLimit) {
            // Only the soft limit is lowered; with the hard limit kept, the saved value can be set
            // again.
            rlimit limit{*fileSizeLimit, saved.rlim_max};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        int spawned =
            posix_spawn(&pid, binary.c_str(), &actions, &attributes, argv.data(), environ);
        setrlimit(RLIMIT_FSIZE, &saved);
        posix_spawnattr_destroy(&attributes);
        if (spawned == 0) {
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
