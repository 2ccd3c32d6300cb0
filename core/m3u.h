#pragma once
// M3U: the extended form in the ANSI code page with bare line feeds.

#include <string>
#include <string_view>
#include <vector>

#include "core/file_access.h"
#include "core/playlist.h"

std::string M3uBytes(const std::vector<PlaylistEntry>& entries);
bool WriteM3u(FileAccess& files, std::u16string_view path,
              const std::vector<PlaylistEntry>& entries);
/// Replaces entries with every non-empty line that holds no "#"; a last line without a line end
/// counts too.
void ReadM3u(std::u16string_view text, std::vector<PlaylistEntry>& entries);
