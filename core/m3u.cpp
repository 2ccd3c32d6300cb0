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
    std::vector<std::string_view> lines;
    ForEachByteLine(text.bytes, [&](std::string_view line) {
        line = TrimBlanksAndTabs(line);
        if (!line.empty() && line.front() != '#') {
            lines.push_back(line);
        }
    });
    PlaylistReading reading;
    reading.entries.resize(lines.size());
    ForEachPart(lines.size(), [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            reading.entries[i] = DecodeText(lines[i], text.charset);
        }
    });
    return reading;
}
