#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "core/parallel.h"
#include "platform/device_file_system.h"
#include "platform/huge_pages.h"
#include "platform/open_beneath.h"

std::optional<std::string> DeviceFileSystem::ReadFile(std::u16string_view path) {
    // Non-blocking, so that a FIFO or a device named like a playlist cannot hold the open; only a
    // regular file is read, and reading one never blocks anyway.
    FileDescriptor fd = OpenEntry(path, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    struct stat status;
    if (fd.Get() < 0 || fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    // Read straight into the text, at most the size the file has now: a file that keeps growing
    // (another program appending to it without end) must not be read without end. The size is
    // read in parts on several threads, so that the copy of a long playlist out of the page
    // cache is not one thread's work.
    std::string bytes;
    const std::size_t size = static_cast<std::size_t>(status.st_size);
    bytes.reserve(size);
    BackWithHugePages(bytes.data(), size);
    bytes.resize(size);
    std::mutex partsRead;
    bool failed = false;
    std::size_t end = size;  // less where a part met the end of a file that shrank
    ForEachPart(
        size,
        [&](std::size_t from, std::size_t to) {
            while (from < to) {
                const ssize_t got =
                    pread(fd.Get(), bytes.data() + from, to - from, static_cast<off_t>(from));
                if (got < 0 && errno == EINTR) {
                    continue;
                }
                if (got <= 0) {
                    const std::lock_guard lock(partsRead);
                    failed = failed || got < 0;
                    end = std::min(end, from);
                    return;
                }
                from += static_cast<std::size_t>(got);
            }
        },
        std::size_t{4} << 20);
    if (failed) {
        return std::nullopt;
    }
    bytes.resize(end);
    return bytes;
}
