#include "headless/playlist_search.h"

#include "core/folder_rules.h"
#include "core/text.h"
#include "platform/device_file_system.h"

namespace {

bool IsPlaylistFileName(std::u16string_view name) {
    std::u16string_view type = name.size() > 4 ? name.substr(name.size() - 4) : name;
    return EqualsIgnoreCase(type, u".asx") || EqualsIgnoreCase(type, u".m3u") ||
           EqualsIgnoreCase(type, u".pls");
}

// One path buffer for the whole walk: each level appends its part and cuts it off again, so a
// deep tree costs no copies of its folder paths.
void Walk(const DeviceFileSystem& files, std::u16string& folder,
          std::vector<std::u16string>& results) {
    if (IsExcludedFolder(folder, false)) {
        return;
    }
    const std::size_t folderLength = folder.size();
    folder += u"*.*";
    auto entries = files.FindFiles(folder, DeviceFileSystem::FindDetail::FromListing);
    folder.resize(folderLength);
    if (!entries) {
        return;
    }
    for (const FindData& entry : *entries) {
        folder += entry.name;
        if (entry.attributes & FileAttributeDirectory) {
            folder += u'\\';
            if (!IsExcludedFolder(folder, true)) {
                Walk(files, folder, results);
            }
        } else if (IsPlaylistFileName(entry.name)) {
            results.push_back(folder);
        }
        folder.resize(folderLength);
    }
}

}  // namespace

void SearchPlaylists(const DeviceFileSystem& files, std::u16string_view folder,
                     std::vector<std::u16string>& results) {
    std::u16string path(folder);
    Walk(files, path, results);
}
