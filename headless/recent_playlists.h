#pragma once
// The rules of the recent-playlist list, apart from its menu: what a newly opened or saved
// playlist does to the list, which entries survive a start, and which ones the menu shows.

#include <cstddef>
#include <string>
#include <vector>

#include "core/playlist.h"
#include "core/shared_state.h"

class DeviceFileSystem;

/// Puts path in the newest used slot. The entries before it keep their order, less path itself
/// (ignoring letter case) and those whose file is gone; the oldest fall off the end. An empty
/// path only drops the gone ones. The entries are read up to the first empty slot.
void AddToRecentPlaylists(RecentPlaylists& recent, const std::u16string& path,
                          const DeviceFileSystem& files);
/// The list as a start leaves it: empty slots and device paths whose file is gone dropped, the
/// rest moved down from slot 0 in their order.
RecentPlaylists KeptRecentPlaylists(const RecentPlaylists& recent, const DeviceFileSystem& files);
/// The slots the recent menu shows, newest first: device paths whose file exists.
std::vector<std::size_t> ShownRecentSlots(const RecentPlaylists& recent,
                                          const DeviceFileSystem& files);
