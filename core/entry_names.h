#pragma once
// How an entry is named in a list and which local file playing it opens.

#include <optional>
#include <string>
#include <string_view>

/// The column-0 name of an accepted entry: "<Stream>" for an "mms://" address of 8 characters
/// or more with a ".", "<Remote>" for an "http://" or "https://" address with a "." and two
/// characters or more after the scheme, the text after the last backslash of a path beginning
/// with "\" or "file://\" when that name holds a ".", and "<Stream>" for an address of any other
/// scheme but file with a "." and two characters or more after its "://". The scheme tests ignore
/// case. nullopt when the entry is rejected.
std::optional<std::u16string> EntryDisplayName(std::u16string_view entry);
/// The same name as a view into the entry (or into a constant for streams).
std::optional<std::u16string_view> EntryDisplayNameView(std::u16string_view entry);

/// The local path that playing an entry opens, as the entry spells it ("file://\" prefixes, in
/// any letter case, become "\"); nullopt for stream addresses and anything else that does not
/// begin with "\".
std::optional<std::u16string> PlayablePath(std::u16string_view entry);
