#pragma once
// WPL, the desktop's Windows Media playlist: a SMIL document in UTF-8.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/desktop_paths.h"
#include "core/playlist.h"
#include "core/playlist_reading.h"
#include "core/text.h"

/// "<?wpl version=\"1.0\"?>", then <smil> with a <head> holding the playlist's <title>
/// (PlaylistTitleOf) and a <body><seq> of one <media src="..."/> per entry: the location as the
/// desktop names it (DesktopNames; "/" between names, which the desktop's readers take where
/// Windows Media's "\" would be part of a name), with trackTitle, trackArtist, albumTitle and
/// duration (milliseconds) as Windows Media writes them where the entry has them. Values are
/// escaped (AppendXmlText).
std::string WplBytes(const std::vector<PlaylistEntry>& entries, const PlaylistPlace& place);
/// One entry per <media> element with a src (one without counts as left out), entities decoded,
/// the location placed as the loader places entries; trackTitle, trackArtist, albumTitle and
/// duration give its details. Names in any case. nullopt for a text with neither a <smil> element
/// nor a media element.
std::optional<PlaylistReading> ReadWpl(const PlaylistText& text, std::u16string_view playlistPath);
