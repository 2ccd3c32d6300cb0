/*
 * Keeps a fixed array of paths ordered from oldest to newest. Adding an entry and cleaning the
 * list at a start both rebuild it packed from slot 0. The menu query walks it backwards and
 * returns slot numbers instead of paths.
 */
#include "headless/recent_playlists.h"

#include <algorithm>

#include "core/shared_state.h"
#include "core/text.h"
#include "platform/device_file_system.h"

namespace {

bool IsDevicePath(const std::u16string& path) {
    return path.find(u'\\') != std::u16string::npos;
}

}  // namespace

void AddToRecentPlaylists(RecentPlaylists& recent, const std::u16string& path,
                          const DeviceFileSystem& files) {
    std::vector<std::u16string> updated;
    for (const auto& slot : recent) {
        if (slot.empty()) {
            break;
        }
        if (files.Exists(slot) && !EqualsIgnoreCase(slot, path)) {
            updated.push_back(slot);
        }
    }
    if (!path.empty()) {
        updated.push_back(path);
    }
    // At most one entry is surplus: when every slot is full and kept, a new path makes updated one
    // longer than recent, so skip is 1 and the oldest goes.
    const std::size_t skip = updated.size() > recent.size() ? updated.size() - recent.size() : 0;
    recent.fill(std::u16string());
    std::copy(updated.begin() + static_cast<std::ptrdiff_t>(skip), updated.end(), recent.begin());
}

RecentPlaylists KeptRecentPlaylists(const RecentPlaylists& recent, const DeviceFileSystem& files) {
    RecentPlaylists kept;
    std::size_t count = 0;
    for (const auto& path : recent) {
        // A path without a backslash is kept without asking the file system.
        if (!path.empty() && !(IsDevicePath(path) && !files.Exists(path))) {
            kept[count++] = path;
        }
    }
    return kept;
}

std::vector<std::size_t> ShownRecentSlots(const RecentPlaylists& recent,
                                          const DeviceFileSystem& files) {
    std::vector<std::size_t> shown;
    // slot is compared before it is decremented, so the body sees size - 1 down to 0.
    for (std::size_t slot = recent.size(); slot-- > 0;) {
        const auto& path = recent[slot];
        if (!path.empty() && IsDevicePath(path) && files.Exists(path)) {
            shown.push_back(slot);
        }
    }
    return shown;
}
