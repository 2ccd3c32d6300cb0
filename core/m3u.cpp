#include "core/m3u.h"

#include "core/text.h"

std::string M3uBytes(const std::vector<PlaylistEntry>& entries) {
    std::string bytes = "#EXTM3U\n";
    for (const auto& entry : entries) {
        bytes += "#EXTINF:0,";
        bytes += ToAnsi(EntryTitle(entry));
        bytes += '\n';
        bytes += ToAnsi(entry);
        bytes += '\n';
    }
    return bytes;
}

bool WriteM3u(FileAccess& files, std::u16string_view path,
              const std::vector<PlaylistEntry>& entries) {
    return !path.empty() && files.ReplaceFile(path, M3uBytes(entries));
}

void ReadM3u(std::u16string_view text, std::vector<PlaylistEntry>& entries) {
    entries.clear();
    ForEachLine(text, [&](std::u16string_view line) {
        if (!line.empty() && line.find(u'#') == std::u16string_view::npos) {
            entries.emplace_back(line);
        }
    });
}
