#pragma once
// The rules that decide how one playlist entry becomes a row and how a row is played, and the
// screen-dependent choices of the editor window. Pure functions, so they are tested alone.

#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/screen.h"

/// The column-0 name of an accepted entry: "<Stream>" for an "mms://" address of 8 characters
/// or more with a ".", "<Remote>" for an "http://" or "https://" address with a "." and two
/// characters or more after the scheme, the text after the last backslash of a path beginning
/// with "\" or "file://\" when that name holds a ".", and "<Stream>" for an address of any other
/// scheme but file with a "." and two characters or more after its "://". The scheme tests ignore
/// case. nullopt when the entry is rejected.
std::optional<std::u16string> EntryDisplayName(std::u16string_view entry);

/// The local path that playing an entry opens, as the entry spells it ("file://\" prefixes, in
/// any letter case, become "\"); nullopt for stream addresses and anything else that does not
/// begin with "\".
std::optional<std::u16string> PlayablePath(std::u16string_view entry);

/// The toolbar image set: 201 (32 px) on screens of at least 480 x 480 at exactly 192 dpi, 207
/// (24 px) on exactly 320 x 320 at exactly 128 dpi, else 205 (16 px).
int ToolbarImageSet(const ScreenMetrics& screen);
