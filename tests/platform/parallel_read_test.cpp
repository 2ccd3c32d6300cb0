#include <fcntl.h>
#include <limits.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "core/text.h"
#include "platform/device_file_system.h"
#include "tests/platform/device_fixture.h"

namespace {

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

}  // namespace
