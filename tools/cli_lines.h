#pragma once
// Wide lines printed as UTF-8, each followed by LF.

#include <iosfwd>
#include <string>
#include <vector>

/// The lines are encoded on several threads, a block of lines each, and written round by round in
/// order, so that the output never exists whole.
void PrintLines(std::ostream& out, const std::vector<std::u16string>& lines);
