#include "platform/temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>

namespace {

constexpr std::string_view TemporaryPrefix = ".tunewright-";

std::string FreshTemporaryName() {
    thread_local std::mt19937 random(std::random_device{}());
    return std::string(TemporaryPrefix) + std::to_string(random() % 1000000000);
}

// Links a complete unnamed file into the folder under a fresh temporary name: the name appears
// only once the bytes are all there.
std::optional<std::string> LinkTemporary(int fd, int folder) {
    std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string name = FreshTemporaryName();
        if (linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            return name;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return std::nullopt;
}

}  // namespace

bool IsTemporaryName(std::string_view name) {
    if (!name.starts_with(TemporaryPrefix)) {
        return false;
    }
    std::string_view digits = name.substr(TemporaryPrefix.size());
    return !digits.empty() && digits.size() <= 9 &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

void RemoveStaleTemporaries(int folder) {
    const int listed = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = listed >= 0 ? fdopendir(listed) : nullptr;
    if (!dir) {
        if (listed >= 0) {
            close(listed);
        }
        return;
    }
    while (dirent* entry = readdir(dir)) {
        if (!IsTemporaryName(entry->d_name)) {
            continue;
        }
        FileDescriptor file(openat(dirfd(dir), entry->d_name,
                                   O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
        struct stat opened, named;
        // Still locked, the name is unlinked only if it names the file that was checked.
        if (file.Get() >= 0 && fstat(file.Get(), &opened) == 0 && S_ISREG(opened.st_mode) &&
            flock(file.Get(), LOCK_EX | LOCK_NB) == 0 &&
            fstatat(dirfd(dir), entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            SameFile(opened, named)) {
            unlinkat(dirfd(dir), entry->d_name, 0);
        }
    }
    closedir(dir);
}

std::optional<std::string> WriteTemporary(int folder, const std::function<bool(int fd)>& fill,
                                          FileDescriptor& lock) {
    lock = FileDescriptor(openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (lock.Get() >= 0) {
        if (flock(lock.Get(), LOCK_EX) != 0 || !fill(lock.Get())) {
            return std::nullopt;
        }
        if (auto name = LinkTemporary(lock.Get(), folder)) {
            return name;
        }
        // No way to name it (no /proc): write it again the ordinary way.
    }
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string name = FreshTemporaryName();
        lock = FileDescriptor(openat(folder, name.c_str(),
                                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (lock.Get() < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return std::nullopt;
        }
        // Another writer's clean-up may have taken the new file for a stale one in the instant
        // before the lock; then it is, or is about to be, gone, and a new name is needed.
        struct stat opened, named;
        if (flock(lock.Get(), LOCK_EX | LOCK_NB) != 0 || fstat(lock.Get(), &opened) != 0 ||
            fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
            !SameFile(opened, named)) {
            continue;
        }
        if (!fill(lock.Get())) {
            const int error = errno;
            unlinkat(folder, name.c_str(), 0);
            errno = error;
            return std::nullopt;
        }
        return name;
    }
    return std::nullopt;
}
