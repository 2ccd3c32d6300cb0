#include "core/pls.h"

#include "core/text.h"

std::string PlsBytes(const std::vector<PlaylistEntry>& entries) {
    std::string bytes = "[playlist]\nnumberofentries=" + std::to_string(entries.size()) + "\n";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::string number = std::to_string(i + 1);
        bytes += "File" + number + "=";
        bytes += ToAnsi(entries[i]);
        bytes += "\nTitle" + number + "=";
        bytes += ToAnsi(EntryTitle(entries[i]));
        bytes += '\n';
    }
    return bytes;
}

bool WritePls(FileAccess& files, std::u16string_view path,
              const std::vector<PlaylistEntry>& entries) {
    return !path.empty() && files.ReplaceFile(path, PlsBytes(entries));
}

void ReadPls(std::u16string_view text, std::vector<PlaylistEntry>& entries) {
    entries.clear();
    ForEachLine(text, [&](std::u16string_view line) {
        if (StartsWithIgnoreCase(line, u"file")) {
            std::size_t equals = line.find(u'=');
            entries.emplace_back(equals == std::u16string_view::npos ? line
                                                                     : line.substr(equals + 1));
        }
    });
}
