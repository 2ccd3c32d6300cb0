#include "folderimport/import_media_folder.h"

#include <unordered_set>

#include "core/playlist.h"
#include "core/text.h"
#include "editor/playlist_editor.h"
#include "folderimport/folder_picker_dialog.h"
#include "headless/media_scan.h"
#include "platform/ui/services.h"
#include "platform/ui/wait_cursor.h"

void ImportMediaFolder(PlaylistEditor& editor) {
    SharedState& state = editor.state();
    std::u16string& importFolder = state.chooser.importFolder;
    if (importFolder.empty() && editor.RowCount() > 0) {
        std::u16string last = editor.RowLocation(editor.RowCount() - 1);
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
    std::vector<PlaylistEntry>& entries = editor.state().playlist.entries;
    entries.clear();
    WaitCursor wait;
    ScanMediaFolder(editor.services().files, folder, includeSubfolders, entries);

    // The same answers as IsDuplicateEntry against the former rows, in one pass over them:
    // equal under LowerCase is equal ignoring case. Rows added below never join the set.
    std::unordered_set<std::u16string> formerRows;
    int former = editor.RowCount();
    formerRows.reserve(static_cast<std::size_t>(former));
    for (int row = 0; row < former; ++row) {
        formerRows.insert(LowerCase(editor.RowLocation(row)));
    }
    for (const PlaylistEntry& path : entries) {
        if (!formerRows.contains(LowerCase(path))) {
            editor.AddEntryRow(path, addToTop);
        }
    }
    entries.clear();
    editor.SetModified(true);
}
