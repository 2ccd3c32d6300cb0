#pragma once
// The HTC Audio Manager's playlists: UTF-16LE with FF FE, one entry per CR LF line.

#include <string>
#include <string_view>
#include <vector>

#include "core/file_access.h"
#include "core/playlist.h"

/// Where the Audio Manager keeps its playlists, and where its English edition does.
inline constexpr std::u16string_view AudioManagerFolderDefault =
    u"\\Application Data\\HTC\\AudioManager\\playlists";
inline constexpr std::u16string_view AudioManagerFolderFallback =
    u"\\Application Data\\HTC\\AudioManager_Eng\\playlists";

std::string AudioManagerListBytes(const std::vector<PlaylistEntry>& entries);
/// Splits the file's bytes into entries (a leading FF FE is dropped; a last line without CR LF
/// counts too; an odd last byte is dropped); a line that is not storable (IsStorableEntry) is
/// left out.
std::vector<PlaylistEntry> ParseAudioManagerList(std::string_view bytes);
/// Replaces entries with the file's lines; leaves them untouched when the file cannot be opened.
void ReadAudioManagerList(FileAccess& files, std::u16string_view path,
                          std::vector<PlaylistEntry>& entries);
/// False, with nothing written, also when an entry is not storable. A write that was tried and
/// failed leaves its reason (an errno value) in writeError.
bool WriteAudioManagerList(FileAccess& files, std::u16string_view path,
                           const std::vector<PlaylistEntry>& entries, int* writeError = nullptr);
