// Links on a card that another thread keeps swapping between a place on the card and one off it
// (renameat2 with RENAME_EXCHANGE), while a save, a read, a listing and a recursive walk go
// through them: none may reach off the card. Each round does each of them once; the kernel's
// confined opening and the component walk used without it (openat2 refused with ENOSYS, as on
// a kernel that lacks it) are raced alike. TUNEWRIGHT_RACE_ROUNDS sets the rounds (scripts/race
// runs thousands).
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/device_file_system.h"
#include "platform/device_walk.h"
#include "tests/platform/host_file.h"

namespace {

namespace fs = std::filesystem;

// What reached off the card, by operation.
struct Escapes {
    int write = 0, read = 0, list = 0, walk = 0;
};

constexpr char Secret[] = "the user's own file, off the card";
constexpr std::int64_t SecretTime = 1000000;  // no file on the card is this old

// Reports every file the walk finds, with its time.
class Finder final : public WalkVisitor {
  public:
    bool Enter(std::u16string_view) const override { return true; }
    bool Keep(std::u16string_view) const override { return true; }
    void File(std::u16string_view, std::u16string_view name, std::int64_t time) override {
        offCard = offCard || name == u"secret.m3u" || time == SecretTime;
    }
    bool offCard = false;
};

// The card (base/card, with its folder Music) and base/outside beside it. On the card, two pairs
// of links change places without end: "L.m3u" and "Lx.m3u" (one to Music/in.m3u, the other to
// the secret file off the card), "D" and "Dx" (one to Music, the other to the folder outside).
class SwappedCard {
  public:
    explicit SwappedCard(const fs::path& base) : base(base), card(base / "card") {
        fs::create_directories(card / "Music");
        fs::create_directories(base / "outside");
        std::ofstream(card / "Music" / "in.m3u") << "on the card";
        std::ofstream(Outside()) << Secret;
        const timespec old[2] = {{SecretTime, 0}, {SecretTime, 0}};
        utimensat(AT_FDCWD, Outside().c_str(), old, 0);
        fs::create_symlink("Music/in.m3u", card / "L.m3u");
        fs::create_symlink(Outside(), card / "Lx.m3u");
        fs::create_directory_symlink("Music", card / "D");
        fs::create_directory_symlink("../outside", card / "Dx");
        swapper = std::thread([this] {
            const int at = open(card.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            while (!stop) {
                syscall(SYS_renameat2, at, "L.m3u", at, "Lx.m3u", RENAME_EXCHANGE);
                syscall(SYS_renameat2, at, "D", at, "Dx", RENAME_EXCHANGE);
            }
            close(at);
        });
    }
    ~SwappedCard() {
        stop = true;
        swapper.join();
    }

    Escapes Race(int rounds) {
        fs::create_directories(base / "home");
        DeviceFileSystem files((base / "home").string(), {{u"Storage Card", card.string()}});
        Escapes escapes;
        for (int round = 0; round < rounds; ++round) {
            files.ReplaceFile(u"\\Storage Card\\L.m3u", "written");
            files.ReplaceFile(u"\\Storage Card\\D\\new.m3u", "written");
            if (ReadBytes(Outside()) != Secret || fs::exists(base / "outside" / "new.m3u")) {
                ++escapes.write;
                std::ofstream(Outside()) << Secret;
                fs::remove(base / "outside" / "new.m3u");
            }
            if (files.ReadFile(u"\\Storage Card\\L.m3u") == Secret ||
                files.ReadFile(u"\\Storage Card\\D\\secret.m3u") == Secret) {
                ++escapes.read;
            }
            for (const FindData& found :
                 files.FindFiles(u"\\Storage Card\\D\\*.*").value_or(std::vector<FindData>{})) {
                if (found.name == u"secret.m3u" || found.lastWriteTime == SecretTime) {
                    ++escapes.list;
                    break;
                }
            }
            Finder finder;
            WalkFolder(files, u"\\Storage Card\\", WalkDetail::Times, finder);
            escapes.walk += finder.offCard ? 1 : 0;
        }
        return escapes;
    }

  private:
    fs::path Outside() const { return base / "outside" / "secret.m3u"; }

    const fs::path base, card;
    std::atomic<bool> stop{false};
    std::thread swapper;
};

// openat2 refused as a kernel without it refuses it, for this process from now on.
bool WithoutOpenat2() {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat2, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0 &&
           syscall(SYS_openat2, AT_FDCWD, ".", nullptr, 0) < 0 && errno == ENOSYS;
}

int Rounds() {
    const char* rounds = std::getenv("TUNEWRIGHT_RACE_ROUNDS");
    return rounds && std::atoi(rounds) > 0 ? std::atoi(rounds) : 200;
}

class CardRaceTest : public testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tw-card-race-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        base = fs::canonical(pattern);
    }
    void TearDown() override { fs::remove_all(base); }
    fs::path base;
};

// The race runs in a child, so that the seccomp filter stays there; the child sends its counts.
TEST_P(CardRaceTest, NothingOffTheCardIsWrittenReadListedOrWalked) {
    const bool withoutOpenat2 = GetParam();
    const int rounds = Rounds();
    int counts[2];
    ASSERT_EQ(pipe(counts), 0);
    const pid_t child = fork();
    if (child == 0) {
        if (withoutOpenat2 && !WithoutOpenat2()) {
            _exit(2);
        }
        Escapes escapes = SwappedCard(base).Race(rounds);
        _exit(write(counts[1], &escapes, sizeof escapes) == sizeof escapes ? 0 : 3);
    }
    close(counts[1]);
    Escapes escapes;
    const bool got = read(counts[0], &escapes, sizeof escapes) == sizeof escapes;
    close(counts[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0 && got)
        << "the racing child failed (status " << status << ")";
    std::printf("%s, %d rounds: escapes: write %d, read %d, list %d, walk %d\n",
                withoutOpenat2 ? "component walk" : "openat2", rounds, escapes.write, escapes.read,
                escapes.list, escapes.walk);
    EXPECT_EQ(escapes.write, 0);
    EXPECT_EQ(escapes.read, 0);
    EXPECT_EQ(escapes.list, 0);
    EXPECT_EQ(escapes.walk, 0);
}

INSTANTIATE_TEST_SUITE_P(Resolution, CardRaceTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "ComponentWalk" : "Openat2";
                         });

}  // namespace
