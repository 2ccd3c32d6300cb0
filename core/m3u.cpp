#include "core/m3u.h"

#include "core/byte_sink.h"
#include "core/entry_details.h"

std::string M3uBytes(const std::vector<PlaylistEntry>& entries, Charset charset) {
    return BytesInParts("#EXTM3U\n", entries.size(), [&](ByteSink& out, std::size_t i) {
        const PlaylistEntry& entry = entries[i];
        out.Append("#EXTINF:");
        if (entry.HasDetails()) {
            AppendSeconds(out, entry);
        } else {
            out.Append("0");
        }
        out.Append(",");
        AppendTitle(out, entry, charset);
        out.Append("\n");
        for (const auto& [directive, text] :
             {std::pair{"#EXTALB:", entry.Album()}, std::pair{"#EXTART:", entry.Creator()}}) {
            if (!text.empty()) {
                out.Append(directive);
                AppendOneLine(out, text, charset);
                out.Append("\n");
            }
        }
        out.Append(entry.location, charset);
        out.Append("\n");
    });
}

namespace {

// The text after a directive's name and colon (any letter case), without the blanks around it;
// nullopt when the line is no such directive.
std::optional<std::string_view> DirectiveText(std::string_view line, std::string_view lowerName) {
    if (line.size() < lowerName.size() ||
        !EqualsAsciiIgnoreCase(line.substr(0, lowerName.size()), lowerName)) {
        return std::nullopt;
    }
    return TrimBlanksAndTabs(line.substr(lowerName.size()));
}

// Calls above(line) for the lines before the one beginning at `start`, nearest first, until it
// returns false; the line ends are those of ForEachByteLine.
template <typename Above>
void ForEachLineAbove(std::string_view bytes, std::size_t start, Above&& above) {
    for (std::size_t end = start; end > 0;) {
        std::size_t lineEnd = end - 1;
        if (bytes[lineEnd] == '\n' && lineEnd > 0 && bytes[lineEnd - 1] == '\r') {
            --lineEnd;
        }
        std::size_t lineStart = lineEnd;
        while (lineStart > 0 && bytes[lineStart - 1] != '\n' && bytes[lineStart - 1] != '\r') {
            --lineStart;
        }
        if (!above(bytes.substr(lineStart, lineEnd - lineStart))) {
            return;
        }
        end = lineStart;
    }
}

// The entry of a path line with what the directives since the path line before it say: the
// nearest #EXTINF gives duration and title, #EXTALB and #EXTART album and creator. The directives
// are looked up from the path line back, so that each line can be read on any part's thread.
PlaylistEntry EntryOfPathLine(const PlaylistText& text, std::string_view line) {
    const std::string_view bytes(text.bytes);
    PlaylistEntry entry(DecodeText(line, text.charset));
    std::optional<std::string_view> info, album, creator;
    std::size_t start = static_cast<std::size_t>(line.data() - bytes.data());
    while (start > 0 && (bytes[start - 1] == ' ' || bytes[start - 1] == '\t')) {
        --start;
    }
    ForEachLineAbove(bytes, start, [&](std::string_view above) {
        above = TrimBlanksAndTabs(above);
        if (!above.empty() && above.front() != '#') {
            return false;
        }
        info = info ? info : DirectiveText(above, "#extinf:");
        album = album ? album : DirectiveText(above, "#extalb:");
        creator = creator ? creator : DirectiveText(above, "#extart:");
        return true;
    });
    EntryTags tags;
    if (info) {
        // "#EXTINF:215,Artist - Song"; attributes may follow the seconds after a blank.
        const std::size_t comma = info->find(',');
        const std::string_view seconds = TrimBlanksAndTabs(info->substr(0, comma));
        entry.duration = ParseDuration(seconds.substr(0, seconds.find_first_of(" \t")));
        if (comma != std::string_view::npos) {
            tags.title = ReadTitle(entry, TrimBlanksAndTabs(info->substr(comma + 1)), text.charset);
        }
    }
    for (auto [directive, field] :
         {std::pair{album, &tags.album}, std::pair{creator, &tags.creator}}) {
        if (directive) {
            *field = DecodeText(*directive, text.charset);
        }
    }
    entry.SetTags(std::move(tags));
    return entry;
}

}  // namespace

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
        [&](std::string_view line) { return EntryOfPathLine(text, line); });
    reading.derivedTitles = true;
    return reading;
}
