#include "core/m3u.h"

#include <atomic>

#include "core/byte_sink.h"
#include "core/entry_details.h"

namespace {

template <typename LocationOf>
std::string M3uLayout(const std::vector<PlaylistEntry>& entries, Charset charset,
                      LocationOf&& locationOf) {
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
        out.Append(locationOf(entry.location), charset);
        out.Append("\n");
    });
}

}  // namespace

std::string M3uBytes(const std::vector<PlaylistEntry>& entries, Charset charset) {
    return M3uLayout(entries, charset, [](const std::u16string& location) -> const std::u16string& {
        return location;
    });
}

std::string M3u8Bytes(const std::vector<PlaylistEntry>& entries, const PlaylistPlace& place) {
    const DesktopNames names(place, DesktopForm::Slashes);
    return M3uLayout(entries, Charset::Utf8, names);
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

// Device paths, host paths, drive paths and addresses are never labels: an ANSI layout writes
// "?" for what it cannot hold.
bool IsM3uLabel(std::string_view line) {
    const std::size_t colon = line.find(':');
    const bool drive =
        colon == 1 && ((line[0] >= 'A' && line[0] <= 'Z') || (line[0] >= 'a' && line[0] <= 'z'));
    if (line.starts_with('\\') || line.starts_with('/') || drive ||
        (line.substr(colon == std::string_view::npos ? line.size() : colon).starts_with("://") &&
         AddressSchemeLength(Widen(line.substr(0, colon + 3))) > 0)) {
        return false;
    }
    return line.find_first_of("*?\"<>|:") != std::string_view::npos;
}

namespace {

std::optional<std::string_view> PathLine(std::string_view line) {
    line = TrimBlanksAndTabs(line);
    if (line.empty() || line.front() == '#') {
        return std::nullopt;
    }
    return line;
}

}  // namespace

PlaylistReading ReadM3u(const PlaylistText& text) {
    PlaylistReading reading;
    std::atomic<bool> labels = false;
    reading.entries = DecodedLines(
        text.bytes,
        [&](std::string_view line) -> std::optional<std::string_view> {
            const std::optional<std::string_view> path = PathLine(line);
            if (path && IsM3uLabel(*path)) {
                labels = true;
                return std::nullopt;
            }
            return path;
        },
        [&](std::string_view line) { return EntryOfPathLine(text, line); });
    if (labels) {
        ForEachByteLine(text.bytes, [&](std::string_view line) {
            const std::optional<std::string_view> path = PathLine(line);
            reading.leftOut += path && IsM3uLabel(*path) ? 1 : 0;
        });
    }
    reading.derivedTitles = true;
    return reading;
}

bool IsHlsStream(std::string_view bytes) {
    for (std::string_view tag :
         {"#EXT-X-TARGETDURATION", "#EXT-X-STREAM-INF", "#EXT-X-MEDIA-SEQUENCE"}) {
        for (std::size_t at = bytes.find(tag); at != std::string_view::npos;
             at = bytes.find(tag, at + 1)) {
            std::size_t start = at;
            while (start > 0 && (bytes[start - 1] == ' ' || bytes[start - 1] == '\t')) {
                --start;
            }
            if (start == 0 || bytes[start - 1] == '\n' || bytes[start - 1] == '\r') {
                return true;
            }
        }
    }
    return false;
}
