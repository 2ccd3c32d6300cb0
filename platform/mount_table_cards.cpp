/*
 * Finds the mounted cards by parsing the kernel's mount table and keeps the list until the table
 * changes. MountTableCards returns a source around one shared MountTableWatch; each call of it
 * polls the open table and reads and parses again only when the kernel has marked a change.
 * CardsFromMountTable works on text and a user name alone, without touching the system.
 * ForCurrentUser joins this source with the user's home folder.
 */
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device_file_system.h"
#include "platform/device_names.h"
#include "platform/host_names.h"

using namespace device_files;

namespace {

// /proc/self/mounts writes blanks, tabs, newlines and backslashes as octal escapes.
std::string UnescapeMountField(std::string_view field) {
    std::string result;
    for (std::size_t i = 0; i < field.size(); ++i) {
        auto octal = [&](std::size_t at) { return field[at] >= '0' && field[at] <= '7'; };
        // "\040" is 0 * 64 + 4 * 8 + 0 = 32, a blank. A backslash without three octal digits after
        // it is kept as it stands.
        if (field[i] == '\\' && i + 3 < field.size()) {
            if (octal(i + 1) && octal(i + 2) && octal(i + 3)) {
                result += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                            (field[i + 3] - '0'));
                i += 3;
                continue;
            }
        }
        result += field[i];
    }
    return result;
}

// Empty when the user has no password entry; then only mounts directly under /media count as
// cards.
std::string UserName() {
    if (passwd* user = getpwuid(getuid())) {
        return user->pw_name;
    }
    return {};
}

}  // namespace

DeviceFileSystem DeviceFileSystem::ForCurrentUser() {
    std::string home;
    // A HOME that is set but empty is passed over for the password entry; with neither, home stays
    // empty.
    if (const char* env = getenv("HOME"); env && *env) {
        home = env;
    } else if (passwd* user = getpwuid(getuid())) {
        home = user->pw_dir;
    }
    return WithCardSource(home, MountTableCards());
}

namespace {

// The kernel marks an open mount table with POLLPRI | POLLERR whenever a mount or unmount
// changed it; reading it again from the start clears the mark.
class MountTableWatch {
  public:
    MountTableWatch() : fd(open("/proc/self/mounts", O_RDONLY | O_CLOEXEC)) {}
    ~MountTableWatch() {
        if (fd >= 0) {
            close(fd);
        }
    }
    MountTableWatch(const MountTableWatch&) = delete;
    MountTableWatch& operator=(const MountTableWatch&) = delete;

    CardList Now() {
        // Guards the file position that ReadTable moves as well as the list.
        std::lock_guard lock(mutex);
        if (!cards || Changed()) {
            // A new list is made instead of changing the old one, so a caller still holding an
            // earlier list can go on reading it.
            cards = std::make_shared<const std::vector<CardMount>>(
                DeviceFileSystem::CardsFromMountTable(ReadTable(), UserName()));
        }
        return cards;
    }

  private:
    bool Changed() const {
        if (fd < 0) {
            return true;  // without the table open, each operation reads it
        }
        pollfd watch{fd, POLLPRI, 0};
        // The timeout of 0 makes poll look without waiting. POLLERR is reported without being
        // asked for.
        return poll(&watch, 1, 0) > 0 && (watch.revents & (POLLPRI | POLLERR));
    }

    std::string ReadTable() const {
        std::string table;
        if (fd < 0) {
            std::ifstream in("/proc/self/mounts");
            std::stringstream text;
            text << in.rdbuf();
            return text.str();
        }
        char buffer[8192];
        lseek(fd, 0, SEEK_SET);
        while (true) {
            ssize_t got = read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                break;
            }
            table.append(buffer, static_cast<std::size_t>(got));
        }
        return table;
    }

    int fd;
    std::mutex mutex;
    CardList cards;
};

}  // namespace

CardSource DeviceFileSystem::MountTableCards() {
    auto watch = std::make_shared<MountTableWatch>();
    // The lambda shares ownership of the watch, so the table stays open as long as a copy of the
    // source exists.
    return [watch] { return watch->Now(); };
}

CardList DeviceFileSystem::Cards() const {
    return cardSource();
}

std::vector<CardMount> DeviceFileSystem::CardsFromMountTable(std::string_view mounts,
                                                             std::string_view user) {
    std::vector<std::string> tops;
    if (!user.empty()) {
        tops = {"/media/" + std::string(user), "/run/media/" + std::string(user)};
    }
    tops.push_back("/media");
    std::vector<CardMount> result;
    std::size_t start = 0;
    while (start < mounts.size()) {
        std::size_t end = mounts.find('\n', start);
        if (end == std::string_view::npos) {
            end = mounts.size();
        }
        std::string_view line = mounts.substr(start, end - start);
        // Moved on before the checks, so that each continue below goes to the next line.
        start = end + 1;
        // Fields: device, mount point, type, options...
        std::size_t first = line.find(' ');
        if (first == std::string_view::npos) {
            continue;
        }
        std::size_t second = line.find(' ', first + 1);
        // Unescaped only after the split, or a blank inside a name would end the field: "/dev/sdb1
        // /media/user/My\040Card vfat rw" gives the point "/media/user/My Card" and the type
        // "vfat".
        std::string point = UnescapeMountField(line.substr(first + 1, second - first - 1));
        std::string type;
        if (second != std::string_view::npos) {
            const std::size_t third = line.find(' ', second + 1);
            type = UnescapeMountField(line.substr(second + 1, third - second - 1));
        }
        std::size_t slash = point.rfind('/');
        // Mounts at the root or directly below it, such as "/boot", have no parent that could be a
        // top.
        if (slash == std::string::npos || slash == 0) {
            continue;
        }
        std::string_view parent = std::string_view(point).substr(0, slash);
        // The parent must equal a top: "/media/user/CARD" counts, a mount deeper inside that card
        // does not.
        bool underTop = std::find(tops.begin(), tops.end(), parent) != tops.end();
        auto name = DeviceNameOfHost(std::string_view(point).substr(slash + 1));
        // A name seen already (a volume mounted twice, or one name under two tops) keeps its
        // first mount.
        if (underTop && name && !CardNamed(result, *name)) {
            result.push_back({*name, point, std::move(type)});
        }
    }
    return result;
}
