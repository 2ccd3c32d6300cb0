/*
 * Copies through descriptors: CopyDeviceFile opens the source and the target's folder, checks what
 * stands at both ends, and hands WriteTemporary a callback that calls CopyPart until the source
 * ends and tells progress after each part. The way of copying that works is remembered between
 * parts, so a refused one costs a single call. Temporary, rename and flush all go through the one
 * folder descriptor, so they meet in the same folder even if its path changes meanwhile.
 */
#include "platform/file_copy.h"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>

#include "platform/device_file_system.h"
#include "platform/temporary_files.h"

namespace {

// Bytes moved between two looks at progress: small enough that a stop answers at once on a slow
// card, large enough that the calls cost nothing beside the copying.
constexpr std::size_t PartSize = std::size_t{1} << 20;

// The errors that say a way of copying is not offered for these two files, so the next is tried.
bool NotOffered(int error) {
    // A real failure such as ENOSPC or EIO is not among these, so it ends the copy instead of
    // being tried again another way.
    return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

enum class Way { CopyRange, SendFile, ReadWrite };

// One part of at most PartSize bytes from in to out at their offsets: the bytes moved, 0 at the
// end of the source, -1 with errno on failure.
ssize_t CopyPart(int in, int out, Way& way, std::unique_ptr<char[]>& buffer) {
    while (true) {
        ssize_t moved = -1;
        switch (way) {
            case Way::CopyRange:
                // The null offsets make the kernel use and advance the descriptors' own positions,
                // so each part continues the one before without any bookkeeping here.
                moved = copy_file_range(in, nullptr, out, nullptr, PartSize, 0);
                break;
            case Way::SendFile:
                moved = sendfile(out, in, nullptr, PartSize);
                break;
            case Way::ReadWrite: {
                if (!buffer) {
                    buffer = std::make_unique<char[]>(PartSize);
                }
                moved = read(in, buffer.get(), PartSize);
                // A write may take less than it is given: of 1,048,576 bytes read, one that takes
                // 1,000,000 leaves 48,576 for the next turn. An interrupted write is repeated
                // here, because the outer loop would read the next part and lose the rest of this
                // one.
                for (ssize_t done = 0; moved > 0 && done < moved;) {
                    const ssize_t written =
                        write(out, buffer.get() + done, static_cast<std::size_t>(moved - done));
                    if (written < 0 && errno == EINTR) {
                        continue;
                    }
                    if (written <= 0) {
                        return -1;
                    }
                    done += written;
                }
                break;
            }
        }
        if (moved >= 0) {
            return moved;
        }
        if (errno == EINTR) {
            continue;
        }
        // Only before the first byte may the next way take over: the offsets moved with the bytes.
        if (way != Way::ReadWrite && NotOffered(errno) && lseek(out, 0, SEEK_CUR) == 0) {
            way = way == Way::CopyRange ? Way::SendFile : Way::ReadWrite;
            continue;
        }
        return -1;
    }
}

std::string HostName(const std::string& hostPath) {
    return hostPath.substr(hostPath.rfind('/') + 1);
}

// "\Music\a.mp3" gives "\Music"; for "\a.mp3" the slash is at 0 and is kept, so the root stays "\"
// instead of becoming empty.
std::u16string_view ParentFolderOf(std::u16string_view devicePath) {
    const std::size_t slash = devicePath.rfind(u'\\');
    return devicePath.substr(0, slash == 0 ? 1 : slash);
}

FileDescriptor OpenCopyFolder(const DeviceFileSystem& files, std::u16string_view folder) {
    return files.OpenEntry(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

CopyOutcome CopyDeviceFile(const DeviceFileSystem& files, std::u16string_view source,
                           std::u16string_view target,
                           const std::function<bool(std::uint64_t copied)>& progress) {
    auto failed = [](int error) { return CopyOutcome{CopyStatus::Failed, error}; };
    // O_NONBLOCK keeps the open from waiting on a pipe without a writer, and O_NOCTTY from taking
    // a terminal as the controlling one; the check for a regular file then turns both away.
    const FileDescriptor in = files.OpenEntry(source, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat from;
    if (!in || fstat(in.Get(), &from) != 0) {
        return failed(errno);
    }
    if (!S_ISREG(from.st_mode)) {
        return failed(EINVAL);
    }
    const auto targetHost = files.HostPathForWrite(target);
    const FileDescriptor folder = OpenCopyFolder(files, ParentFolderOf(target));
    if (!targetHost || !folder) {
        return failed(ENOENT);
    }
    const std::string name = HostName(*targetHost);
    struct stat existing;
    // A rename replaces an entry whatever its own permissions, so the write bit has to be checked
    // here. The entry itself is looked at, not what a link points to, since the entry is what the
    // rename replaces.
    if (fstatat(folder.Get(), name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0 &&
        (S_ISDIR(existing.st_mode) || !(existing.st_mode & S_IWUSR))) {
        return failed(S_ISDIR(existing.st_mode) ? EISDIR : EACCES);
    }
    posix_fadvise(in.Get(), 0, 0, POSIX_FADV_SEQUENTIAL);

    // Tells a stop asked for by progress from an error, as the callback returns false for both.
    bool stopped = false;
    auto fill = [&](int out) {
        Way way = Way::CopyRange;
        std::unique_ptr<char[]> buffer;
        std::uint64_t copied = 0;
        while (true) {
            const ssize_t moved = CopyPart(in.Get(), out, way, buffer);
            if (moved < 0) {
                return false;
            }
            if (moved == 0) {
                break;
            }
            copied += static_cast<std::uint64_t>(moved);
            if (!progress(copied)) {
                stopped = true;
                return false;
            }
        }
        // Set after the last byte, because writing changes the modification time, and flushed
        // before the rename gives the file its final name.
        const struct timespec times[2] = {from.st_atim, from.st_mtim};
        return futimens(out, times) == 0 && fsync(out) == 0;
    };
    FileDescriptor lock;
    const auto temporary = WriteTemporary(folder.Get(), fill, lock);
    if (!temporary) {
        return stopped ? CopyOutcome{CopyStatus::Stopped, 0} : failed(errno);
    }
    if (renameat(folder.Get(), temporary->c_str(), folder.Get(), name.c_str()) != 0) {
        // Kept first, since unlinkat may overwrite errno.
        const int error = errno;
        unlinkat(folder.Get(), temporary->c_str(), 0);
        return failed(error);
    }
    // The new name is durable once the folder is flushed; the file is complete either way.
    fsync(folder.Get());
    return {CopyStatus::Copied, 0};
}

std::optional<std::uint64_t> FreeSpace(const DeviceFileSystem& files, std::u16string_view folder) {
    const FileDescriptor dir = OpenCopyFolder(files, folder);
    struct statvfs status;
    if (!dir || fstatvfs(dir.Get(), &status) != 0) {
        return std::nullopt;
    }
    // Free blocks are counted in units of f_frsize: 1,000 blocks of 4,096 bytes are 4,096,000. The
    // cast makes the product 64 bits wide.
    return static_cast<std::uint64_t>(status.f_bavail) * status.f_frsize;
}

bool IsWritableFolder(const DeviceFileSystem& files, std::u16string_view folder) {
    const FileDescriptor dir = OpenCopyFolder(files, folder);
    struct statvfs status;
    return dir && faccessat(dir.Get(), ".", W_OK, AT_EACCESS) == 0 &&
           fstatvfs(dir.Get(), &status) == 0 && !(status.f_flag & ST_RDONLY);
}

void RemoveStaleTemporaries(const DeviceFileSystem& files, std::u16string_view folder) {
    if (const FileDescriptor dir = OpenCopyFolder(files, folder)) {
        RemoveStaleTemporaries(dir.Get());
    }
}
