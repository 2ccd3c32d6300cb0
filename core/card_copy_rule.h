#pragma once
// Where the files of a playlist go when it is copied to a folder on a storage card, and what the
// card's copy of the playlist holds. Decided on the entries alone; the copying is headless/.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/playlist_entry.h"

/// The longest name a FAT or exFAT folder entry holds, in UTF-16 units.
inline constexpr std::size_t LongestFatName = 255;

/// A size as file managers write it, in powers of 1000 with one decimal: "1 byte", "999 bytes",
/// "1.2 kB", "1.2 GB".
std::string FileSizeText(std::uint64_t bytes);
/// True for the mount table's types of the FAT family ("vfat", "msdos", "exfat").
bool IsFatFileSystem(std::string_view type);
/// The name a FAT or exFAT card can hold: each of \ / : * ? " < > | and each control character
/// becomes "_", and so does each trailing dot or blank; a name longer than LongestFatName is cut
/// to fit, its type (from the last ".") kept and no surrogate pair split.
std::u16string FatName(std::u16string_view name);
/// The deepest folder that every path lies in, compared ignoring case and spelled as the first
/// path spells it, with its trailing "\"; "\" when they share none or there are none.
std::u16string CommonFolder(const std::vector<std::u16string>& paths);

/// One file to copy.
struct CardCopyFile {
    std::u16string source;  // the device path the entry names
    std::u16string target;  // its place below the chosen folder
};

struct CardCopyPlan {
    std::vector<CardCopyFile> files;     // each file once, in the order the playlist names them
    std::vector<PlaylistEntry> entries;  // the card's playlist: targets and streams, details kept
    std::size_t missing = 0;             // local entries left out as their file is not there
};

/// The copy of entries to folder (a device path on a card, with or without a trailing "\").
/// exists[i] says whether the file of entry i is there (it is not asked of streams). Every local
/// entry ("\" or "file://\") goes below folder with its path relative to the CommonFolder of all
/// local entries; on a FAT card (fatNames) each name of that path is a FatName. Entries naming the
/// same file ignoring case share one copy; two files whose targets would be equal ignoring case
/// are told apart by " (2)", " (3)"... before the type of the later one.
CardCopyPlan PlanCardCopy(const std::vector<PlaylistEntry>& entries,
                          const std::vector<bool>& exists, std::u16string_view folder,
                          bool fatNames);
