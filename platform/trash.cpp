#include "platform/trash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "platform/device_file_system.h"

namespace {

// A folder of the user's own, made (0700) when missing. On a volume others share it must be no
// link; in the user's own home a link is the user's choice.
bool OwnFolder(const std::string& path, bool linkAllowed = false) {
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        return false;
    }
    struct stat status {};
    const int found = linkAllowed ? stat(path.c_str(), &status) : lstat(path.c_str(), &status);
    return found == 0 && S_ISDIR(status.st_mode) && status.st_uid == getuid();
}

// The top folder of the volume that holds a folder (a path without links): the last one upward
// on the same device.
std::optional<std::string> VolumeTop(std::string top) {
    struct stat status {};
    if (stat(top.c_str(), &status) != 0) {
        return std::nullopt;
    }
    while (top != "/") {
        std::string parent = std::filesystem::path(top).parent_path().string();
        struct stat above {};
        if (stat(parent.c_str(), &above) != 0 || above.st_dev != status.st_dev) {
            break;
        }
        top = std::move(parent);
    }
    return top;
}

// The device that holds path, or the nearest folder above it when it does not exist yet.
std::optional<dev_t> DeviceOf(std::string path) {
    struct stat status {};
    while (stat(path.c_str(), &status) != 0) {
        if (path.empty() || path == "/") {
            return std::nullopt;
        }
        path = std::filesystem::path(path).parent_path().string();
    }
    return status.st_dev;
}

// The "Path" value: the name's bytes with everything but unreserved characters and "/"
// escaped, as in URLs.
std::string EscapedPath(std::string_view path) {
    constexpr char hex[] = "0123456789ABCDEF";
    std::string escaped;
    for (unsigned char c : path) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
                           c == '/';
        if (plain) {
            escaped += static_cast<char>(c);
        } else {
            escaped += '%';
            escaped += hex[c >> 4];
            escaped += hex[c & 15];
        }
    }
    return escaped;
}

// "Party.M3U", then "Party.2.M3U", "Party.3.M3U", ...
std::string NumberedName(const std::string& name, int number) {
    if (number == 1) {
        return name;
    }
    std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) {
        dot = name.size();
    }
    return name.substr(0, dot) + '.' + std::to_string(number) + name.substr(dot);
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// Moves host into the trash folder (which must exist). The note in info/ is made first,
// exclusively, so that it claims the name; it goes again when the move fails.
bool MoveInto(const std::string& trash, const std::string& host, const std::string& notedPath) {
    if (!OwnFolder(trash + "/files") || !OwnFolder(trash + "/info")) {
        return false;
    }
    char date[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    const std::string note =
        "[Trash Info]\nPath=" + EscapedPath(notedPath) + "\nDeletionDate=" + date + "\n";
    const std::string name = host.substr(host.rfind('/') + 1);
    for (int number = 1; number <= 1000; ++number) {
        const std::string trashed = NumberedName(name, number);
        const std::string info = trash + "/info/" + trashed + ".trashinfo";
        int fd = open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return false;
        }
        bool noted = WriteAll(fd, note);
        noted = close(fd) == 0 && noted;
        const std::string target = trash + "/files/" + trashed;
        struct stat taken {};
        if (noted && lstat(target.c_str(), &taken) != 0 && errno == ENOENT &&
            rename(host.c_str(), target.c_str()) == 0) {
            return true;
        }
        unlink(info.c_str());
        if (!noted || lstat(target.c_str(), &taken) != 0) {
            return false;
        }
    }
    return false;
}

}  // namespace

std::optional<std::string> TopDirectoryTrash(const std::string& top) {
    const std::string uid = std::to_string(getuid());
    const std::string shared = top + "/.Trash";
    struct stat status {};
    if (lstat(shared.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
        (status.st_mode & S_ISVTX)) {
        const std::string own = shared + "/" + uid;
        if (OwnFolder(own)) {
            return own;
        }
    }
    const std::string own = top + "/.Trash-" + uid;
    return OwnFolder(own) ? std::optional(own) : std::nullopt;
}

bool MoveToTrash(const DeviceFileSystem& files, std::u16string_view devicePath) {
    auto host = files.HostPath(devicePath);
    struct stat status {};
    if (!host || stat(host->c_str(), &status) != 0 || S_ISDIR(status.st_mode)) {
        return false;
    }
    std::string data;
    if (const char* value = std::getenv("XDG_DATA_HOME"); value && value[0] == '/') {
        data = value;
    } else {
        data = files.RootHostPath() + "/.local/share";
    }
    const std::string homeTrash = data + "/Trash";
    struct stat entry {};
    if (lstat(host->c_str(), &entry) != 0) {
        return false;
    }
    if (DeviceOf(homeTrash) == entry.st_dev) {
        std::error_code ignored;
        std::filesystem::create_directories(data, ignored);
        return OwnFolder(homeTrash, true) && MoveInto(homeTrash, *host, *host);
    }
    // On another volume the note names the file from the volume's top, so that it stays right
    // wherever the volume is mounted next.
    char* real = realpath(std::filesystem::path(*host).parent_path().c_str(), nullptr);
    if (!real) {
        return false;
    }
    const std::string folder = real;
    std::free(real);
    auto top = VolumeTop(folder);
    auto trash = top ? TopDirectoryTrash(*top) : std::nullopt;
    if (!trash) {
        return false;
    }
    std::string below = folder.substr(top->size());
    if (below.starts_with('/')) {
        below.erase(0, 1);
    }
    if (!below.empty()) {
        below += '/';
    }
    return MoveInto(*trash, *host, below + host->substr(host->rfind('/') + 1));
}
