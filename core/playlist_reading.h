#pragma once
// What a playlist reader gives: the entries as read, before they are placed on the device.

#include <cstddef>
#include <vector>

#include "core/playlist.h"

struct PlaylistReading {
    std::vector<PlaylistEntry> entries;
    std::size_t leftOut = 0;    // entries the file names but the reader could not take
    bool keepsEntries = false;  // a text of the format that names no entry: the entries stay
    // The layout writes the derived title of an entry without a title of its own, so a title
    // that repeats it says nothing (RepeatsDerivedTitle); the reader judges by the location as
    // read, the loader again by the placed one.
    bool derivedTitles = false;
};
