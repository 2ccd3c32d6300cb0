#pragma once
// What a playlist may hold, and the parts of its paths and entries.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/playlist_entry.h"

/// The longest entry a playlist keeps: the longest device path the file system can open.
inline constexpr std::size_t LongestEntry = 32767;
/// True when a playlist may hold the location: at most LongestEntry units and no control
/// character, so that no line break splits it in a file. Loading leaves out and counts any other
/// entry, and saving one fails. (Titles are written on one line by the writers themselves.)
bool IsStorableEntry(std::u16string_view location);
/// IsStorableEntry for every entry, judged in parts on several threads for a long list.
bool AllStorable(const std::vector<PlaylistEntry>& entries);

/// The length of the scheme and "://" that begin an address (a letter, then letters, digits,
/// "+", "-" or "."), or 0 when the entry begins with none.
std::size_t AddressSchemeLength(std::u16string_view entry);

/// Up to and including the last backslash; empty when there is none.
std::u16string FolderPart(std::u16string_view path);
/// After the last backslash; the whole text when there is none.
std::u16string FileNamePart(std::u16string_view path);
/// The last three characters (the whole text when shorter); no dot is looked for.
std::u16string TypeSuffix(std::u16string_view path);
/// FileNamePart of the entry without its last four characters, as a part of the entry.
std::u16string_view EntryTitle(std::u16string_view entry);
