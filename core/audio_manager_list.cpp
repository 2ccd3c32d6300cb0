#include "core/audio_manager_list.h"

#include "core/byte_sink.h"
#include "core/text.h"

namespace {

constexpr std::string_view LineEnd("\r\0\n\0", 4);

// The next CR LF at or after from that starts at a unit, or npos.
std::size_t LineEndAtOrAfter(std::string_view units, std::size_t from) {
    std::size_t at = units.find(LineEnd, from);
    while (at != std::string_view::npos && at % 2 != 0) {
        at = units.find(LineEnd, at + 1);
    }
    return at;
}

}  // namespace

std::string AudioManagerListBytes(const std::vector<PlaylistEntry>& entries) {
    return BytesInParts("\xFF\xFE", entries.size(), [&](ByteSink& out, std::size_t i) {
        out.AppendUtf16Le(entries[i].location);
        out.AppendUtf16Le(u"\r\n");
    });
}

std::vector<PlaylistEntry> ParseAudioManagerList(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE")) {
        bytes.remove_prefix(2);
    }
    bytes.remove_suffix(bytes.size() % 2);  // a last odd byte is no unit
    // The lines as byte ranges, each ended by the units CR LF (found at a unit's start), so the
    // text is never copied whole; the parts of a long list are read on several threads.
    const auto parts = PartsCutAt(bytes, 1 << 20, [&](std::size_t from) {
        const std::size_t at = LineEndAtOrAfter(bytes, from);
        return at == std::string_view::npos ? at : at + LineEnd.size();
    });
    const auto forEachLine = [&](std::string_view part, auto&& line) {
        std::size_t start = 0;
        for (std::size_t at; (at = LineEndAtOrAfter(part, start)) != std::string_view::npos;) {
            line(part.substr(start, at - start));
            start = at + LineEnd.size();
        }
        if (start < part.size()) {
            line(part.substr(start));
        }
    };
    std::vector<PlaylistEntry> entries = DecodedLines(
        parts, forEachLine, [](std::string_view line) { return std::optional(line); },
        [](std::string_view line) {
            PlaylistEntry entry;
            std::u16string& location = entry.location;
            location.resize(line.size() / 2);
            for (std::size_t unit = 0; unit < location.size(); ++unit) {
                location[unit] =
                    static_cast<char16_t>(static_cast<unsigned char>(line[2 * unit]) |
                                          static_cast<unsigned char>(line[2 * unit + 1]) << 8);
            }
            return entry;
        });
    std::erase_if(entries,
                  [](const PlaylistEntry& entry) { return !IsStorableEntry(entry.location); });
    return entries;
}

void ReadAudioManagerList(FileAccess& files, std::u16string_view path,
                          std::vector<PlaylistEntry>& entries) {
    if (path.empty()) {
        return;
    }
    if (auto bytes = files.ReadFile(path)) {
        entries = ParseAudioManagerList(*bytes);
    }
}

bool WriteAudioManagerList(FileAccess& files, std::u16string_view path,
                           const std::vector<PlaylistEntry>& entries, int* writeError) {
    if (path.empty() || !AllStorable(entries)) {
        return false;
    }
    const WriteResult written = files.ReplaceFile(path, AudioManagerListBytes(entries));
    if (writeError) {
        *writeError = written.error;
    }
    return static_cast<bool>(written);
}
