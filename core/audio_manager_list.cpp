#include "core/audio_manager_list.h"

namespace {

void AppendUtf16Le(std::string& bytes, std::u16string_view text) {
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
}

}  // namespace

std::string AudioManagerListBytes(const std::vector<PlaylistEntry>& entries) {
    std::string bytes = "\xFF\xFE";
    for (const auto& entry : entries) {
        AppendUtf16Le(bytes, entry);
        AppendUtf16Le(bytes, u"\r\n");
    }
    return bytes;
}

std::vector<PlaylistEntry> ParseAudioManagerList(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE")) {
        bytes.remove_prefix(2);
    }
    std::u16string text(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                        static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    }
    std::vector<PlaylistEntry> entries;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(u"\r\n", start)) != std::u16string::npos;
         start = end + 2) {
        entries.push_back(text.substr(start, end - start));
    }
    if (start < text.size()) {
        entries.push_back(text.substr(start));
    }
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
