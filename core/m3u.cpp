#include "core/m3u.h"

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
    // The lines of a long playlist are read in parts, each part on a thread of its own.
    const std::vector<std::string_view> parts = LineParts(text.bytes);
    std::vector<std::vector<PlaylistEntry>> entries(parts.size());
    ForEachPart(
        parts.size(),
        [&](std::size_t begin, std::size_t end) {
            for (std::size_t part = begin; part < end; ++part) {
                ForEachByteLine(parts[part], [&](std::string_view line) {
                    line = TrimBlanksAndTabs(line);
                    if (!line.empty() && line.front() != '#') {
                        entries[part].push_back(DecodeText(line, text.charset));
                    }
                });
            }
        },
        1);
    PlaylistReading reading;
    reading.entries = Concatenated(std::move(entries));
    return reading;
}
