#include "editor/editor_dialog.h"

#include <QAction>
#include <QFile>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "core/file_chooser.h"
#include "core/playlist_file.h"
#include "core/playlist_formats.h"
#include "core/text.h"
#include "editor/add_url_dialog.h"
#include "editor/cleanup_tools.h"
#include "editor/editor_companions.h"
#include "editor/entry_list_ctrl.h"
#include "editor/entry_row_delegate.h"
#include "editor/entry_rules.h"
#include "headless/recent_playlists.h"
#include "headless/settings_store.h"
#include "platform/ui/dialog_controls.h"
#include "platform/ui/launch.h"
#include "platform/ui/menu_bar.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/services.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/window_geometry.h"
#include "resources/images.h"
#include "resources/menus.h"
#include "resources/resource_ids.h"
#include "settings/about_box.h"
#include "settings/file_association.h"

// Every command of the window, first match wins; numbers no route covers are ignored.
const EditorDialog::CommandRoute EditorDialog::commandRoutes[] = {
    {ID_NEW_PLAYLIST, ID_NEW_PLAYLIST, &EditorDialog::OnNewPlaylist},
    {ID_OPEN_PLAYLIST, ID_OPEN_PLAYLIST, &EditorDialog::OnOpenPlaylist},
    {ID_SEARCH_PLAYLISTS, ID_SEARCH_PLAYLISTS, &EditorDialog::OnSearchPlaylists},
    {ID_RECENT_FIRST, ID_RECENT_LAST, &EditorDialog::OnRecentPlaylist},
    {ID_SAVE_PLAYLIST, ID_SAVE_PLAYLIST, &EditorDialog::OnSavePlaylist},
    {ID_SAVE_AS, ID_SAVE_AS, &EditorDialog::OnSavePlaylistAs},
    {ID_AUDIO_MANAGER_SEARCH, ID_AUDIO_MANAGER_SEARCH, &EditorDialog::OnAudioManagerSearch},
    {ID_AUDIO_MANAGER_SAVE, ID_AUDIO_MANAGER_SAVE, &EditorDialog::OnAudioManagerSave},
    {IDCANCEL, IDCANCEL, &EditorDialog::OnExit},
    {ID_ADD_FOLDER, ID_ADD_FOLDER, &EditorDialog::OnAddFolder},
    {ID_ADD_FILE, ID_ADD_FILE, &EditorDialog::OnAddFile},
    {ID_ADD_URL, ID_ADD_URL, &EditorDialog::OnAddUrl},
    {ID_SORT, ID_SORT, &EditorDialog::OnSort},
    {ID_CLEAR_MISSING, ID_CLEAR_MISSING, &EditorDialog::OnClearMissing},
    {ID_CLEAR_DUPLICATES, ID_CLEAR_DUPLICATES, &EditorDialog::OnClearDuplicates},
    {ID_UPDATE_CARD_PATH, ID_UPDATE_CARD_PATH, &EditorDialog::OnUpdateCardPath},
    {ID_SHOW_TOOLBAR, ID_USE_SOFTKEYS, &EditorDialog::OnMode},
    {ID_ASSOCIATE_ASX, ID_ASSOCIATE_ASX, &EditorDialog::OnFileAssociation},
    {ID_ASSOCIATE_M3U, ID_ASSOCIATE_PLS, &EditorDialog::OnFileAssociation},
    {ID_ASSOCIATE_MORE_FIRST, ID_ASSOCIATE_MORE_LAST, &EditorDialog::OnFileAssociation},
    {ID_PODCAST, ID_PODCAST, &EditorDialog::OnPodcast},
    {ID_ABOUT, ID_ABOUT, &EditorDialog::OnAbout},
    {ID_REMOVE, ID_REMOVE, &EditorDialog::OnRemove},
    {ID_MOVE_UP, ID_MOVE_UP, &EditorDialog::OnMoveUp},
    {ID_MOVE_DOWN, ID_MOVE_DOWN, &EditorDialog::OnMoveDown},
    {ID_LIST_ADD_FILE, ID_LIST_ADD_FILE, &EditorDialog::OnAddFile},
    {ID_LIST_ADD_FOLDER, ID_LIST_ADD_FOLDER, &EditorDialog::OnAddFolder},
    {ID_LIST_ADD_URL, ID_LIST_ADD_URL, &EditorDialog::OnAddUrl},
    {ID_LIST_REMOVE, ID_LIST_REMOVE, &EditorDialog::OnRemove},
    {ID_LIST_MOVE_UP, ID_LIST_MOVE_UP, &EditorDialog::OnMoveUp},
    {ID_LIST_MOVE_DOWN, ID_LIST_MOVE_DOWN, &EditorDialog::OnMoveDown},
    {ID_LIST_MOVE_TOP, ID_LIST_MOVE_TOP, &EditorDialog::OnMoveToTop},
    {ID_LIST_MOVE_BOTTOM, ID_LIST_MOVE_BOTTOM, &EditorDialog::OnMoveToBottom},
};

namespace {

// Desktop keys for the commands people reach for most.
// listCommand: the tap-and-hold item that runs the same command and shows the same keys.
struct ShortcutRoute {
    QKeyCombination keys;
    int command;
    int listCommand;
};
const ShortcutRoute shortcutRoutes[] = {
    {Qt::CTRL | Qt::Key_N, ID_NEW_PLAYLIST, 0},
    {Qt::CTRL | Qt::Key_O, ID_OPEN_PLAYLIST, 0},
    {Qt::CTRL | Qt::Key_S, ID_SAVE_PLAYLIST, 0},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_S, ID_SAVE_AS, 0},
    {QKeyCombination(Qt::Key_Delete), ID_REMOVE, ID_LIST_REMOVE},
    {Qt::ALT | Qt::Key_Up, ID_MOVE_UP, ID_LIST_MOVE_UP},
    {Qt::ALT | Qt::Key_Down, ID_MOVE_DOWN, ID_LIST_MOVE_DOWN},
    {QKeyCombination(Qt::Key_Insert), ID_ADD_FILE, ID_LIST_ADD_FILE},
};

// The keys as the menus show them, by menu command and by tap-and-hold item.
std::vector<MenuShortcut> MenuShortcuts(bool listItems) {
    std::vector<MenuShortcut> shortcuts;
    for (const ShortcutRoute& route : shortcutRoutes) {
        const int command = listItems ? route.listCommand : route.command;
        if (command != 0) {
            shortcuts.push_back({command, QKeySequence(route.keys)});
        }
    }
    return shortcuts;
}

// A menu text shows "&" literally rather than as a mnemonic.
QString MenuText(std::u16string_view text) {
    return ToQString(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}

}  // namespace

EditorDialog::EditorDialog(Services& services, SharedState& state, EditorCompanions& companions,
                           QWidget* parent)
    : QDialog(parent),
      svc(services),
      shared(state),
      companions(companions),
      list(new EntryListCtrl(services.modal, this)),
      menuBar(new MenuBar(this)),
      screenAtLayout(services.screen.Metrics(this)) {
    setObjectName(ControlName(u"dialog", IDD_EDITOR));
    setWindowTitle(QStringLiteral("Tunewright"));
    setSizeGripEnabled(true);
    resize(HandheldClientSize(services.screen.Metrics(this), WindowFrame(*this)));

    list->setItemDelegate(new EntryRowDelegate(svc.files, LocationColumn, list));
    list->setUniformRowHeights(true);
    list->setAlternatingRowColors(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(list, 1);
    layout->addWidget(menuBar);

    connect(menuBar, &MenuBar::commandTriggered, this, &EditorDialog::OnCommand);
    connect(list, &GestureListCtrl::menuCommand, this, &EditorDialog::OnCommand);
    connect(list, &GestureListCtrl::rowActivated, this, &EditorDialog::OnRowActivated);
    connect(list, &EntryListCtrl::rowsMoved, this, [this] { SetModified(true); });
    connect(list, &EntryListCtrl::filesDropped, this, [this](const QStringList& hostPaths) {
        OnFilesDropped(hostPaths);
        discardAgreed = false;  // a drop is one command: its No ends with it
    });
    InstallShortcuts();
    list->SetMenuShortcuts(MenuShortcuts(true));
}

EditorDialog::~EditorDialog() = default;

void EditorDialog::SetStartMode(StartMode mode, std::u16string path) {
    startMode = mode;
    commandLinePath = std::move(path);
}

bool EditorDialog::StartUp() {
    setWindowIcon(AppIcon());
    if (startMode == StartPodcastQuickLaunch) {
        if (companions.RunPodcastQuickLaunch(*this)) {
            startingUp = false;
            CloseEditor(QDialog::Rejected);
            return false;
        }
        // The message needs a window to stand over; the window closes once it is answered.
        ShowMessage(u"No media files found in podcast folder.", MessageKind::Plain);
        closeAfterStartMessages = true;
        startingUp = false;
        return true;
    }
    shared.ownerWindow = static_cast<const QWidget*>(this);
    // The platform reports 5.2 build 21139, so the window-move step for later builds never runs.

    list->setHeaderLabels({QStringLiteral("Filename"), QStringLiteral("Location")});
    const ScreenMetrics screen = svc.screen.Metrics(this);
    list->setColumnWidth(FilenameColumn, ScaledWidth(screen, 95));
    list->setColumnWidth(LocationColumn, ScaledWidth(screen, 130));
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    LayoutEditor();

    if (!svc.files.Exists(shared.audioManagerFolder)) {
        shared.audioManagerFolder = AudioManagerFolderFallback;
    }
    RebuildMenuBar(false);
    if (startMode == StartOpenPlaylist) {
        OpenPlaylistInEditor(commandLinePath);
    }
    SetModified(false);
    startingUp = false;
    return true;
}

void EditorDialog::ShowMessage(std::u16string_view text, MessageKind kind) {
    if (startingUp) {
        startMessages.push_back({std::u16string(text), kind});
        return;
    }
    svc.messages.Show(this, text, kind);
}

void EditorDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Once the window manager has framed the window, the frame is known and must fit too.
    QMetaObject::invokeMethod(
        this, [this] { FitIntoScreen(*this, svc.screen.Metrics(this)); }, Qt::QueuedConnection);
    if (!startMessages.empty() || closeAfterStartMessages) {
        // Queued, so that the window is on the screen before a message is placed over it.
        QMetaObject::invokeMethod(this, &EditorDialog::ShowStartMessages, Qt::QueuedConnection);
    }
}

void EditorDialog::ShowStartMessages() {
    for (const PendingMessage& message : std::exchange(startMessages, {})) {
        svc.messages.Show(this, message.text, message.kind);
    }
    if (std::exchange(closeAfterStartMessages, false)) {
        CloseEditor(QDialog::Rejected);
    }
}

// ---- Rows

int EditorDialog::RowCount() const {
    return list->RowCount();
}

std::u16string EditorDialog::RowLocation(int row) const {
    return list->Text(row, LocationColumn);
}

bool EditorDialog::AddEntryRow(std::u16string_view entry, bool atTop) {
    const auto name = EntryDisplayName(entry);
    if (!name) {
        return false;
    }
    const int row = atTop ? 0 : list->RowCount();
    list->InsertRow(row, {*name, std::u16string(entry)});
    // Selecting or scrolling makes the view lay out every row, so a run of additions selects
    // and shows only its last row, once, when the run is over.
    addedRow = QPersistentModelIndex(list->model()->index(row, FilenameColumn));
    addedAtTop = atTop;
    if (!addedRowPending) {
        addedRowPending = true;
        markBeforeAdding = QPersistentModelIndex(list->currentIndex());
        QMetaObject::invokeMethod(this, &EditorDialog::ShowAddedRow, Qt::QueuedConnection);
    }
    return true;
}

bool EditorDialog::IsDuplicateEntry(std::u16string_view entry, int n) const {
    for (int row = 0; row < n; ++row) {
        if (EqualsIgnoreCase(entry, list->Text(row, LocationColumn))) {
            return true;
        }
    }
    return false;
}

void EditorDialog::DeleteAllRows() {
    list->DeleteAllRows();
}

void EditorDialog::SyncPlaylistFromList() {
    auto& entries = shared.playlist.entries;
    entries.clear();
    const int rows = list->RowCount();
    entries.reserve(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        entries.push_back(list->Text(row, LocationColumn));
    }
}

void EditorDialog::ShowAddedRow() {
    if (!addedRowPending) {
        return;
    }
    addedRowPending = false;
    // Nothing to show when the row went again, or when a selection made since wins.
    if (!addedRow.isValid() || markBeforeAdding != list->currentIndex()) {
        return;
    }
    list->setFocus();
    list->SelectRow(addedRow.row());
    if (addedAtTop) {
        list->MakeRowVisible(0);
    } else {
        list->scrollToBottom();
    }
    addedRow = QPersistentModelIndex();
}

// ---- Save question, layout, closing

bool EditorDialog::AskToSave() {
    if (list->RowCount() == 0 || !modified || discardAgreed) {
        return true;
    }
    switch (
        svc.messages.Show(this, u"Do you wish to save the playlist?", MessageKind::SaveQuestion)) {
        case IDYES:
            return SavePlaylist();
        case IDNO:
            discardAgreed = true;
            return true;
        default:
            return false;
    }
}

void EditorDialog::SetModified(bool value) {
    modified = value;
    UpdateCaption();
}

void EditorDialog::UpdateCaption() {
    const std::u16string& path = shared.playlist.path;
    QString caption = path.empty()
                          ? QStringLiteral("Tunewright")
                          : ToQString(FileNamePart(path)) + QStringLiteral(" \u2013 Tunewright");
    if (modified) {
        caption.prepend(QLatin1Char('*'));
    }
    setWindowTitle(caption);
}

void EditorDialog::LayoutEditor() {
    ShowAddedRow();
    screenAtLayout = svc.screen.Metrics(this);
    // The layout keeps the list over the whole client area above the menu bar.
    const int mark = list->SelectionMark();
    if (mark >= 0) {
        list->MakeRowVisible(mark);
    }
}

void EditorDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (ScreenRotated(screenAtLayout, svc.screen.Metrics(this))) {
        LayoutEditor();
    }
}

void EditorDialog::keyPressEvent(QKeyEvent* event) {
    // The main window is left through "Exit" or the window's close button, not a stray Escape.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void EditorDialog::CloseEditor(int result) {
    done(result);
}

void EditorDialog::done(int result) {
    if (!closing) {
        closing = true;
        if (!AskToSave()) {
            closing = false;  // cancelled: the window stays open
            return;
        }
        if (startMode != StartPodcastQuickLaunch) {
            SaveRecentPlaylists(svc.registry, shared.recentPlaylists);
        }
        commandLinePath.clear();
    }
    QDialog::done(result);
}

void EditorDialog::OnCommand(int command) {
    ShowAddedRow();  // commands act on the selection the user sees
    discardAgreed = false;
    DispatchCommand(*this, commandRoutes, command);
    discardAgreed = false;
}

void EditorDialog::InstallShortcuts() {
    for (const ShortcutRoute& route : shortcutRoutes) {
        auto* shortcut = new QShortcut(QKeySequence(route.keys), this);
        const int command = route.command;
        connect(shortcut, &QShortcut::activated, this, [this, command] { OnCommand(command); });
    }
}

// ---- Menu bar

QMenu* EditorDialog::FilePopup() const {
    return menuBar->ButtonMenu(0);
}

QMenu* EditorDialog::RecentMenu() const {
    QAction* recent = ActionFor(FilePopup(), ID_SUBMENU_RECENT);
    return recent ? recent->menu() : nullptr;
}

void EditorDialog::SetRecentEnabled(bool enabled) {
    if (QAction* recent = ActionFor(FilePopup(), ID_SUBMENU_RECENT)) {
        recent->setEnabled(enabled);
    }
}

void EditorDialog::RebuildMenuBar(bool rebuild) {
    if (rebuild) {
        menuBar->Clear();
    }
    menuBar->InsertMenuBar(IDR_EDITOR_MENU);

    QAction* modeAction = ActionFor(menuBar->ButtonMenu(1), ID_SUBMENU_MODE);
    if (svc.version.major <= 4) {
        if (modeAction) {
            modeAction->setEnabled(false);
        }
        toolbarMode = true;
    } else {
        toolbarMode = !LoadSoftkeyMode(svc.registry);
    }
    // The Mode popup is a radio group: checking one item moves the mark.
    if (QAction* mark = ActionFor(modeAction ? modeAction->menu() : nullptr,
                                  toolbarMode ? ID_SHOW_TOOLBAR : ID_USE_SOFTKEYS)) {
        mark->setChecked(true);
    }

    if (toolbarMode) {
        AddToolbar();
    }
    if (!svc.files.Exists(shared.audioManagerFolder)) {
        // The submenu goes with the separator below it.
        QMenu* file = FilePopup();
        if (QAction* audioManager = ActionFor(file, ID_SUBMENU_AUDIO_MANAGER)) {
            const QList<QAction*> items = file->actions();
            const qsizetype at = items.indexOf(audioManager);
            file->removeAction(audioManager);
            if (at + 1 < items.size() && items[at + 1]->isSeparator()) {
                file->removeAction(items[at + 1]);
            }
        }
    }
    BuildRecentMenu();
    for (int index : {0, 1}) {
        if (QMenu* popup = menuBar->ButtonMenu(index)) {
            ShowShortcuts(*popup, MenuShortcuts(false));
        }
    }
}

void EditorDialog::AddToolbar() {
    const int imageSet = ToolbarImageSet(svc.screen.Metrics(this));
    for (int command : {ID_ADD_FILE, ID_ADD_FOLDER, ID_REMOVE, 0, ID_MOVE_UP, ID_MOVE_DOWN}) {
        if (command == 0) {
            menuBar->AddToolbarSeparator();
        } else {
            menuBar->AddToolbarButton(command, ToolbarIcon(imageSet, command),
                                      ToQString(ResourceString(command)));
        }
    }
}

void EditorDialog::OnMode(int command) {
    const bool softkeys = command == ID_USE_SOFTKEYS;
    if (toolbarMode != softkeys) {
        return;  // already in that mode
    }
    SaveSoftkeyMode(svc.registry, softkeys);
    SaveRecentPlaylists(svc.registry, shared.recentPlaylists);
    RebuildMenuBar(true);
}

// ---- Recent playlists

void EditorDialog::BuildRecentMenu() {
    SetRecentEnabled(true);
    if (QMenu* recent = RecentMenu()) {
        if (QAction* placeholder = ActionFor(recent, ID_RECENT_PLACEHOLDER)) {
            recent->removeAction(placeholder);
            delete placeholder;
        }
    }
    LoadRecentPlaylists(svc.registry, shared.recentPlaylists);
    shared.recentPlaylists = KeptRecentPlaylists(shared.recentPlaylists, svc.files);

    FillRecentMenu();
    QMenu* recent = RecentMenu();
    if (recent == nullptr || recent->actions().isEmpty()) {
        SetRecentEnabled(false);
    }
}

void EditorDialog::AddRecentPlaylist(const std::u16string& path) {
    auto& recentList = shared.recentPlaylists;
    if (recentList[0].empty()) {
        SetRecentEnabled(true);
    }
    AddToRecentPlaylists(recentList, path, svc.files);
    FillRecentMenu();
    if (recentList[0].empty()) {
        SetRecentEnabled(false);  // only an empty path drops the last entry
    }
}

void EditorDialog::FillRecentMenu() {
    QMenu* recent = RecentMenu();
    if (recent == nullptr) {
        return;
    }
    for (QAction* item : recent->actions()) {
        recent->removeAction(item);
        delete item;
    }
    for (std::size_t slot : ShownRecentSlots(shared.recentPlaylists, svc.files)) {
        QAction* item = recent->addAction(MenuText(FileNamePart(shared.recentPlaylists[slot])));
        item->setData(ID_RECENT_FIRST + static_cast<int>(slot));
    }
}

void EditorDialog::OnRecentPlaylist(int command) {
    const int slot = command - ID_RECENT_FIRST;
    if (slot > 4) {
        return;
    }
    const std::u16string path = shared.recentPlaylists[static_cast<std::size_t>(slot)];
    if (!svc.files.Exists(path)) {
        // Nothing would replace the list, so there is nothing to ask about.
        ShowMessage(u"The playlist could not be opened.", MessageKind::Plain);
        AddRecentPlaylist({});
        return;
    }
    if (AskToSave()) {
        OpenPlaylistInEditor(path);
    }
}

// ---- Document commands

void EditorDialog::OnNewPlaylist(int) {
    if (!AskToSave()) {
        return;
    }
    {
        WaitCursor wait;
        DeleteAllRows();
    }
    shared.playlist.path.clear();
    shared.playlist.title.clear();
    SetModified(false);
}

void EditorDialog::OnOpenPlaylist(int) {
    if (!AskToSave()) {
        return;
    }
    const std::u16string path = ChooseOpenPlaylist(svc.chooser, shared.chooser, shared.ownerWindow);
    if (!path.empty()) {
        OpenPlaylistInEditor(path);
    }
}

void EditorDialog::OnSearchPlaylists(int) {
    if (!AskToSave()) {
        return;
    }
    const PlaylistBrowserOutcome outcome = companions.RunPlaylistBrowser(*this);
    if (outcome.launched) {
        CloseEditor(QDialog::Accepted);
    } else if (outcome.accepted && !outcome.chosenPath.empty()) {
        OpenPlaylistInEditor(outcome.chosenPath);
    }
}

bool EditorDialog::OpenPlaylistInEditor(const std::u16string& path) {
    // An ASX text without entries leaves the buffer alone, so the load starts from an empty one:
    // the rows must not show the previous playlist under the new name.
    std::vector<PlaylistEntry> entries;
    LoadOutcome loaded;
    {
        WaitCursor wait;
        loaded = LoadPlaylistFile(svc.files, path, entries);
    }
    if (!loaded) {
        // At start-up the path came from outside, so the message names it.
        std::u16string message = u"The playlist could not be opened.";
        if (startingUp) {
            message += u"\n\n" + path;
        }
        ShowMessage(message, MessageKind::Plain);
        AddRecentPlaylist({});  // a recent playlist that has gone leaves the submenu
        return false;
    }
    shared.playlist.path = path;
    SeedFromOpenedPlaylist(path, shared.chooser, shared.playlist.title);
    shared.playlist.entries = std::move(entries);

    // What the reader could not take counts with what the rows cannot show.
    auto dropped = static_cast<int>(loaded.leftOut);
    {
        WaitCursor wait;
        DeleteAllRows();
        for (const auto& entry : shared.playlist.entries) {
            if (!AddEntryRow(entry, false)) {
                ++dropped;
            }
        }
    }
    SetModified(false);
    AddRecentPlaylist(path);

    // The next save writes the rows only, so say what it would leave out.
    if (dropped == 1) {
        ShowMessage(
            u"1 entry of this playlist could not be shown and will be left out when it "
            u"is saved.",
            MessageKind::Information);
    } else if (dropped > 1) {
        ShowMessage(DecimalText(dropped) +
                        u" entries of this playlist could not be shown and will be left out "
                        u"when they are saved.",
                    MessageKind::Information);
    }
    return true;
}

bool EditorDialog::AcceptsCharactersLost(const std::u16string& path) {
    const PlaylistFormat* format = PlaylistFormatOf(path);
    const std::size_t lost = format ? EntriesNotHeld(*format, shared.playlist.entries) : 0;
    return lost == 0 || svc.messages.Show(this,
                                          EntriesNotHeldText(lost) + u" Save anyway?\n\n" +
                                              std::u16string(TypesThatKeepEveryCharacter),
                                          MessageKind::Question) == IDYES;
}

bool EditorDialog::WritePlaylist(const std::u16string& path) {
    if (!AcceptsCharactersLost(path)) {
        return false;
    }
    SaveOutcome outcome;
    {
        WaitCursor wait;
        outcome = SavePlaylistFile(svc.files, path, shared.playlist.entries);
    }
    if (outcome != SaveOutcome::Written) {
        svc.messages.Show(this, u"The playlist could not be saved.", MessageKind::Plain);
        return false;
    }
    SetModified(false);
    return true;
}

bool EditorDialog::SavePlaylist() {
    SyncPlaylistFromList();
    if (list->RowCount() == 0) {
        return false;
    }
    if (shared.playlist.path.empty()) {
        return SavePlaylistAs();
    }
    return WritePlaylist(shared.playlist.path);
}

bool EditorDialog::SavePlaylistAs() {
    SyncPlaylistFromList();
    if (list->RowCount() == 0) {
        return false;
    }
    const std::u16string path = ChooseSavePlaylist(svc.chooser, shared.chooser, shared.ownerWindow);
    if (path.empty() || !WritePlaylist(path)) {
        return false;
    }
    shared.playlist.path = path;
    UpdateCaption();
    AddRecentPlaylist(path);
    return true;
}

void EditorDialog::OnSavePlaylist(int) {
    SavePlaylist();
}

void EditorDialog::OnSavePlaylistAs(int) {
    SavePlaylistAs();
}

void EditorDialog::OnAudioManagerSearch(int) {
    companions.SearchAudioManagerPlaylists(*this);
}

void EditorDialog::OnAudioManagerSave(int) {
    companions.SaveAudioManagerPlaylist(*this);
}

void EditorDialog::OnExit(int) {
    CloseEditor(QDialog::Rejected);
}

// ---- Entry editing

void EditorDialog::OnAddFolder(int) {
    companions.ImportMediaFolder(*this);
}

void EditorDialog::OnAddFile(int) {
    ChooserMemory& memory = shared.chooser;
    if (!IsChosenFolder(memory.mediaFolder) && list->RowCount() >= 1) {
        const std::u16string last = RowLocation(list->RowCount() - 1);
        const auto slash = last.rfind(u'\\');
        if (slash != std::u16string::npos && slash >= 1) {
            memory.mediaFolder = last.substr(0, slash + 1);
        }
        memory.mediaType = TypeSuffix(last);
    }
    const std::u16string path = ChooseMediaFile(svc.chooser, memory, shared.ownerWindow);
    if (!path.empty()) {
        AddOneFile(path);
    }
}

void EditorDialog::AddOneFile(const std::u16string& path) {
    if (IsDuplicateEntry(path, list->RowCount())) {
        svc.messages.Show(this, u"Duplicate is not allowed.", MessageKind::Plain);
        return;
    }
    if (AddEntryRow(path, false)) {
        SetModified(true);
    }
}

void EditorDialog::OnFilesDropped(const QStringList& hostPaths) {
    struct Dropped {
        std::optional<std::u16string> path;  // nullopt: not on the device
        bool folder = false;
    };
    std::vector<Dropped> dropped;
    for (const QString& hostPath : hostPaths) {
        Dropped item{svc.files.DevicePathOf(QFile::encodeName(hostPath).toStdString())};
        if (item.path) {
            const auto attributes = svc.files.Attributes(*item.path);
            item.folder = attributes && (*attributes & FileAttributeDirectory) != 0;
        }
        dropped.push_back(std::move(item));
    }
    // One file is taken as Open or Add File takes it, with their questions and messages.
    if (dropped.size() == 1 && !dropped[0].folder) {
        const auto& path = dropped[0].path;
        if (!path) {
            ShowMessage(u"This file is not on the device.", MessageKind::Plain);
        } else if (IsPlaylistPath(*path)) {
            if (AskToSave()) {
                OpenPlaylistInEditor(*path);
            }
        } else {
            AddOneFile(*path);
        }
        return;
    }
    WaitCursor wait;
    int refused = 0;
    for (const Dropped& item : dropped) {
        if (item.path && item.folder) {
            companions.AddDroppedFolder(*this, *item.path + u'\\');
        } else if (!item.path || !AddDroppedFile(*item.path)) {
            ++refused;
        }
    }
    if (refused == 1) {
        ShowMessage(
            u"1 dropped file was not added: it is not on the device, not a media file "
            u"or already in the list.",
            MessageKind::Plain);
    } else if (refused > 1) {
        ShowMessage(DecimalText(refused) +
                        u" dropped files were not added: they are not on the device, not media "
                        u"files or already in the list.",
                    MessageKind::Plain);
    }
}

bool EditorDialog::AddDroppedFile(const std::u16string& path) {
    // A playlist among other files is not an entry to add.
    if (IsPlaylistPath(path) || IsDuplicateEntry(path, list->RowCount()) ||
        !AddEntryRow(path, false)) {
        return false;
    }
    SetModified(true);
    return true;
}

void EditorDialog::OnAddUrl(int) {
    AddUrlDialog dialog(svc.messages, this);
    if (svc.modal.RunDialog(dialog) != QDialog::Accepted) {
        return;
    }
    const std::u16string& url = dialog.Url();
    if (IsDuplicateEntry(url, list->RowCount())) {
        svc.messages.Show(this, u"Duplicate file is not allowed.", MessageKind::Plain);
        return;
    }
    if (AddEntryRow(url, false)) {
        SetModified(true);
    }
}

void EditorDialog::OnRemove(int) {
    int row = list->SelectedRow();
    if (row < 0) {
        return;
    }
    list->DeleteRow(row);
    if (row >= list->RowCount()) {
        --row;
    }
    if (row >= 0) {
        list->SelectRow(row);
        list->MakeRowVisible(row);
    }
    SetModified(true);
}

void EditorDialog::OnMoveUp(int) {
    if (const int row = list->SelectedRow(); row >= 0) {
        MoveSelectedRow(row, -1);
    }
}

void EditorDialog::OnMoveDown(int) {
    if (const int row = list->SelectedRow(); row >= 0 && row < list->RowCount() - 1) {
        MoveSelectedRow(row, +1);
    }
}

void EditorDialog::MoveSelectedRow(int row, int direction) {
    const int upper = direction > 0 ? row : row - 1;
    if (upper < 0) {
        return;
    }
    list->setUpdatesEnabled(false);
    // The lower row's copy goes in above the upper one, then the lower row goes.
    list->InsertRow(upper,
                    {list->Text(upper + 1, FilenameColumn), list->Text(upper + 1, LocationColumn)});
    list->DeleteRow(upper + 2);
    list->setFocus();
    list->SelectRow(row + direction);
    list->MakeRowVisible(row + direction);
    list->setUpdatesEnabled(true);
    SetModified(true);
}

void EditorDialog::OnMoveToTop(int) {
    MoveSelectedRowTo(0);
}

void EditorDialog::OnMoveToBottom(int) {
    MoveSelectedRowTo(list->RowCount() - 1);
}

void EditorDialog::MoveSelectedRowTo(int target) {
    const int row = list->SelectedRow();
    if (row < 0) {
        return;
    }
    const std::vector<std::u16string> texts{list->Text(row, FilenameColumn),
                                            list->Text(row, LocationColumn)};
    list->DeleteRow(row);
    list->InsertRow(target, texts);
    list->SelectRow(target);
    list->MakeRowVisible(target);
    SetModified(true);
}

void EditorDialog::OnSort(int) {
    {
        WaitCursor wait;
        list->SortRowsByColumn(FilenameColumn, true, 0, -1);
    }
    if (const int row = list->SelectedRow(); row >= 0) {
        list->MakeRowVisible(row);  // the selected row went wherever its name sorts
    }
    SetModified(true);
}

void EditorDialog::OnClearMissing(int) {
    if (ClearMissingFiles(*list, svc, this)) {
        SetModified(true);
    }
}

void EditorDialog::OnClearDuplicates(int) {
    if (ClearDuplicateFiles(*list, svc, this)) {
        SetModified(true);
    }
}

void EditorDialog::OnUpdateCardPath(int) {
    if (UpdateStorageCardPath(*list, svc, this)) {
        SetModified(true);
    }
}

// ---- Playback, the other subsystems, About

void EditorDialog::OnRowActivated() {
    if (const int row = list->SelectedRow(); row >= 0) {
        PlayEntry(row);
    } else {
        OnAddFile(ID_ADD_FILE);
    }
}

void EditorDialog::PlayEntry(int row) {
    if (const auto path = PlayablePath(RowLocation(row))) {
        LaunchFile(svc, this, *path, u"Open");
    }
}

void EditorDialog::OnFileAssociation(int command) {
    RunFileAssociation(svc, shared.chooser, this, command);
}

void EditorDialog::OnPodcast(int) {
    if (companions.RunPodcastManager(*this)) {
        CloseEditor(QDialog::Rejected);
    }
}

void EditorDialog::OnAbout(int) {
    ShowAboutBox(svc.messages, this);
}
