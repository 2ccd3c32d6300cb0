#pragma once
// The desktop's trash, kept as freedesktop file managers keep it: a file goes to the trash of its
// volume with a note of where it was and when, so a file manager can show and restore it.

#include <optional>
#include <string>
#include <string_view>

class DeviceFileSystem;

/// Moves a file (not a folder) of the device to the trash of its volume: the home trash
/// ($XDG_DATA_HOME/Trash, by default ~/.local/share/Trash) when the file lies on the home
/// trash's volume, else the volume's own (TopDirectoryTrash of its top folder). A name the trash
/// holds already gets a number ("Party.2.M3U"). False, and the file stays, when it is missing
/// or no trash can take it: it is never deleted instead.
bool MoveToTrash(const DeviceFileSystem& files, std::u16string_view devicePath);

/// The trash of the volume whose top folder is top, made when missing: top/.Trash/UID when
/// top/.Trash is a sticky folder and no link (the administrator's shared trash), else
/// top/.Trash-UID. nullopt when the folder to use is a link, not a folder or not the user's.
std::optional<std::string> TopDirectoryTrash(const std::string& top);
