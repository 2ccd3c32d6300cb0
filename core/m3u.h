#pragma once
// M3U: the extended form with bare line feeds, in the ANSI code page (.m3u) or UTF-8 (.m3u8).

#include <string>
#include <vector>

#include "core/playlist.h"
#include "core/playlist_reading.h"
#include "core/text.h"

/// The bytes of the written file, each text in the given charset.
std::string M3uBytes(const std::vector<PlaylistEntry>& entries, Charset charset = Charset::Ansi);
/// Every line that is not empty and does not begin with "#", without the blanks and tabs around
/// it; LF, CR LF and a lone CR end lines, and a last line without a line end counts too.
PlaylistReading ReadM3u(const PlaylistText& text);
