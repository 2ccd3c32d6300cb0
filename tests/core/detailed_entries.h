#pragma once
// Entries with what a playlist file may say about them, for the formats' tests.

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/playlist.h"
#include "core/text.h"

using EntryList = std::vector<PlaylistEntry>;

inline PlaylistEntry DetailedEntry(std::u16string location, std::int32_t duration,
                                   std::u16string title = {}, std::u16string creator = {},
                                   std::u16string album = {}) {
    PlaylistEntry entry(std::move(location));
    entry.duration = duration;
    entry.SetTags({std::move(title), std::move(creator), std::move(album)});
    return entry;
}

/// The entries as a format without details keeps them: their locations alone.
inline EntryList Locations(const EntryList& entries) {
    EntryList locations;
    for (const PlaylistEntry& entry : entries) {
        locations.emplace_back(entry.location);
    }
    return locations;
}

/// How a test failure shows an entry: its location, then what it says besides.
inline void PrintTo(const PlaylistEntry& entry, std::ostream* out) {
    *out << '"' << ToUtf8(entry.location) << '"';
    if (entry.HasDetails()) {
        *out << " (" << entry.duration << " s, title \"" << ToUtf8(entry.Title())
             << "\", creator \"" << ToUtf8(entry.Creator()) << "\", album \""
             << ToUtf8(entry.Album()) << "\")";
    }
}
