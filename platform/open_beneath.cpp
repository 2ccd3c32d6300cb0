#include "platform/open_beneath.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

void FileDescriptor::Close() {
    if (fd >= 0) {
        close(fd);
    }
    fd = -1;
}

namespace {

// The kernel follows at most this many links in one resolution; the walk does the same.
constexpr int MostLinks = 40;

// Pushes the names of path onto names so that the first comes off first; empty names and "."
// name nothing.
void PushComponents(std::vector<std::string>& names, std::string_view path) {
    std::vector<std::string> components;
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        const std::string_view name = path.substr(start, end - start);
        if (!name.empty() && name != ".") {
            components.emplace_back(name);
        }
        start = end + 1;
    }
    names.insert(names.end(), components.rbegin(), components.rend());
}

// One component at a time: each is opened relative to the folder before it without following
// links, a link is read and its target walked from there, so nothing is resolved twice.
FileDescriptor WalkBeneath(int top, std::string_view topPath, std::string_view path, int flags) {
    std::vector<FileDescriptor> folders;  // below top, the innermost last
    std::vector<std::string> names;       // still to walk, the next last
    PushComponents(names, path);
    int links = 0;
    const auto here = [&] { return folders.empty() ? top : folders.back().Get(); };
    // Walks on into a link's target; false when it leaves the top.
    const auto follow = [&](const std::string& target) {
        if (++links > MostLinks) {
            errno = ELOOP;
            return false;
        }
        std::string_view rest = target;
        if (rest.starts_with('/')) {
            if (!rest.starts_with(topPath) ||
                (rest.size() > topPath.size() && rest[topPath.size()] != '/')) {
                errno = EXDEV;
                return false;
            }
            rest.remove_prefix(topPath.size());
            folders.clear();
        }
        PushComponents(names, rest);
        return true;
    };
    while (!names.empty()) {
        const std::string name = std::move(names.back());
        names.pop_back();
        if (name == "..") {
            if (folders.empty()) {
                errno = EXDEV;
                return {};
            }
            folders.pop_back();
            continue;
        }
        const bool last = names.empty();
        if (last && !(flags & O_PATH)) {
            FileDescriptor file(openat(here(), name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC));
            if (file || (errno != ELOOP && errno != ENOTDIR) || (flags & O_NOFOLLOW)) {
                return file;
            }
            // A link stands there: its target, read now, is where the open goes on.
            const int error = errno;
            const auto target = ReadLinkAt(here(), name.c_str());
            if (!target) {
                errno = error;
                return {};
            }
            if (!follow(*target)) {
                return {};
            }
            continue;
        }
        // O_PATH opens a link itself, so the status tells what was opened.
        FileDescriptor next(openat(here(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat status {};
        if (!next || fstat(next.Get(), &status) != 0) {
            return {};
        }
        if (S_ISLNK(status.st_mode) && !(last && (flags & O_NOFOLLOW))) {
            const auto target = ReadLinkAt(next.Get(), "");
            if (!target || !follow(*target)) {
                return {};
            }
            continue;
        }
        if (last) {
            // O_PATH asked for: what was opened is the answer, unless a folder was required.
            if ((flags & O_DIRECTORY) && !S_ISDIR(status.st_mode)) {
                errno = ENOTDIR;
                return {};
            }
            return next;
        }
        if (!S_ISDIR(status.st_mode)) {
            errno = ENOTDIR;
            return {};
        }
        folders.push_back(std::move(next));
    }
    // The path ended at a folder: it was empty, or ended with "." or "..", or a link's target did.
    return FileDescriptor(openat(here(), ".", flags | O_CLOEXEC));
}

}  // namespace

std::optional<std::string> ReadLinkAt(int folder, const char* name) {
    std::string target(256, '\0');
    for (;;) {
        const ssize_t size = readlinkat(folder, name, target.data(), target.size());
        if (size < 0) {
            return std::nullopt;
        }
        if (static_cast<std::size_t>(size) < target.size()) {
            target.resize(static_cast<std::size_t>(size));
            return target;
        }
        target.resize(2 * target.size());
    }
}

FileDescriptor OpenBeneath(int top, std::string_view topPath, std::string_view path, int flags) {
    open_how how{};
    how.flags = static_cast<std::uint64_t>(flags | O_CLOEXEC);
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    const std::string relative = path.empty() ? std::string(".") : std::string(path);
    const long fd = syscall(SYS_openat2, top, relative.c_str(), &how, sizeof how);
    if (fd >= 0) {
        return FileDescriptor(static_cast<int>(fd));
    }
    // Without openat2, and for what it refuses that may still stay beneath (an absolute link to
    // the top itself, a rename elsewhere during a ".." step), the walk decides.
    if (errno != ENOSYS && errno != EXDEV && errno != EAGAIN) {
        return {};
    }
    return WalkBeneath(top, topPath, path, flags);
}
