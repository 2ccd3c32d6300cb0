#pragma once
// Loading a text playlist from arbitrary bytes; what was read (locations, titles, creators, albums
// and durations) must come back unchanged through the program's own writer of the same type,
// wherever its charset holds it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "core/m3u.h"
#include "core/playlist_file.h"
#include "core/playlist_formats.h"
#include "core/text.h"

// The first byte picks one of the paths (its type and folder), the rest is the file. A type that
// is only read is only loaded. With settled, what the writer wrote must read back the same,
// for the markup types, whose readers settle what other programs spell in several ways (a path
// or a file:// address of it) into one spelling the first time.
inline int LoadAndRoundTrip(std::span<const std::u16string_view> paths, const std::uint8_t* data,
                            std::size_t size, bool settled = false) {
    if (size == 0) {
        return 0;
    }
    const std::u16string path(paths[data[0] % paths.size()]);
    MemoryFileAccess files;
    files.files[path] = std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::vector<PlaylistEntry> entries;
    LoadPlaylistFile(files, path, entries);
    const PlaylistFormat& format = *PlaylistFormatOf(path);
    // A type only read, and an HLS stream (the playlist itself its one entry), give nothing to
    // write back.
    if (!IsWritable(format) || IsHlsStream(files.files[path])) {
        return 0;
    }
    // The desktop's M3U8 settles the handheld's file://\ form into a path likewise.
    if (settled || format.type == u"m3u8") {
        if (SavePlaylistFile(files, path, entries) != SaveOutcome::Written) {
            return 0;
        }
        entries.clear();
        LoadPlaylistFile(files, path, entries);
    }
    // Blanks and tabs around an entry are not kept by these layouts: reading trims them.
    auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
    if (EntriesNotHeld(format, entries) > 0 ||
        std::any_of(entries.begin(), entries.end(), [&](const PlaylistEntry& entry) {
            const std::u16string& location = entry.location;
            return !location.empty() && (blank(location.front()) || blank(location.back()));
        })) {
        return 0;
    }
    const std::string written = format.bytes(entries, {path, &files});
    // ANSI bytes that happen to be well-formed UTF-8 are read as UTF-8.
    if (format.charset == Charset::Ansi &&
        DetectPlaylistText(written, true).charset == Charset::Utf8 &&
        std::any_of(written.begin(), written.end(),
                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        return 0;
    }
    files.files[path] = written;
    std::vector<PlaylistEntry> again;
    LoadPlaylistFile(files, path, again);
    if (again != entries) {
        std::abort();
    }
    return 0;
}
