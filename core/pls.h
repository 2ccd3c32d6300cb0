#pragma once
// PLS: an INI-like text in the ANSI code page with bare line feeds.

#include <optional>
#include <string>
#include <vector>

#include "core/playlist.h"
#include "core/playlist_reading.h"
#include "core/text.h"

/// "[playlist]\nnumberofentries=COUNT\n", then for entry N "FileN=LOCATION\nTitleN=TITLE\n", the
/// title the derived one (EntryTitle) for an entry without one, and for an entry with details
/// "LengthN=SECONDS\n" (-1 when unknown) after it. Line ends in titles are written as blanks.
std::string PlsBytes(const std::vector<PlaylistEntry>& entries);
/// The values of the keys File1, File2, ... (any letter case, blanks around the key and the value
/// ignored) in the order of their numbers, lines of equal numbers in line order; an empty value is
/// no entry. A key that begins with "file" without being followed by a number alone is left out.
/// The last TitleN and LengthN of a file's number give its title and duration (none for -1, 0 or
/// no number); a title that repeats the derived one is none (RepeatsDerivedTitle).
/// nullopt for a text that holds neither a "[playlist]" section nor a file key, unless it is blank.
std::optional<PlaylistReading> ReadPls(const PlaylistText& text);
