#pragma once
// Chooses the reader or writer by the path's last three characters.

#include <string_view>
#include <vector>

#include "core/file_access.h"
#include "core/playlist.h"

enum class SaveOutcome { Written, WriteFailed, UnknownType };

/// True for the types LoadPlaylistFile reads.
bool IsPlaylistPath(std::u16string_view path);
/// Loads asx, m3u or pls into entries; any other type leaves entries as they are.
/// \note False when the file cannot be read (the reader then gets the empty text, as for an
/// empty file) or its type is none of the three.
bool LoadPlaylistFile(FileAccess& files, std::u16string_view path,
                      std::vector<PlaylistEntry>& entries);
SaveOutcome SavePlaylistFile(FileAccess& files, std::u16string_view path,
                             const std::vector<PlaylistEntry>& entries);
