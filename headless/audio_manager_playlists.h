#pragma once
// The HTC Audio Manager's playlists folder as the two Audio Manager windows see it.

#include <string>
#include <string_view>
#include <vector>

class DeviceFileSystem;
struct FindData;

/// An Audio Manager playlist is a file (not a folder) whose name holds no "." at all.
bool AudioManagerPlaylistRule(const FindData& entry);

/// The folder a window lists, with its trailing backslash: the usual folder when it exists,
/// else the fallback (whether that exists or not).
std::u16string AudioManagerWindowFolder(const DeviceFileSystem& files);

/// The playlist names in folder (ending in "\"), in the order of enumeration; empty when the
/// folder cannot be enumerated.
std::vector<std::u16string> AudioManagerPlaylistNames(const DeviceFileSystem& files,
                                                      std::u16string_view folder);
