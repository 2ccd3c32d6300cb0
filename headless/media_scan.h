#pragma once
// The folder import's walk: the media files of one folder, optionally with its subfolders.

#include <span>
#include <string>
#include <string_view>
#include <vector>

class DeviceFileSystem;

/// True when the name's type, from its last dot on, is one of extensions (lower case, with their
/// dots) ignoring case, and a name stands before that dot: "mix.mp3.part", "notes.wavx" and
/// ".mp3" are no media files.
bool HasMediaType(std::u16string_view name, std::span<const std::u16string_view> extensions);

/// HasMediaType with MediaExtensions (".wma", ".mp3", ".flac", ...).
bool IsMediaFileName(std::u16string_view name);
/// Whether a file of a dropped set may become an entry: its name (after the last "\") is a
/// media file name. Playlists, pictures and texts are refused, as the folder drop leaves them.
bool IsMediaFilePath(std::u16string_view devicePath);

/// Appends folder + name of every media file of folder (a path ending in "\") to entries, each
/// folder's entries by name as file managers sort them; with recurse each allowed subfolder's
/// files come where the subfolder stands (depth-first, pre-order). Hidden files and folders
/// (names beginning with "."), excluded folders and those beginning with "\Conn Mgr" are left
/// out; a folder that cannot be enumerated adds nothing.
void ScanMediaFolder(const DeviceFileSystem& files, std::u16string_view folder, bool recurse,
                     std::vector<std::u16string>& entries);
