#pragma once
// The playlist types the program reads and writes. Everything that lists, tests or offers
// playlist types takes them from this table, so a further format is one row with its reader and
// writer.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/playlist.h"
#include "core/playlist_reading.h"
#include "core/text.h"

/// nullopt when the text holds nothing of the format at all (it cannot be read as one).
using PlaylistReader = std::optional<PlaylistReading> (*)(const PlaylistText& text,
                                                          std::u16string_view playlistPath);
using PlaylistWriter = std::string (*)(const std::vector<PlaylistEntry>& entries);

struct PlaylistFormat {
    std::u16string_view type;  // how a path of this type ends, lower case, without the dot
    Charset charset;           // the bytes the writer writes
    PlaylistReader read;
    PlaylistWriter bytes;
    std::u16string_view filterDescription;  // the chooser's filter text
    std::string_view mimeType;              // the desktop's name for files of this type
};

/// In the choosers' base order: the handheld's three types first.
std::span<const PlaylistFormat> PlaylistFormats();
/// The format of a path: the row whose type ends the path, ignoring case. No dot is required,
/// as with the handheld's three-letter types.
const PlaylistFormat* PlaylistFormatOf(std::u16string_view path);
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
/// The distinct MIME types of the table in its order, each followed by ";" (a desktop entry's
/// MimeType value).
std::string PlaylistMimeTypes();
/// How many entries hold a character that the format's charset cannot hold, in their locations or
/// their texts (none for UTF-8).
std::size_t EntriesNotHeld(const PlaylistFormat& format, const std::vector<PlaylistEntry>& entries);
/// What saving such entries does, for a count of one or more: "2 entries have characters that
/// this playlist type cannot hold; they will be saved with "?" in their place."
std::u16string EntriesNotHeldText(std::size_t count);
/// The types that keep every character, named after that text.
inline constexpr std::u16string_view TypesThatKeepEveryCharacter =
    u"ASX and M3U8 playlists keep them.";
