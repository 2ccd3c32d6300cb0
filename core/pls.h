#pragma once
// PLS: an INI-like text in the ANSI code page with bare line feeds.

#include <string>
#include <vector>

#include "core/playlist.h"
#include "core/playlist_reading.h"
#include "core/text.h"

std::string PlsBytes(const std::vector<PlaylistEntry>& entries);
/// The values of the keys File1, File2, ... (any letter case, blanks around the key and the value
/// ignored) in the order of their numbers, lines of equal numbers in line order; an empty value is
/// no entry. A key that begins with "file" without being followed by a number alone is left out.
PlaylistReading ReadPls(const PlaylistText& text);
