#pragma once
// The playlist types the program reads and writes. Everything that lists, tests or offers
// playlist types takes them from this table, so a further format is one row with its reader and
// writer.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/desktop_paths.h"
#include "core/playlist.h"
#include "core/playlist_reading.h"
#include "core/text.h"

/// nullopt when the text holds nothing of the format at all (it cannot be read as one).
using PlaylistReader = std::optional<PlaylistReading> (*)(const PlaylistText& text,
                                                          std::u16string_view playlistPath);
/// The bytes of a playlist written at a place (the desktop's types name entries from there).
using PlaylistWriter = std::string (*)(const std::vector<PlaylistEntry>& entries,
                                       const PlaylistPlace& place);

struct PlaylistFormat {
    std::u16string_view type;  // how a path of this type ends, lower case, without the dot
    // The bytes the writer writes; for ANSI a well-formed UTF-8 text that LooksLikeAnsi is read as
    // ANSI.
    Charset charset;
    PlaylistReader read;
    PlaylistWriter bytes;                   // null for a type that is only read
    std::u16string_view filterDescription;  // the chooser's filter text
    std::string_view mimeType;              // the desktop's name for files of this type
    std::string_view mimeAliases;           // other names desktop entries use, each before ";"
    bool handheld;  // a type the handheld knows: a path ends in it with or without a dot
};

/// In the choosers' base order: the handheld's three types first.
std::span<const PlaylistFormat> PlaylistFormats();
/// The format of a path: the row whose type ends the path, ignoring case. For the handheld's
/// types no dot is required, as with its three-letter types.
const PlaylistFormat* PlaylistFormatOf(std::u16string_view path);
/// True for a format that is written, not only read.
inline bool IsWritable(const PlaylistFormat& format) {
    return format.bytes != nullptr;
}
/// The format's MIME type followed by its aliases.
std::vector<std::string> MimeTypesOf(const PlaylistFormat& format);
/// The length of a file name's playlist extension, a dot and the type of a format ignoring case
/// (5 for "list8.m3u8", 4 for "Party.M3U"); 0 when the name ends in none.
std::size_t PlaylistExtensionLength(std::u16string_view name);
/// True when a file name ends with a dot and the type of a format, ignoring case (the device
/// search's test).
bool HasPlaylistExtension(std::u16string_view name);
/// "*.asx" for a format.
std::u16string FilterPattern(const PlaylistFormat& format);
/// The types of the table in its order, "asx, m3u, ...", for messages and usage texts.
std::string PlaylistTypesText();
/// The written types of the table in its order, "asx, m3u, ...".
std::string WritableTypesText();
/// The distinct MIME types of the table and their aliases in its order, each followed by ";" (a
/// desktop entry's MimeType value).
std::string PlaylistMimeTypes();
/// How many entries hold a character that the format's charset cannot hold, in their locations or
/// their texts (none for UTF-8).
std::size_t EntriesNotHeld(const PlaylistFormat& format, const std::vector<PlaylistEntry>& entries);
/// What saving such entries does, for a count of one or more: "2 entries have characters that
/// this playlist type cannot hold; they will be saved with "?" in their place."
std::u16string EntriesNotHeldText(std::size_t count);
/// The written types that keep every character (UTF-8), in upper case and the table's order:
/// ASX, M3U8, ..., WPL.
std::vector<std::u16string> TypesKeepingEveryCharacter();
/// Said after EntriesNotHeldText: "ASX, M3U8, ... and WPL playlists keep them."
std::u16string TypesThatKeepEveryCharacterText();
