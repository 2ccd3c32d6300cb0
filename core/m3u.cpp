#include "core/m3u.h"

#include <numeric>

#include "core/parallel.h"

std::string M3uBytes(const std::vector<PlaylistEntry>& entries, Charset charset) {
    const auto encode = charset == Charset::Utf8 ? ToUtf8 : ToAnsi;
    std::string bytes = "#EXTM3U\n";
    bytes.reserve(bytes.size() + 2 * TotalLength(entries) + entries.size() * 12);
    for (const auto& entry : entries) {
        bytes += "#EXTINF:0,";
        bytes += encode(EntryTitle(entry));
        bytes += '\n';
        bytes += encode(entry);
        bytes += '\n';
    }
    return bytes;
}

PlaylistReading ReadM3u(const PlaylistText& text) {
    // The lines of a long playlist are read in parts, each part on a thread of its own: counted
    // first, so that each entry is made once, in its place.
    const std::vector<std::string_view> parts = LineParts(text.bytes);
    auto forEachEntryLine = [&parts](std::size_t part, auto&& entryLine) {
        ForEachByteLine(parts[part], [&](std::string_view line) {
            line = TrimBlanksAndTabs(line);
            if (!line.empty() && line.front() != '#') {
                entryLine(line);
            }
        });
    };
    std::vector<std::size_t> firsts(parts.size() + 1);
    ForEachIndex(parts.size(), [&](std::size_t part) {
        forEachEntryLine(part, [&](std::string_view) { ++firsts[part + 1]; });
    });
    std::partial_sum(firsts.begin(), firsts.end(), firsts.begin());
    PlaylistReading reading;
    reading.entries.resize(firsts.back());
    ForEachIndex(parts.size(), [&](std::size_t part) {
        std::size_t at = firsts[part];
        forEachEntryLine(part, [&](std::string_view line) {
            reading.entries[at++] = DecodeText(line, text.charset);
        });
    });
    return reading;
}
