#pragma once
// The missing entries of playlists and where their files went, found with one walk of the device
// and its cards (the walk of the device search: excluded and hidden folders left out, each real
// folder once).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/playlist_entry.h"
#include "core/relink.h"

class DeviceFileSystem;

/// A local entry whose file is gone, and the verdict on where it went.
struct MissingEntry {
    std::size_t row;
    std::u16string path;  // the device path the entry names
    MovedFile moved;
};

/// For each list of entries, its missing local entries in row order; streams and entries whose
/// files exist are left alone. The device is walked once, for the files named as missing ones.
std::vector<std::vector<MissingEntry>> FindMovedEntries(
    const DeviceFileSystem& files, const std::vector<const std::vector<PlaylistEntry>*>& lists);
/// The same for one list over the files of an earlier walk (WalkDevice); safe to call for
/// several lists at once.
std::vector<MissingEntry> FindMovedEntries(const DeviceFileSystem& files,
                                           const std::vector<PlaylistEntry>& entries,
                                           const MovedFileIndex& walked);

/// One walk of the device for every playlist: the playlist files the device search finds, in its
/// order, and every file as a candidate for moved entries.
struct WalkedDevice {
    std::vector<std::u16string> playlists;
    MovedFileIndex files;
};
WalkedDevice WalkDevice(const DeviceFileSystem& files);

/// The location of an entry once its file is at path (a device path): an entry written as a
/// "file://\" address stays one.
std::u16string RelinkedLocation(std::u16string_view location, std::u16string_view path);
