#pragma once
// The device-wide search for playlist files.

#include <string>
#include <string_view>
#include <vector>

class DeviceFileSystem;

/// Walks folder (a folder path ending in "\", the root being "\") and every subfolder the
/// excluded-folder rules allow, depth first in pre-order, and appends the full path of every
/// file whose name ends with the type of a playlist format (HasPlaylistExtension: ".asx",
/// ".m3u8", ...) ignoring case. Hidden files and folders (names beginning with ".") are left out
/// below folder.
/// \note The "\Temp" rule is tested only before descending, so a walk started in a folder
/// under it is not stopped by it. Folders are never listed, whatever their names end in; a folder
/// that cannot be enumerated is skipped silently. Nothing is removed from results first.
void SearchPlaylists(const DeviceFileSystem& files, std::u16string_view folder,
                     std::vector<std::u16string>& results);
