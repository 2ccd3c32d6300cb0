#include "headless/media_scan.h"

#include <algorithm>
#include <array>

#include "core/folder_rules.h"
#include "core/text.h"
#include "platform/device_file_system.h"

bool NameHasMediaText(std::u16string_view name, std::span<const std::u16string_view> texts) {
    std::u16string lower = LowerCase(name);
    return std::any_of(texts.begin(), texts.end(),
                       [&](std::u16string_view text) { return lower.find(text, 1) != lower.npos; });
}

bool IsMediaFileName(std::u16string_view name) {
    static constexpr std::array<std::u16string_view, 3> mediaTexts{u".wma", u".mp3", u".wmv"};
    return NameHasMediaText(name, mediaTexts);
}

void ScanMediaFolder(const DeviceFileSystem& files, std::u16string_view folder, bool recurse,
                     std::vector<std::u16string>& entries) {
    if (IsExcludedFolder(folder)) {
        return;
    }
    std::u16string pattern(folder);
    pattern += u"*.*";
    auto found = files.FindFiles(pattern, DeviceFileSystem::FindDetail::FromListing);
    if (!found) {
        return;
    }
    for (const FindData& entry : *found) {
        std::u16string path(folder);
        path += entry.name;
        if (entry.attributes & FileAttributeDirectory) {
            path += u'\\';
            if (recurse && !IsExcludedFolder(path) && !path.starts_with(u"\\Conn Mgr")) {
                ScanMediaFolder(files, path, true, entries);
            }
        } else if (IsMediaFileName(entry.name)) {
            entries.push_back(std::move(path));
        }
    }
}
