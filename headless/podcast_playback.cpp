/*
 * Writes the playlist that podcast playing uses and prepares the quick launch shortcut, from its
 * command line to the file the user picks for it.
 */
#include "headless/podcast_playback.h"

#include <vector>

#include "core/asx.h"
#include "core/file_access.h"
#include "core/file_chooser.h"
#include "core/shared_state.h"
#include "core/text.h"

void WritePodcastPlaylist(FileAccess& files, std::u16string_view folder, const PodcastList& list,
                          std::u16string_view name, std::size_t first) {
    if (folder.empty()) {
        return;
    }
    std::vector<PlaylistEntry> entries;
    // The three lists share their index, so paths serves only for the count. A first at or past
    // the end gives no entries, and an empty playlist is written.
    for (std::size_t i = first; i < list.paths.size(); ++i) {
        entries.push_back(list.folders[i] + list.names[i]);
    }
    std::u16string path(folder);
    path += name;
    // A list that cannot be written leaves the previous one; playing goes on without it.
    files.ReplaceFile(path, AsxBytes(entries));
}

std::u16string QuickLaunchTarget(std::string_view programHostPath) {
    // The quotes keep a program path with blanks together as one argument.
    return u"\"" + FromUtf8(programHostPath) + u"\" -p";
}

std::u16string ChooseShortcutFile(FileChooser& chooser, std::u16string& shortcutFolder,
                                  OwnerWindow owner) {
    FileChooserRequest request;
    request.owner = owner;
    request.title = u"Create Shortcut File";
    // A desktop entry is the desktop's shortcut, and its type is ".desktop".
    request.filters = {{u"Shortcut File (*.desktop)", u"*.desktop"}};
    request.file = u"Podcast QuickLaunch.desktop";
    request.initialFolder = shortcutFolder;
    request.flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    request.defaultExtension = u"desktop";
    if (chooser.GetSaveFileName(request) != 1) {
        return {};
    }
    auto slash = request.file.rfind(u'\\');
    if (slash == std::u16string::npos) {
        return {};  // not a device path
    }
    // Set before the name is checked, so the folder is remembered even when no name follows. The
    // backslash is kept: "\Docs\a.desktop" leaves "\Docs\".
    shortcutFolder = request.file.substr(0, slash + 1);
    if (slash + 1 == request.file.size()) {
        return {};
    }
    return request.file;
}
