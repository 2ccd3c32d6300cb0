/*
 * Shows the Audio Manager playlists in a list and lets the user pick, rename or delete one. The
 * menu bar, the keys and the tap-and-hold menu all end in OnCommand, which finds the handler
 * through one routing table. Edit loads nothing itself: it stores the chosen name and ends the
 * dialog accepted, and the caller reads the name afterwards. Rename and delete change the file
 * first and touch the row only when that succeeded.
 */
#include "library/audio_manager_browser_dialog.h"

#include <QResizeEvent>
#include <QStyle>
#include <algorithm>
#include <vector>

#include "core/text.h"
#include "headless/audio_manager_playlists.h"
#include "library/browser_lists.h"
#include "library/browser_support.h"
#include "platform/ui/dialog_controls.h"
#include "platform/ui/menu_bar.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/services.h"
#include "platform/ui/wait_cursor.h"
#include "resources/resource_ids.h"

// Each route gives the first and last command ID it covers and the handler. The last one sends the
// whole range of tap-and-hold commands to ListMenu, which passes them on to the same handlers as
// the commands above it.
const AudioManagerBrowserDialog::CommandRoute AudioManagerBrowserDialog::commandRoutes[] = {
    {ID_EDIT_PLAYLIST, ID_EDIT_PLAYLIST, &AudioManagerBrowserDialog::Edit},
    {ID_DELETE_PLAYLIST, ID_DELETE_PLAYLIST, &AudioManagerBrowserDialog::Delete},
    {ID_RENAME_PLAYLIST, ID_RENAME_PLAYLIST, &AudioManagerBrowserDialog::Rename},
    {IDCANCEL, IDCANCEL, &AudioManagerBrowserDialog::Close},
    {ID_AUDIO_MANAGER_MENU_FIRST, ID_AUDIO_MANAGER_MENU_LAST, &AudioManagerBrowserDialog::ListMenu},
};

AudioManagerBrowserDialog::AudioManagerBrowserDialog(Services& services, QWidget* parent)
    : QDialog(parent),
      services(services),
      list(new AudioManagerListCtrl(services.modal, this)),
      menuBar(new MenuBar(this)) {
    setObjectName(ControlName(u"dialog", IDD_AUDIO_MANAGER_BROWSER));
    setWindowTitle(tr("HTC Playlist"));
    if (parent) {
        setGeometry(parent->window()->geometry());
    }
    WaitCursor wait;
    folder = AudioManagerWindowFolder(services.files);
    menuBar->InsertMenuBar(IDR_AUDIO_MANAGER_MENU);
    menuBar->AddSoftKey(IDCANCEL, tr("Close"));
    connect(menuBar, &MenuBar::commandTriggered, this, &AudioManagerBrowserDialog::OnCommand);
    connect(list, &GestureListCtrl::menuCommand, this, &AudioManagerBrowserDialog::OnCommand);
    connect(list, &GestureListCtrl::rowActivated, this, &AudioManagerBrowserDialog::OnRowActivated);
    AddBrowserKeys(*this, [this](int command) { OnCommand(command); });

    std::vector<std::u16string> names = AudioManagerPlaylistNames(services.files, folder);
    std::sort(names.begin(), names.end(), NaturalLess);
    for (const std::u16string& name : names) {
        list->InsertRow(list->RowCount(), {name});
    }
    PlaceListAboveBar(*this, *list, *menuBar);
    // This has to follow PlaceListAboveBar, which activates the window's layout: the column width
    // is computed from the width the list has by then.
    Layout();
}

void AudioManagerBrowserDialog::OnCommand(int command) {
    DispatchCommand(*this, commandRoutes, command);
}

void AudioManagerBrowserDialog::ListMenu(int command) {
    switch (command) {
        case ID_AUDIO_MANAGER_MENU_EDIT:
            Edit(command);
            break;
        case ID_AUDIO_MANAGER_MENU_RENAME:
            Rename(command);
            break;
        case ID_AUDIO_MANAGER_MENU_DELETE:
            Delete(command);
            break;
        default:
            break;
    }
}

void AudioManagerBrowserDialog::OnRowActivated() {
    // Edit shows a message when nothing is selected; testing here keeps an activation without a
    // selection silent.
    if (list->SelectedRow() >= 0) {
        Edit(ID_EDIT_PLAYLIST);
    }
}

void AudioManagerBrowserDialog::Edit(int) {
    int row = list->SelectedRow();
    if (row < 0) {
        services.messages.Show(this, FromQString(tr("No Playlist Selected")), MessageKind::Plain);
        return;
    }
    chosenName = list->Text(row, 0);
    // done is called directly because accept is overridden to reject, so going through accept
    // would lose the choice.
    done(Accepted);
}

void AudioManagerBrowserDialog::Delete(int) {
    int row = list->SelectedRow();
    // The row is tested first, so no question appears without a selection. The name is appended to
    // folder as it stands, with no separator added. A refusal or a failed move leaves the row in
    // place.
    if (row >= 0 && ConfirmAndDeletePlaylist(services, this, folder + list->Text(row, 0))) {
        list->DeleteRow(row);
    }
}

void AudioManagerBrowserDialog::Rename(int) {
    int row = list->SelectedRow();
    if (row < 0) {
        return;
    }
    // The names have no extension; a new name with a dot is allowed and drops out of the list
    // at the next opening.
    if (auto newName = RenamePlaylistFile(services, this, folder, list->Text(row, 0), 0)) {
        // Only the text of this row changes. The list is not sorted again, so a renamed playlist
        // keeps its place until the dialog is next opened.
        list->SetText(row, 0, *newName);
    }
}

void AudioManagerBrowserDialog::Close(int) {
    reject();
}

void AudioManagerBrowserDialog::accept() {
    reject();
}

// The layout sizes the list; its one column fills the list but for a vertical scroll bar.
void AudioManagerBrowserDialog::Layout() {
    // The metrics are remembered so that resizeEvent can tell a rotated screen from other size
    // changes, which do not recompute the column.
    screenAtLayout = services.screen.Metrics(this);
    int scrollBarWidth = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    list->setColumnWidth(0, list->contentsRect().width() - scrollBarWidth);
}

void AudioManagerBrowserDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (ScreenRotated(screenAtLayout, services.screen.Metrics(this))) {
        Layout();
    }
}
