#pragma once
// XSPF, the desktop's XML playlist: written in UTF-8, read by a tolerant scan of its markup.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/desktop_paths.h"
#include "core/playlist.h"
#include "core/playlist_reading.h"
#include "core/text.h"

/// An XML declaration, then <playlist version="1" xmlns="http://xspf.org/ns/0/"> with the
/// playlist's title (PlaylistTitleOf) when it has one, and a <trackList> of one <track> per entry:
/// its <location> as the desktop names it (DesktopNames, URI form), then <title>, <creator>,
/// <album> and <duration> (milliseconds) where the entry has them. Texts are escaped
/// (AppendXmlText).
std::string XspfBytes(const std::vector<PlaylistEntry>& entries, const PlaylistPlace& place);
/// One entry per <track> with a <location> (a track without one counts as left out): a URI with
/// a scheme as it is, a relative or absolute path percent-decoded, each placed as the loader
/// places entries; the track's first <title>, <creator>, <album> and <duration> (milliseconds,
/// whole seconds kept; none below one second) give its details. Element names in any case.
/// nullopt for a text with neither a <playlist> element nor a track.
std::optional<PlaylistReading> ReadXspf(const PlaylistText& text, std::u16string_view playlistPath);
