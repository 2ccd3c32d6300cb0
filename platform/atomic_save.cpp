#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/device_file_system.h"
#include "platform/device_resolver.h"
#include "platform/open_beneath.h"
#include "platform/temporary_files.h"

using namespace device_files;

namespace {

// Writes all of bytes; a short write (file-size limit, full disk) is a failure.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (written == 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The read-only attribute (no owner write bit) keeps a file from being replaced, also for a user
// whom permissions do not stop (root); anyone else needs the write permission as well.
bool MayReplace(int folder, const std::string& name, const struct stat& status) {
    return (status.st_mode & S_IWUSR) && faccessat(folder, name.c_str(), W_OK, AT_EACCESS) == 0;
}

// Fills a fresh file with bytes and flushes it. previous, when given, lends its owner, group and
// mode; keeping them is best effort: only a privileged saver gives a file to another user (any
// saver to a group of its own), and file systems without modes (a FAT card) refuse them. The
// owner goes first, as changing it clears the set-user and set-group bits the mode restores.
bool Fill(int fd, std::string_view bytes, const struct stat* previous) {
    if (previous) {
        if (fchown(fd, previous->st_uid, previous->st_gid) != 0 &&
            fchown(fd, static_cast<uid_t>(-1), previous->st_gid) != 0) {
            // Neither is the saver's to give: the file stays the saver's own.
        }
        fchmod(fd, previous->st_mode & 07777);
    }
    return WriteAll(fd, bytes) && fsync(fd) == 0;
}

}  // namespace

WriteResult DeviceFileSystem::ReplaceFile(std::u16string_view path, std::string_view bytes) {
    // A path ending in "\\" names a folder, which is never replaced.
    if (path.ends_with(u'\\')) {
        return WriteResult::Failed(EISDIR);
    }
    const CardList cards = Cards();
    const Resolver resolver{root, *cards};
    Entry folder;
    auto target = resolver.ForWrite(path, &folder);
    auto place = target && !IsCardRoot(*target)
                     ? resolver.PlaceOfFile(std::move(folder), std::move(*target))
                     : std::nullopt;
    if (!place) {
        return WriteResult::Failed(ENOENT);
    }
    // Everything from here on happens in the folder that was opened, by name in it.
    const int dir = place->folder.Get();
    const char* name = place->name.c_str();
    struct stat status;
    bool existing = fstatat(dir, name, &status, AT_SYMLINK_NOFOLLOW) == 0;
    if (existing && !S_ISREG(status.st_mode)) {
        return WriteResult::Failed(S_ISDIR(status.st_mode) ? EISDIR : EACCES);
    }
    if (existing && !MayReplace(dir, place->name, status)) {
        return WriteResult::Failed(EACCES);
    }
    RemoveStaleTemporaries(dir);

    FileDescriptor file;
    // A failed temporary leaves the reason in errno: its clean-up only closes and unlinks.
    auto temporary = WriteTemporary(
        dir, [&](int fd) { return Fill(fd, bytes, existing ? &status : nullptr); }, file);
    if (!temporary) {
        return WriteResult::Failed(errno);
    }
    if (renameat(dir, temporary->c_str(), dir, name) != 0) {
        const int error = errno;
        unlinkat(dir, temporary->c_str(), 0);
        return WriteResult::Failed(error);
    }
    // The rename is durable once the folder is flushed; the new file is complete either way.
    fsync(dir);
    return {};
}
