#pragma once
// Chooses the reader or writer by the path's type (core/playlist_formats.h).

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/file_access.h"
#include "core/playlist.h"

enum class SaveOutcome { Written, WriteFailed, UnknownType };

struct LoadOutcome {
    bool read = false;        // the type is known and the file could be read as one
    std::size_t leftOut = 0;  // entries the file names that the reader could not take
    explicit operator bool() const { return read; }
};

/// True for the types LoadPlaylistFile reads (core/playlist_formats.h).
bool IsPlaylistPath(std::u16string_view path);
/// Loads a playlist of a known type into entries, each placed on the device (PlaceEntry), with the
/// details the file gives them; any other type, and an ASX text without entries, leave entries as
/// they are. A placed entry that is not storable (IsStorableEntry) is left out and counted.
/// \note A file that cannot be read gives the reader the empty text, as an empty file does. An
/// ASX text without entries counts as read; a file that holds nothing of its format (no ASX
/// element, a PLS text without section or file keys) leaves entries as they are and does not
/// count as read, unless it is blank (an empty playlist).
LoadOutcome LoadPlaylistFile(FileAccess& files, std::u16string_view path,
                             std::vector<PlaylistEntry>& entries);
/// WriteFailed, with nothing written, also when an entry is not storable (IsStorableEntry);
/// UnknownType for a type that is not known or only read. A write that was tried and failed
/// leaves its reason (an errno value) in writeError.
SaveOutcome SavePlaylistFile(FileAccess& files, std::u16string_view path,
                             const std::vector<PlaylistEntry>& entries, int* writeError = nullptr);
