// Saves that fail part-way (a file-size limit), are killed or are refused (a read-only folder)
// must leave the previous playlist byte for byte, tell the caller, and leave no file behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "core/audio_manager_list.h"
#include "core/playlist_file.h"
#include "platform/device_file_system.h"
#include "tests/platform/host_file.h"

namespace {

namespace fs = std::filesystem;

constexpr char PreviousBytes[] = "previous bytes that must survive\n";

struct Format {
    const char* name;
    const char16_t* path;
    bool (*save)(DeviceFileSystem&, std::u16string_view, const std::vector<PlaylistEntry>&);
};

bool SaveByType(DeviceFileSystem& files, std::u16string_view path,
                const std::vector<PlaylistEntry>& entries) {
    return SavePlaylistFile(files, path, entries) == SaveOutcome::Written;
}

bool SaveAudioManager(DeviceFileSystem& files, std::u16string_view path,
                      const std::vector<PlaylistEntry>& entries) {
    return WriteAudioManagerList(files, path, entries);
}

const Format Formats[] = {
    {"asx", u"\\Lists\\mix.asx", SaveByType},
    {"m3u", u"\\Lists\\mix.m3u", SaveByType},
    {"pls", u"\\Lists\\mix.pls", SaveByType},
    {"audio manager", u"\\Lists\\Gym", SaveAudioManager},
};

std::vector<PlaylistEntry> ManyEntries() {
    std::vector<PlaylistEntry> entries;
    for (int i = 0; i < 2000; ++i) {
        entries.push_back(u"\\Storage Card\\Music\\Artist " + std::u16string(1, u'A' + i % 26) +
                          u"\\Track.mp3");
    }
    return entries;
}

class SaveFaultTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tw-save-fault-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        base = pattern;
        fs::create_directories(base / "Lists");
    }
    void TearDown() override {
        fs::permissions(base / "Lists", fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(base);
    }

    fs::path Previous(const Format& format) {
        // The device path is "\Lists\" and the file name.
        fs::path host = base / "Lists" / fs::path(std::u16string(format.path).substr(7));
        std::ofstream(host, std::ios::binary) << PreviousBytes;
        return host;
    }

    // Runs the save in a child process (so limits and identities stay there); true when the
    // child's save reported success.
    bool SaveInChild(const Format& format, const std::function<void()>& prepare) {
        pid_t pid = fork();
        if (pid == 0) {
            prepare();
            DeviceFileSystem files(base.string(), {});
            _exit(format.save(files, format.path, ManyEntries()) ? 0 : 3);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status)) << "the saving child crashed";
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    std::size_t EntriesInFolder() {
        std::size_t n = 0;
        for ([[maybe_unused]] auto& entry : fs::directory_iterator(base / "Lists")) {
            ++n;
        }
        return n;
    }

    fs::path base;
};

TEST_F(SaveFaultTest, FileSizeLimitLeavesThePreviousFileAndReportsFailure) {
    for (const Format& format : Formats) {
        SCOPED_TRACE(format.name);
        fs::path host = Previous(format);
        // The signal as a fresh process has it: past the limit it would kill the saver.
        bool saved = SaveInChild(format, [] {
            signal(SIGXFSZ, SIG_DFL);
            rlimit limit{4096, 4096};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
        EXPECT_FALSE(saved);
        EXPECT_EQ(ReadBytes(host), PreviousBytes);
        EXPECT_EQ(EntriesInFolder(), 1u) << "a temporary file was left behind";
        fs::remove(host);
    }
}

TEST_F(SaveFaultTest, ReadOnlyFolderLeavesThePreviousFileAndReportsFailure) {
    // Root ignores permission bits, so the child gives up root first.
    bool root = geteuid() == 0;
    if (root) {
        fs::permissions(base,
                        fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    }
    for (const Format& format : Formats) {
        SCOPED_TRACE(format.name);
        fs::path host = Previous(format);
        // The file itself stays writable to the saver: only a save that writes in place could
        // change it, so the test tells an in-place save from an atomic one.
        if (root) {
            ASSERT_EQ(chown(host.c_str(), 65534, 65534), 0);
        }
        fs::permissions(base / "Lists", fs::perms::owner_read | fs::perms::owner_exec |
                                            fs::perms::others_read | fs::perms::others_exec);
        bool saved = SaveInChild(format, [root] {
            if (root && (setgid(65534) != 0 || setuid(65534) != 0)) {
                _exit(4);
            }
        });
        EXPECT_FALSE(saved);
        EXPECT_EQ(ReadBytes(host), PreviousBytes);
        fs::permissions(base / "Lists", fs::perms::owner_all, fs::perm_options::add);
        fs::remove(host);
    }
}

TEST_F(SaveFaultTest, SuccessfulSaveReplacesTheFileWhole) {
    for (const Format& format : Formats) {
        SCOPED_TRACE(format.name);
        fs::path host = Previous(format);
        EXPECT_TRUE(SaveInChild(format, [] {}));
        EXPECT_NE(ReadBytes(host), PreviousBytes);
        EXPECT_EQ(EntriesInFolder(), 1u);
        fs::remove(host);
    }
}

TEST_F(SaveFaultTest, KilledSavesLeaveAWholeFileAndTheNextSaveLeavesNothingElse) {
    const Format& format = Formats[1];
    fs::path host = Previous(format);
    std::vector<PlaylistEntry> entries = ManyEntries();
    for (int i = 0; i < 6; ++i) {
        entries.insert(entries.end(), entries.begin(), entries.end());
    }
    DeviceFileSystem files(base.string(), {});
    ASSERT_EQ(SavePlaylistFile(files, format.path, entries), SaveOutcome::Written);
    const std::string saved = ReadBytes(host);
    std::ofstream(host, std::ios::binary | std::ios::trunc) << PreviousBytes;

    // Kills at times spread over a save's length land before, during and after the write.
    for (int kill = 0; kill < 30; ++kill) {
        pid_t pid = fork();
        if (pid == 0) {
            DeviceFileSystem childFiles(base.string(), {});
            for (;;) {
                SavePlaylistFile(childFiles, format.path, entries);
            }
        }
        usleep(static_cast<useconds_t>(1000 + kill * 797 % 20000));
        ::kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        std::string now = ReadBytes(host);
        EXPECT_TRUE(now == PreviousBytes || now == saved) << "a torn file after kill " << kill;
    }
    ASSERT_EQ(SavePlaylistFile(files, format.path, ManyEntries()), SaveOutcome::Written);
    EXPECT_EQ(EntriesInFolder(), 1u) << "a temporary file outlived the next save";
}

TEST_F(SaveFaultTest, ASaveRemovesOnlyTheTemporariesOfSavesThatWereKilled) {
    const Format& format = Formats[2];
    fs::path host = Previous(format);
    fs::path lists = base / "Lists";
    // A killed save's file, and one a running save still holds locked; names of the user's
    // that merely look alike stay.
    const char* const kept[] = {".tunewright-2", ".tunewright-notes", ".tunewright-1234567890",
                                "tunewright-3"};
    for (const char* name : {".tunewright-1", ".tunewright-2"}) {
        std::ofstream(lists / name) << "part of a save";
    }
    for (const char* name : kept) {
        std::ofstream(lists / name, std::ios::app) << "";
    }
    fs::create_symlink(host, lists / ".tunewright-4");
    // The holder says when it has the lock, then keeps it until told to end.
    int locked[2], done[2];
    ASSERT_EQ(pipe(locked), 0);
    ASSERT_EQ(pipe(done), 0);
    pid_t holder = fork();
    if (holder == 0) {
        int fd = open((lists / ".tunewright-2").c_str(), O_RDONLY);
        char go = 0;
        bool held = flock(fd, LOCK_EX) == 0;
        _exit(write(locked[1], held ? "y" : "n", 1) == 1 && read(done[0], &go, 1) >= 0 ? 0 : 1);
    }
    char answer = 0;
    ASSERT_EQ(read(locked[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');

    DeviceFileSystem files(base.string(), {});
    EXPECT_TRUE(format.save(files, format.path, ManyEntries()));
    ASSERT_EQ(write(done[1], "x", 1), 1);
    waitpid(holder, nullptr, 0);
    for (int fd : {locked[0], locked[1], done[0], done[1]}) {
        close(fd);
    }

    std::set<std::string> names;
    for (auto& entry : fs::directory_iterator(lists)) {
        names.insert(entry.path().filename().string());
    }
    std::set<std::string> expected(std::begin(kept), std::end(kept));
    expected.insert({host.filename().string(), ".tunewright-4"});
    EXPECT_EQ(names, expected);
    EXPECT_NE(ReadBytes(host), PreviousBytes);
}

}  // namespace
