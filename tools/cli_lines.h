#pragma once
// Wide lines printed as UTF-8, each followed by LF.

#include <iosfwd>
#include <string>
#include <vector>

#include "core/playlist.h"

/// The lines are encoded on several threads, a block of lines each, and written round by round in
/// order, so that the output never exists whole.
void PrintLines(std::ostream& out, const std::vector<std::u16string>& lines);
/// The entries' locations, one a line, as PrintLines prints lines.
void PrintLines(std::ostream& out, const std::vector<PlaylistEntry>& entries);
