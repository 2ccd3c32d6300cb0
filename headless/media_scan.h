#pragma once
// The folder import's walk: the media files of one folder, optionally with its subfolders.

#include <span>
#include <string>
#include <string_view>
#include <vector>

class DeviceFileSystem;

/// True when one of texts (lower case) occurs in the lower-cased name after its first character.
bool NameHasMediaText(std::u16string_view name, std::span<const std::u16string_view> texts);

/// True when one of MediaExtensions (".wma", ".mp3", ".flac", ...) occurs in the lower-cased name
/// after its first character: a substring test, so "mix.mp3.part" is media and ".mp3" alone is
/// not.
bool IsMediaFileName(std::u16string_view name);

/// Appends folder + name of every media file of folder (a path ending in "\") to entries, in
/// enumeration order; with recurse each allowed subfolder's files come where the subfolder
/// stands (depth-first, pre-order). Excluded folders and those beginning with "\Conn Mgr" are
/// not walked; a folder that cannot be enumerated adds nothing.
void ScanMediaFolder(const DeviceFileSystem& files, std::u16string_view folder, bool recurse,
                     std::vector<std::u16string>& entries);
