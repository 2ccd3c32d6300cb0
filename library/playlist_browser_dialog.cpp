/*
 * Lists the playlist files found by a search as rows of name and folder, and runs commands on the
 * selected row. Menu bar, list menu and keys all end in OnCommand, which finds the handler in the
 * route table. After construction the handlers work from the rows alone: they join a row's two
 * columns into its path, and Delete and Rename change a row only once the file operation has
 * succeeded. Edit and Launch end the dialog accepted and leave their result in a member; Close and
 * the window's own OK reject.
 */
#include "library/playlist_browser_dialog.h"

#include <algorithm>
#include <vector>

#include "core/playlist.h"
#include "core/playlist_formats.h"
#include "core/shared_state.h"
#include "core/text.h"
#include "headless/playlist_search.h"
#include "library/browser_lists.h"
#include "library/browser_support.h"
#include "platform/ui/dialog_controls.h"
#include "platform/ui/launch.h"
#include "platform/ui/menu_bar.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/services.h"
#include "platform/ui/wait_cursor.h"
#include "resources/resource_ids.h"

// A route is a first and a last command id with its handler, so a single command gives its id
// twice. The list menu's whole range goes to ListMenu.
const PlaylistBrowserDialog::CommandRoute PlaylistBrowserDialog::commandRoutes[] = {
    {ID_EDIT_PLAYLIST, ID_EDIT_PLAYLIST, &PlaylistBrowserDialog::Edit},
    {ID_DELETE_PLAYLIST, ID_DELETE_PLAYLIST, &PlaylistBrowserDialog::Delete},
    {ID_RENAME_PLAYLIST, ID_RENAME_PLAYLIST, &PlaylistBrowserDialog::Rename},
    {ID_LAUNCH_PLAYLIST, ID_LAUNCH_PLAYLIST, &PlaylistBrowserDialog::Launch},
    {IDCANCEL, IDCANCEL, &PlaylistBrowserDialog::Close},
    {ID_BROWSER_MENU_FIRST, ID_BROWSER_MENU_LAST, &PlaylistBrowserDialog::ListMenu},
};

PlaylistBrowserDialog::PlaylistBrowserDialog(Services& services, SharedState& state,
                                             QWidget* parent)
    : QDialog(parent),
      services(services),
      list(new PlaylistListCtrl(services.modal, this)),
      menuBar(new MenuBar(this)) {
    setObjectName(ControlName(u"dialog", IDD_PLAYLIST_BROWSER));
    setWindowTitle(tr("Playlist"));
    if (parent) {
        setGeometry(parent->window()->geometry());
    }
    // A local object, so the wait cursor covers the search, the sorting and the filling up to the
    // end of the constructor.
    WaitCursor wait;
    state.playlistSearchResults.clear();
    SearchPlaylists(services.files, u"\\", state.playlistSearchResults);

    ScreenMetrics screen = services.screen.Metrics(this);
    list->setColumnWidth(0, ScaledWidth(screen, 95));
    list->setColumnWidth(1, ScaledWidth(screen, 130));
    menuBar->InsertMenuBar(IDR_BROWSER_MENU);
    menuBar->AddSoftKey(IDCANCEL, tr("Close"));
    connect(menuBar, &MenuBar::commandTriggered, this, &PlaylistBrowserDialog::OnCommand);
    connect(list, &GestureListCtrl::menuCommand, this, &PlaylistBrowserDialog::OnCommand);
    connect(list, &GestureListCtrl::rowActivated, this, &PlaylistBrowserDialog::OnRowActivated);
    AddBrowserKeys(*this, [this](int command) { OnCommand(command); });

    std::vector<std::vector<std::u16string>> rows;
    for (const std::u16string& path : state.playlistSearchResults) {
        // The two parts must join back into the full path, as RowPath puts nothing between them.
        // Column 0 is the name and column 1 the folder in all handlers.
        rows.push_back({FileNamePart(path), FolderPart(path)});
    }
    // By name as file managers sort; equal names keep the search's order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return NaturalLess(a[0], b[0]); });
    for (const auto& row : rows) {
        list->InsertRow(list->RowCount(), row);
    }
    PlaceListAboveBar(*this, *list, *menuBar);
}

void PlaylistBrowserDialog::OnCommand(int command) {
    DispatchCommand(*this, commandRoutes, command);
}

// Tells the ids of the menu's range apart; one without a case does nothing. The handlers ignore
// the command they are passed.
void PlaylistBrowserDialog::ListMenu(int command) {
    switch (command) {
        case ID_PLAYLIST_MENU_EDIT:
            Edit(command);
            break;
        case ID_PLAYLIST_MENU_RENAME:
            Rename(command);
            break;
        case ID_PLAYLIST_MENU_DELETE:
            Delete(command);
            break;
        case ID_PLAYLIST_MENU_PLAY:
            Launch(command);
            break;
        default:
            break;
    }
}

// An activation without a selected row is dropped here, as Edit would answer it with its message.
void PlaylistBrowserDialog::OnRowActivated() {
    if (list->SelectedRow() >= 0) {
        Edit(ID_EDIT_PLAYLIST);
    }
}

std::u16string PlaylistBrowserDialog::RowPath(int row) const {
    return list->Text(row, 1) + list->Text(row, 0);
}

void PlaylistBrowserDialog::Edit(int) {
    int row = list->SelectedRow();
    if (row < 0) {
        services.messages.Show(this, FromQString(tr("No Playlist Selected")), MessageKind::Plain);
        return;
    }
    // Only the path is kept; loading the playlist is left to whoever reads ChosenPath after the
    // run.
    chosenPath = RowPath(row);
    done(Accepted);
}

void PlaylistBrowserDialog::Delete(int) {
    int row = list->SelectedRow();
    if (row >= 0 && ConfirmAndDeletePlaylist(services, this, RowPath(row))) {
        list->DeleteRow(row);
    }
}

void PlaylistBrowserDialog::Rename(int) {
    int row = list->SelectedRow();
    if (row < 0) {
        return;
    }
    // The type with its dot, as long as the format table has it, is kept as stored.
    const std::u16string name = list->Text(row, 0);
    // No new name leaves the row as it was. Otherwise the row stays in its place, so the list is
    // not sorted again, and later commands build their path from the new name.
    if (auto newName = RenamePlaylistFile(services, this, list->Text(row, 1), name,
                                          PlaylistExtensionLength(name))) {
        list->SetText(row, 0, *newName);
    }
}

// Without a selection or when the launch fails, the dialog stays open. Edit is what sets
// chosenPath, so Launched tells the two accepted endings apart.
void PlaylistBrowserDialog::Launch(int) {
    int row = list->SelectedRow();
    if (row >= 0 && LaunchFile(services, this, RowPath(row), u"Open")) {
        launched = true;
        done(Accepted);
    }
}

void PlaylistBrowserDialog::Close(int) {
    reject();
}

// Without this override OK would report an accepted run with neither a path nor a launch. Edit and
// Launch therefore call done(Accepted), which does not pass through here.
void PlaylistBrowserDialog::accept() {
    reject();
}
