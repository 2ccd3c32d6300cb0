#include "core/m3u.h"

#include "core/byte_sink.h"

std::string M3uBytes(const std::vector<PlaylistEntry>& entries, Charset charset) {
    return BytesInParts("#EXTM3U\n", entries.size(), [&](ByteSink& out, std::size_t i) {
        out.Append("#EXTINF:0,");
        out.Append(EntryTitle(entries[i]), charset);
        out.Append("\n");
        out.Append(entries[i], charset);
        out.Append("\n");
    });
}

PlaylistReading ReadM3u(const PlaylistText& text) {
    PlaylistReading reading;
    reading.entries = DecodedLines(
        text.bytes,
        [](std::string_view line) -> std::optional<std::string_view> {
            line = TrimBlanksAndTabs(line);
            if (line.empty() || line.front() == '#') {
                return std::nullopt;
            }
            return line;
        },
        [&](std::string_view line) { return DecodeText(line, text.charset); });
    return reading;
}
