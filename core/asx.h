#pragma once
// ASX: written as a fixed ASX 3.0 layout in UTF-8, read by text search.

#include <string>
#include <string_view>
#include <vector>

#include "core/file_access.h"
#include "core/playlist.h"

/// The exact bytes of the written file. \note References are not escaped.
std::string AsxBytes(const std::vector<PlaylistEntry>& entries);
/// Writes AsxBytes with one atomic replace; false when the path is empty or the write failed.
bool WriteAsx(FileAccess& files, std::u16string_view path,
              const std::vector<PlaylistEntry>& entries);
/// Replaces entries with the first reference of every entry element, or leaves them untouched
/// when the text holds no entry element.
/// \note text is taken by value: the normalisation works on it in place.
void ReadAsx(std::u16string text, std::u16string_view playlistPath,
             std::vector<PlaylistEntry>& entries);
/// Rewrites "..\" runs and ="." references relative to the playlist's folder into absolute paths.
std::u16string ResolveRelativeRefs(std::u16string_view text, std::u16string_view playlistPath);
