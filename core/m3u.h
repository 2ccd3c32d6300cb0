#pragma once
// M3U: the extended form with bare line feeds, in the ANSI code page (.m3u) or UTF-8 (.m3u8).

#include <string>
#include <vector>

#include "core/desktop_paths.h"
#include "core/playlist.h"
#include "core/playlist_reading.h"
#include "core/text.h"

/// The bytes of the written file, each text in the given charset: "#EXTM3U\n", then for each entry
/// "#EXTINF:0,DERIVED\nLOCATION\n" where DERIVED is EntryTitle(location); an entry with details
/// is "#EXTINF:SECONDS,TITLE\n" (-1 for unknown seconds, the derived title for none), then
/// "#EXTALB:ALBUM\n" and "#EXTART:CREATOR\n" when it has them, then "LOCATION\n". Line ends in
/// the entry's texts are written as blanks.
std::string M3uBytes(const std::vector<PlaylistEntry>& entries, Charset charset = Charset::Ansi);
/// The M3U layout in UTF-8 with each location as the desktop names it (DesktopNames, "/"
/// between names); titles are derived from the device path all the same.
std::string M3u8Bytes(const std::vector<PlaylistEntry>& entries, const PlaylistPlace& place);
/// Every line that is not empty and does not begin with "#", without the blanks and tabs around
/// it; LF, CR LF and a lone CR end lines, and a last line without a line end counts too. Of the
/// directive lines since the entry before, the last "#EXTINF:SECONDS,TITLE" gives duration (none
/// for 0, less or no number; attributes after a blank ignored) and title, "#EXTALB:" the album
/// and "#EXTART:" the creator (names in any case, texts without blanks around them). A title that
/// repeats the derived one is none (RepeatsDerivedTitle). A line that is neither an address nor an
/// absolute path (device, host or drive) and holds a character that no name holds
/// (* ? " < > | :) is a label, no entry, and counts as left out.
PlaylistReading ReadM3u(const PlaylistText& text);
/// True for a line without blanks around it that ReadM3u takes for a label, such as a channel
/// list's "---UHD | 4K Channels---".
bool IsM3uLabel(std::string_view line);
/// True for the text of an HLS stream rather than a list of files: a line begins with
/// #EXT-X-TARGETDURATION, #EXT-X-STREAM-INF or #EXT-X-MEDIA-SEQUENCE.
bool IsHlsStream(std::string_view bytes);
