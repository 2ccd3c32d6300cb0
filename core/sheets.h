#pragma once
// The read-only text types: CUE sheets, RealAudio lists and the INI form of an ASX reference.

#include <optional>
#include <string_view>

#include "core/playlist_reading.h"
#include "core/text.h"

/// One entry per FILE command (its name quoted or up to the last word, the file type): titled by
/// the TITLE of its track and by the track's PERFORMER (else the sheet's), with the sheet's TITLE
/// as album, when the FILE holds one track; by the sheet's TITLE and PERFORMER when it holds
/// several. Commands in any case; REM lines are remarks. nullopt for a text without a FILE or
/// TRACK command.
std::optional<PlaylistReading> ReadCue(const PlaylistText& text);
/// Every line that is not empty and does not begin with "#", blanks around it dropped, up to a
/// line "--stop--".
PlaylistReading ReadRam(const PlaylistText& text);
/// The values of the keys Ref1, Ref2, ... of a [Reference] section (names in any case, blanks
/// around names, keys and values dropped) in the order of their numbers; nullopt when the text
/// has no such section.
std::optional<PlaylistReading> ReadAsxReferences(const PlaylistText& text);
