#pragma once
// PLS: an INI-like text in the ANSI code page with bare line feeds.

#include <string>
#include <string_view>
#include <vector>

#include "core/file_access.h"
#include "core/playlist.h"

std::string PlsBytes(const std::vector<PlaylistEntry>& entries);
bool WritePls(FileAccess& files, std::u16string_view path,
              const std::vector<PlaylistEntry>& entries);
/// Replaces entries with the value of every line whose key begins with "file" in any case,
/// in line order; a last line without a line end counts too.
void ReadPls(std::u16string_view text, std::vector<PlaylistEntry>& entries);
