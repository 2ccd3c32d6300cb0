/*
 * Finds the folder an Audio Manager window lists and collects the names in it that pass the
 * playlist rule. AudioManagerWindowFolder gives a path in the form AudioManagerPlaylistNames
 * takes, and the latter runs each entry found through AudioManagerPlaylistRule.
 */
#include "headless/audio_manager_playlists.h"

#include "core/audio_manager_list.h"
#include "core/playlist.h"
#include "platform/device_file_system.h"

bool AudioManagerPlaylistRule(const FindData& entry) {
    return !(entry.attributes & FileAttributeDirectory) &&
           entry.name.find(u'.') == std::u16string::npos;
}

std::u16string AudioManagerWindowFolder(const DeviceFileSystem& files) {
    std::u16string folder(files.Attributes(AudioManagerFolderDefault) ? AudioManagerFolderDefault
                                                                      : AudioManagerFolderFallback);
    return folder + u'\\';
}

std::vector<std::u16string> AudioManagerPlaylistNames(const DeviceFileSystem& files,
                                                      std::u16string_view folder) {
    std::vector<std::u16string> names;
    std::u16string pattern(folder);
    // The pattern is joined without a separator: "\Lists\" gives "\Lists\*.*", while "\Lists"
    // would give "\Lists*.*" and search the parent folder.
    pattern += u"*.*";
    if (auto entries = files.FindFiles(pattern, DeviceFileSystem::FindDetail::FromListing)) {
        for (const FindData& entry : *entries) {
            if (AudioManagerPlaylistRule(entry)) {
                names.push_back(entry.name);
            }
        }
    }
    return names;
}
