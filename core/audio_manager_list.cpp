#include "core/audio_manager_list.h"

#include "core/byte_sink.h"
#include "core/parallel.h"

std::string AudioManagerListBytes(const std::vector<PlaylistEntry>& entries) {
    return BytesInParts("\xFF\xFE", entries.size(), [&](ByteSink& out, std::size_t i) {
        out.AppendUtf16Le(entries[i]);
        out.AppendUtf16Le(u"\r\n");
    });
}

std::vector<PlaylistEntry> ParseAudioManagerList(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE")) {
        bytes.remove_prefix(2);
    }
    bytes.remove_suffix(bytes.size() % 2);  // a last odd byte is no unit
    // The lines as byte ranges, each ended by the units CR LF (found at a unit's start), so the
    // text is never copied whole; then each line is decoded on its own, on several threads.
    constexpr std::string_view LineEnd("\r\0\n\0", 4);
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t at = 0; (at = bytes.find(LineEnd, at)) != std::string_view::npos;) {
        if (at % 2 != 0) {
            ++at;
            continue;
        }
        lines.push_back(bytes.substr(start, at - start));
        start = at = at + LineEnd.size();
    }
    if (start < bytes.size()) {
        lines.push_back(bytes.substr(start));
    }
    std::vector<PlaylistEntry> entries(lines.size());
    ForEachPart(lines.size(), [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            const std::string_view line = lines[i];
            std::u16string& entry = entries[i];
            entry.resize(line.size() / 2);
            for (std::size_t unit = 0; unit < entry.size(); ++unit) {
                entry[unit] =
                    static_cast<char16_t>(static_cast<unsigned char>(line[2 * unit]) |
                                          static_cast<unsigned char>(line[2 * unit + 1]) << 8);
            }
        }
    });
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
                           const std::vector<PlaylistEntry>& entries) {
    return !path.empty() && files.ReplaceFile(path, AudioManagerListBytes(entries));
}
