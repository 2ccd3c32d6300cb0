/*
 * Runs the podcast window. The constructor loads the saved folder, scans it into the shared state,
 * fills the rows and, for a quick launch, plays at once. Menu and button commands reach OnCommand,
 * which finds the handler in the route table. A row's number is also its index into state.list, so
 * rows and list are refilled together. The play handlers first save a resume record, then hand a
 * file to Play, which closes the window when the launch succeeds.
 */
#include "podcasts/podcast_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/playlist.h"
#include "headless/podcast_playback.h"
#include "headless/podcast_scan.h"
#include "headless/settings_store.h"
#include "platform/ui/dialog_controls.h"
#include "platform/ui/dialog_geometry.h"
#include "platform/ui/launch.h"
#include "platform/ui/menu_bar.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/services.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/window_geometry.h"
#include "podcasts/podcast_folder_dialog.h"
#include "podcasts/podcast_list_ctrl.h"
#include "resources/resource_ids.h"

// PlayAll serves two commands: ID_PLAY_ALL comes from the Tools menu, ID_PODCAST_PLAY_ALL from the
// list's tap-and-hold menu. A new command needs a route here as well as a menu item.
const PodcastDialog::CommandRoute PodcastDialog::commandRoutes[] = {
    {IDC_BROWSE, IDC_BROWSE, &PodcastDialog::Browse},
    {ID_PLAY_ALL, ID_PLAY_ALL, &PodcastDialog::PlayAll},
    {ID_CREATE_SHORTCUT, ID_CREATE_SHORTCUT, &PodcastDialog::CreateQuickLaunchShortcut},
    {ID_PODCAST_PLAY_SELECTED, ID_PODCAST_PLAY_SELECTED, &PodcastDialog::PlaySelected},
    {ID_PODCAST_PLAY_ALL, ID_PODCAST_PLAY_ALL, &PodcastDialog::PlayAll},
    {ID_PODCAST_PLAY_FROM, ID_PODCAST_PLAY_FROM, &PodcastDialog::PlayFrom},
    {IDCANCEL, IDCANCEL, &PodcastDialog::Close},
};

PodcastDialog::PodcastDialog(Services& services, PodcastState& state, bool quickLaunch,
                             QWidget* parent)
    : QDialog(parent),
      services(services),
      state(state),
      quickLaunch(quickLaunch),
      client(new QWidget(this)),
      folderEdit(new QLineEdit(client)),
      browseButton(new QPushButton(tr("Browse"), client)),
      list(new PodcastListCtrl(services.modal, client)),
      menuBar(new MenuBar(this)) {
    setObjectName(ControlName(u"dialog", IDD_PODCAST));
    setWindowTitle(tr("Podcast Manager"));
    // It fills the screen as the editor does; before the editor is on the screen (the quick
    // launch, when the folder could not be played) it stands at the screen's centre.
    if (parent && parent->window()->isVisible()) {
        setGeometry(parent->window()->geometry());
    } else {
        const ScreenMetrics screen = services.screen.Metrics(this);
        // A hidden parent still lends its size. Without a parent the size is worked out with the
        // estimated frame, since this window is not visible yet.
        QRect placed(QPoint(), parent ? parent->window()->size()
                                      : HandheldClientSize(screen, WindowFrame(*this)));
        placed.moveCenter(AvailableArea(screen).center());
        setGeometry(placed);
    }
    // The shortcut chooser takes its owner from the state; the destructor clears the pointer
    // again.
    state.ownerWindow = this;

    auto* folderLabel = MakeLabel(tr("Folder:"), *folderEdit, client);
    QRect labelStart = DialogUnitsToPixels(*this, QRect(2, 5, 24, 8));
    folderEdit->setObjectName(ControlName(u"edit", IDC_PODCAST_FOLDER));
    folderEdit->setReadOnly(true);
    browseButton->setObjectName(ControlName(u"button", IDC_BROWSE));
    // Qt would otherwise let Enter press this button from elsewhere in the dialog.
    browseButton->setAutoDefault(false);
    editStart = DialogUnitsToPixels(*this, QRect(26, 2, 69, 12));
    buttonStart = DialogUnitsToPixels(*this, QRect(97, 2, 39, 12));
    listStart = DialogUnitsToPixels(*this, QRect(2, 15, 134, 90));
    // A translated label or button may need more room than the English one: the edit box gives
    // it up.
    labelStart.setSize(labelStart.size().expandedTo(folderLabel->sizeHint()));
    folderLabel->setGeometry(labelStart);
    // setLeft keeps the right edge, so the box gets narrower and the gap to the button, which
    // LayOut computes from these rectangles, stays the same.
    editStart.setLeft(std::max(editStart.left(), labelStart.right() + 1));
    // The layout puts the button at the right edge: only its width counts.
    buttonStart.setWidth(std::max(buttonStart.width(), browseButton->sizeHint().width()));

    ScreenMetrics screen = services.screen.Metrics(this);
    list->setColumnWidth(0, ScaledWidth(screen, 115));
    list->setColumnWidth(1, ScaledWidth(screen, 100));
    menuBar->InsertMenuBar(IDR_PODCAST_MENU);
    menuBar->AddSoftKey(IDCANCEL, tr("Close"));
    connect(menuBar, &MenuBar::commandTriggered, this, &PodcastDialog::OnCommand);
    connect(browseButton, &QPushButton::clicked, this, [this] { OnCommand(IDC_BROWSE); });
    connect(list, &GestureListCtrl::menuCommand, this, &PodcastDialog::OnCommand);
    connect(list, &GestureListCtrl::rowActivated, this, [this] { PlaySelected(); });

    LoadPodcastFolder(services.registry, state.folder);
    if (!state.folder.empty()) {
        folderEdit->setText(ToQString(state.folder));
    }
    RefreshPodcastList();
    LayOut();
    // This comes last because it needs the scanned list and the playlist file that the refresh has
    // written. It can close the window, so the opener must ask Closed() after construction.
    if (quickLaunch) {
        RunQuickLaunch();
    }
}

PodcastDialog::~PodcastDialog() {
    // The pointer is cleared only while it still names this window, so another owner set in the
    // meantime is kept.
    if (state.ownerWindow == this) {
        state.ownerWindow = nullptr;
    }
}

void PodcastDialog::OnCommand(int command) {
    DispatchCommand(*this, commandRoutes, command);
}

// QDialog's accept and reject both end here, so closed is set for them too, and also when the
// constructor ends the dialog.
void PodcastDialog::done(int result) {
    closed = true;
    QDialog::done(result);
}

void PodcastDialog::RefreshPodcastList() {
    const std::u16string& folder = state.folder;
    if (folder.empty()) {
        return;
    }
    PodcastList& podcasts = state.list;
    // Rows and paths are emptied together, before the scan, so that no old row can point into the
    // new list.
    list->DeleteAllRows();
    podcasts.Clear();
    WaitCursor wait;
    // The times the scan read are the ones shown: each file's status is read once.
    std::vector<std::int64_t> times;
    ScanPodcastFolder(services.files, folder, podcasts, &times);
    // With no files the rows stay empty and no playlist is written; PlayAll checks the same list
    // and then does nothing.
    if (podcasts.paths.empty()) {
        return;
    }
    auto [recent, recentIndex] = LoadPodcastRecent(services.registry);
    int rows = static_cast<int>(podcasts.paths.size());
    int lastPlayed = -1;
    std::vector<std::vector<std::u16string>> texts;
    texts.reserve(podcasts.paths.size());
    for (int row = 0; row < rows; ++row) {
        const auto at = static_cast<std::size_t>(row);
        std::u16string name = FileNamePart(podcasts.paths[at]);
        // Index and full path must both agree. If new files have moved the last played one to
        // another row, nothing is selected.
        if (row == recentIndex && podcasts.folders[at] + name == recent) {
            lastPlayed = row;
        }
        texts.push_back({std::move(name), TimeText(services.clock, times[at])});
    }
    list->AppendRows(texts);
    if (lastPlayed >= 0) {
        list->setFocus();
        // The selection goes to the file after the last played one, but not past the end: of 5
        // rows, a record for row 2 selects row 3, and one for row 4 selects row 4 again.
        list->SelectRow(std::min(lastPlayed + 1, rows - 1));
    }
    WritePodcastPlaylist(services.files, folder, podcasts, u"podcast.asx", 0);
}

void PodcastDialog::Browse() {
    QString shown = folderEdit->text();
    // While no folder is chosen the picker starts at "\".
    std::u16string start = shown.isEmpty() ? std::u16string(u"\\") : FromQString(shown);
    PodcastFolderDialog picker(services, start, this);
    if (services.modal.RunDialog(picker) == Accepted && !picker.Folder().empty()) {
        folderEdit->setText(ToQString(picker.Folder()));
        // The state must change before the refresh, which reads the folder from there and not from
        // the edit box. A cancelled picker or an empty result leaves everything as it was.
        state.folder = picker.Folder();
        SavePodcastFolder(services.registry, state.folder);
        RefreshPodcastList();
    }
}

void PodcastDialog::PlayAll() {
    if (state.folder.empty() || state.list.paths.empty()) {
        return;
    }
    // An empty path with index -1 matches no row, so the next refresh selects nothing.
    SavePodcastRecent(services.registry, u"", -1);
    // The file is the one the last refresh wrote.
    Play(state.folder + u"podcast.asx", u"Open");
}

void PodcastDialog::PlayFrom() {
    if (state.folder.empty()) {
        return;
    }
    int row = list->SelectedRow();
    if (row < 0) {
        return;
    }
    // This list goes into a file of its own, so podcast.asx keeps what the refresh wrote for
    // PlayAll. The selected row is passed where the refresh passes 0.
    WritePodcastPlaylist(services.files, state.folder, state.list, u"temp.asx",
                         static_cast<std::size_t>(row));
    SavePodcastRecent(services.registry, u"", -1);
    Play(state.folder + u"temp.asx", u"");
}

void PodcastDialog::PlaySelected() {
    int row = list->SelectedRow();
    if (row < 0) {
        return;
    }
    std::u16string path = state.list.paths[static_cast<std::size_t>(row)];
    // Remembered before the launch, whatever its outcome.
    SavePodcastRecent(services.registry, path, row);
    Play(path, u"");
}

// When the launch fails, the window stays open and played keeps its value. The result code given
// to done carries no news: the opener asks Played() instead.
void PodcastDialog::Play(const std::u16string& path, std::u16string_view verb) {
    if (LaunchFile(services, this, path, verb, opening)) {
        played = true;
        done(Rejected);
    }
}

void PodcastDialog::CreateQuickLaunchShortcut() {
    if (state.folder.empty() || state.list.paths.empty()) {
        services.messages.Show(this,
                               FromQString(tr("This feature is available only when there are media "
                                              "files in the podcast folder.")),
                               MessageKind::Plain);
        return;
    }
    if (state.shortcutFolder.empty()) {
        state.shortcutFolder = ApplicationsFolder(services.files).value_or(u"\\");
    }
    std::u16string shortcut =
        ChooseShortcutFile(services.chooser, state.shortcutFolder, state.ownerWindow);
    // A result of four characters or fewer, an empty one included, counts as no choice.
    if (shortcut.size() <= 4) {
        return;
    }
    // A file already there is deleted before the new shortcut is made. The delete's result is not
    // looked at, because usually there may be nothing to delete.
    services.files.DeleteFile(shortcut);
    if (!services.shell.CreateShortcut(shortcut, QuickLaunchTarget(services.programPath))) {
        services.messages.Show(this, FromQString(tr("Failed to create shortcut.")),
                               MessageKind::Plain);
    }
}

void PodcastDialog::Close() {
    done(Rejected);
}

// There are three outcomes: without a folder or files the window closes with Played() false, after
// a successful launch it closes with Played() true, and after a failed one it stays open with
// Played() true.
void PodcastDialog::RunQuickLaunch() {
    if (!state.folder.empty() && !state.list.paths.empty()) {
        opening = true;
        PlayAll();
        opening = false;
        if (!played) {
            // Nothing could play the folder, as the message said: the window stays for the
            // user, and the program ends with it, as a quick launch does.
            played = true;
            return;
        }
    }
    done(Rejected);
}

// Stretches the controls from their starting rectangles to the present client size. For a client
// 240 wide, margin 4, button width 78, edit box at 52 and gap 4, the button starts at 240 - 4 - 78
// = 158, the edit box is 158 - 4 - 52 = 102 wide and the list 232.
void PodcastDialog::LayOut() {
    // resizeEvent compares against these metrics, so they must be renewed with each layout.
    screenAtLayout = services.screen.Metrics(this);
    PlaceClientAboveBar(*this, *client, *menuBar);
    int width = client->width();
    int height = client->height();
    int margin = listStart.x();
    list->setGeometry(margin, listStart.y(), width - 2 * margin,
                      height - editStart.y() - listStart.y());
    int buttonLeft = width - margin - buttonStart.width();
    browseButton->setGeometry(buttonLeft, buttonStart.y(), buttonStart.width(),
                              buttonStart.height());
    int gap = buttonStart.x() - (editStart.x() + editStart.width());
    folderEdit->setGeometry(editStart.x(), editStart.y(), buttonLeft - gap - editStart.x(),
                            editStart.height());
}

// Each resize puts the client above the menu bar again, but the controls inside it are laid out
// anew only if the screen has rotated since the last LayOut.
void PodcastDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    PlaceClientAboveBar(*this, *client, *menuBar);
    if (ScreenRotated(screenAtLayout, services.screen.Metrics(this))) {
        LayOut();
    }
}
