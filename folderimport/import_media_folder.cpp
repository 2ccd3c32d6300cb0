#include "folderimport/import_media_folder.h"

#include <algorithm>
#include <unordered_set>

#include "core/playlist.h"
#include "core/shared_state.h"
#include "core/text.h"
#include "editor/playlist_editor.h"
#include "folderimport/folder_picker_dialog.h"
#include "headless/media_scan.h"
#include "platform/ui/services.h"
#include "platform/ui/wait_cursor.h"
#include "resources/resource_ids.h"

void ImportMediaFolder(PlaylistEditor& editor) {
    SharedState& state = editor.state();
    std::u16string& importFolder = state.chooser.importFolder;
    if (importFolder.empty() && !editor.Entries().empty()) {
        const std::u16string& last = editor.Entries().back().location;
        auto slash = last.rfind(u'\\');
        if (slash != std::u16string::npos) {
            importFolder = last.substr(0, slash + 1);
        }
    }
    FolderPickerResult picked =
        RunFolderPicker(editor.services(), state.chooser, editor.DialogParent());
    if (!picked.folder.empty()) {
        AddMediaFolder(editor, picked.folder, picked.includeSubfolders, picked.addToTop);
    }
}

void AddMediaFolder(PlaylistEditor& editor, const std::u16string& folder, bool includeSubfolders,
                    bool addToTop) {
    std::vector<std::u16string> found;
    WaitCursor wait;
    ScanMediaFolder(editor.services().files, folder, includeSubfolders, found);

    // The same answers as IsDuplicateEntry against the former rows, in one pass over them:
    // equal under LowerCase is equal ignoring case. Rows added below never join the set.
    std::unordered_set<std::u16string> formerRows;
    formerRows.reserve(editor.Entries().size());
    for (const PlaylistEntry& row : editor.Entries()) {
        formerRows.insert(LowerCase(row.location));
    }
    std::vector<PlaylistEntry> entries;
    for (std::u16string& path : found) {
        if (!formerRows.contains(LowerCase(path))) {
            entries.emplace_back(std::move(path));
        }
    }
    // Each file goes in at the top in turn, so the files stand there in the reverse of the scan.
    if (addToTop) {
        std::reverse(entries.begin(), entries.end());
    }
    // The import counts as a change even when it found nothing new.
    if (editor.AddEntries(std::move(entries), addToTop, ID_ADD_FOLDER) == 0) {
        editor.SetModified(true);
    }
}
