/*
 * Runs the main playlist editor window: a list of rows above a menu bar, both working on the
 * playlist in the shared state. Menu items, keys and header clicks arrive as command numbers at
 * OnCommand, which looks them up in commandRoutes; drops, drags and row activation have handlers
 * of their own. A handler changes the document, sets the selection and then calls AfterChange,
 * which brings the caption, the undo items and the columns in line with it. SetStartMode comes
 * before StartUp, and StartUp before the window is shown; messages raised in between wait for
 * showEvent. Commands that would replace the list ask AskToSave first, and closing asks it in
 * done.
 */
#include "editor/editor_dialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "core/audio_manager_list.h"
#include "core/file_chooser.h"
#include "core/parallel.h"
#include "core/playlist_document.h"
#include "core/playlist_file.h"
#include "core/playlist_formats.h"
#include "core/shared_state.h"
#include "core/text.h"
#include "editor/add_url_dialog.h"
#include "editor/cleanup_tools.h"
#include "editor/copy_to_card_dialog.h"
#include "editor/editor_companions.h"
#include "editor/entry_list_ctrl.h"
#include "editor/entry_row_delegate.h"
#include "editor/entry_rules.h"
#include "editor/find_missing_dialog.h"
#include "editor/playlist_model.h"
#include "headless/media_scan.h"
#include "headless/recent_playlists.h"
#include "headless/settings_store.h"
#include "platform/freed_memory.h"
#include "platform/ui/dialog_controls.h"
#include "platform/ui/launch.h"
#include "platform/ui/menu_bar.h"
#include "platform/ui/mount_watcher.h"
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
    {ID_FIND_MISSING, ID_FIND_MISSING, &EditorDialog::OnFindMissing},
    {ID_UPDATE_CARD_PATH, ID_UPDATE_CARD_PATH, &EditorDialog::OnUpdateCardPath},
    {ID_COPY_TO_CARD, ID_COPY_TO_CARD, &EditorDialog::OnCopyToCard},
    {ID_SHOW_TOOLBAR, ID_USE_SOFTKEYS, &EditorDialog::OnMode},
    {ID_ASSOCIATE_ASX, ID_ASSOCIATE_ASX, &EditorDialog::OnFileAssociation},
    {ID_ASSOCIATE_M3U, ID_ASSOCIATE_PLS, &EditorDialog::OnFileAssociation},
    {ID_ASSOCIATE_MORE_FIRST, ID_ASSOCIATE_MORE_LAST, &EditorDialog::OnFileAssociation},
    {ID_PODCAST, ID_PODCAST, &EditorDialog::OnPodcast},
    {ID_ABOUT, ID_ABOUT, &EditorDialog::OnAbout},
    {ID_UNDO, ID_UNDO, &EditorDialog::OnUndo},
    {ID_REDO, ID_REDO, &EditorDialog::OnRedo},
    {ID_SORT_BY_COLUMN_FIRST, ID_SORT_BY_COLUMN_LAST, &EditorDialog::OnSortByColumn},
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
    // 0 when no tap-and-hold item runs the command; MenuShortcuts leaves such routes out of the
    // list's menu.
    int listCommand;
};
// InstallShortcuts makes a working key of each row, so a command with two rows, such as redo,
// answers to both keys.
const ShortcutRoute shortcutRoutes[] = {
    {Qt::CTRL | Qt::Key_N, ID_NEW_PLAYLIST, 0},
    {Qt::CTRL | Qt::Key_O, ID_OPEN_PLAYLIST, 0},
    {Qt::CTRL | Qt::Key_S, ID_SAVE_PLAYLIST, 0},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_S, ID_SAVE_AS, 0},
    {QKeyCombination(Qt::Key_Delete), ID_REMOVE, ID_LIST_REMOVE},
    {Qt::ALT | Qt::Key_Up, ID_MOVE_UP, ID_LIST_MOVE_UP},
    {Qt::ALT | Qt::Key_Down, ID_MOVE_DOWN, ID_LIST_MOVE_DOWN},
    {QKeyCombination(Qt::Key_Insert), ID_ADD_FILE, ID_LIST_ADD_FILE},
    {Qt::CTRL | Qt::Key_Z, ID_UNDO, 0},
    {Qt::CTRL | Qt::Key_Y, ID_REDO, 0},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, ID_REDO, 0},  // listed last: the one the menu shows
    {Qt::CTRL | Qt::Key_Q, IDCANCEL, 0},
};

// What undo and redo call each step: the command's own menu text.
struct StepNameRoute {
    // The label a step is given when the document is changed. It is mostly the command's number,
    // but ID_STEP_DROP and ID_STEP_DRAG have no route in commandRoutes and serve as labels alone.
    int label;
    std::u16string_view name;
};
// A label without a row here gets an empty name from StepName, and its item would read "Undo" with
// nothing after it. A new command that makes undo steps therefore needs a row. AddToolbar also
// takes accessible names from this table.
constexpr StepNameRoute stepNames[] = {
    {ID_ADD_FILE, TRANSLATABLE("Menu", "Add File")},
    {ID_ADD_FOLDER, TRANSLATABLE("Menu", "Add Folder")},
    {ID_ADD_URL, TRANSLATABLE("Menu", "Add URL")},
    {ID_STEP_DROP, TRANSLATABLE("Menu", "Drop")},
    {ID_REMOVE, TRANSLATABLE("Menu", "Remove")},
    {ID_MOVE_UP, TRANSLATABLE("Menu", "Move Up")},
    {ID_MOVE_DOWN, TRANSLATABLE("Menu", "Move Down")},
    {ID_LIST_MOVE_TOP, TRANSLATABLE("Menu", "Move to Top")},
    {ID_LIST_MOVE_BOTTOM, TRANSLATABLE("Menu", "Move to Bottom")},
    {ID_STEP_DRAG, TRANSLATABLE("Menu", "Move")},
    {ID_SORT, TRANSLATABLE("Menu", "Sort Alphabetically")},
    {ID_SORT_BY_COLUMN_FIRST + FilenameColumn, TRANSLATABLE("Menu", "Sort by Filename")},
    {ID_SORT_BY_COLUMN_FIRST + LocationColumn, TRANSLATABLE("Menu", "Sort by Location")},
    {ID_SORT_BY_COLUMN_FIRST + TitleColumn, TRANSLATABLE("Menu", "Sort by Title")},
    {ID_SORT_BY_COLUMN_FIRST + LengthColumn, TRANSLATABLE("Menu", "Sort by Length")},
    {ID_CLEAR_DUPLICATES, TRANSLATABLE("Menu", "Clear Duplicate Files")},
    {ID_CLEAR_MISSING, TRANSLATABLE("Menu", "Clear Missing Files")},
    {ID_FIND_MISSING, TRANSLATABLE("Menu", "Find Missing Files")},
    {ID_UPDATE_CARD_PATH, TRANSLATABLE("Menu", "Update Storage Card Path")},
};

// The sort of each column's header.
constexpr SortKey columnSortKeys[] = {SortKey::Name, SortKey::Location, SortKey::Title,
                                      SortKey::Length};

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

// Leaves out the entries the list does not show (EntryDisplayName). The rule is asked of every
// entry of a long list, so on several threads.
void KeepAccepted(std::vector<PlaylistEntry>& entries) {
    // One byte for each entry rather than std::vector<bool>, which packs its bits: threads writing
    // neighbouring flags would then race on the same byte.
    std::vector<unsigned char> rejected(entries.size());
    ForEachPart(entries.size(), [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            rejected[i] = !EntryDisplayNameView(entries[i].location).has_value();
        }
    });
    // With nothing rejected, the usual pass over the entries to close the gaps is saved.
    if (std::find(rejected.begin(), rejected.end(), 1) == rejected.end()) {
        return;
    }
    // Closes the gaps in place and keeps the order. With entries A, B, C, D and B rejected, A
    // stays, C moves to 1, D to 2, and the resize cuts the list to 3. The test of kept against i
    // avoids moving an entry onto itself, which could lose its text.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!rejected[i]) {
            if (kept != i) {
                entries[kept] = std::move(entries[i]);
            }
            ++kept;
        }
    }
    entries.resize(kept);
}

// Where a row stands after rows were removed; -1 when it went.
int RowAfterRemoving(const RowSet& removed, int row) {
    // Both the row and the removed set are counted as they were before the removal. A negative
    // row, meaning no row, stays -1.
    if (row < 0 || removed.Contains(static_cast<std::size_t>(row))) {
        return -1;
    }
    // The row is in no run here, so each run lies wholly before or wholly after it, and comparing
    // run.end is enough. With runs 1 to 3 and 5 to 6 (end not included) removed, row 4 has two
    // removed rows before it and becomes row 2.
    int before = 0;
    for (const RowSet::Run& run : removed.Runs()) {
        if (run.end <= static_cast<std::size_t>(row)) {
            before += static_cast<int>(run.end - run.begin);
        }
    }
    return row - before;
}

// A menu text shows "&" literally rather than as a mnemonic.
QString MenuText(std::u16string_view text) {
    return ToQString(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}

// "ASX, M3U8 and WPL", joined as the language joins a list.
QString TypesList(const std::vector<std::u16string>& types) {
    QString list = types.empty() ? QString() : ToQString(types.front());
    // Builds from the left, with "and" before the last type: "ASX", then "ASX, M3U8", then "ASX,
    // M3U8 and WPL". Both texts go into one arg() call, so that a percent sign in the first is not
    // taken for a place to fill. One type stands alone, and none gives an empty text.
    for (std::size_t i = 1; i < types.size(); ++i) {
        list = i + 1 == types.size() ? QCoreApplication::translate("EditorDialog", "%1 and %2")
                                           .arg(list, ToQString(types[i]))
                                     : QCoreApplication::translate("EditorDialog", "%1, %2")
                                           .arg(list, ToQString(types[i]));
    }
    return list;
}

// What saving loses, and the types that would keep it.
QString EntriesNotHeldQuestion(std::size_t lost) {
    const int n = static_cast<int>(lost);
    return QCoreApplication::translate("EditorDialog",
                                       "%n entries have characters that this playlist type cannot "
                                       "hold; they will be saved with \"?\" in their place.",
                                       nullptr, n) +
           QLatin1Char(' ') + QCoreApplication::translate("EditorDialog", "Save anyway?") +
           QStringLiteral("\n\n") +
           QCoreApplication::translate("EditorDialog", "%1 playlists keep them.")
               .arg(TypesList(TypesKeepingEveryCharacter()));
}

}  // namespace

// The document and the model are both bound to the playlist in the shared state, so a change
// through the document is what the list shows. Members are initialised in the order the class
// declares them: list has to be declared before model, which takes it as its parent. The widgets
// made here have Qt parents and are deleted with them.
EditorDialog::EditorDialog(Services& services, SharedState& state, EditorCompanions& companions,
                           QWidget* parent)
    : QDialog(parent),
      svc(services),
      shared(state),
      companions(companions),
      document(state.playlist),
      list(new EntryListCtrl(services.modal, this)),
      model(new PlaylistModel(state.playlist, list)),
      menuBar(new MenuBar(this)),
      screenAtLayout(services.screen.Metrics(this)) {
    setObjectName(ControlName(u"dialog", IDD_EDITOR));
    setWindowTitle(QStringLiteral("Tunewright"));
    setSizeGripEnabled(true);
    // The size for a first start; RestoreLayout replaces it when a size was stored.
    resize(HandheldClientSize(services.screen.Metrics(this), WindowFrame(*this)));

    document.Replace({});  // the window starts with an empty list, whatever the last one held
    document.SetAfterFreeing(ReturnFreedMemory);
    list->setModel(model);
    list->setItemDelegate(new EntryRowDelegate(svc.files, LocationColumn, list));
    list->setAlternatingRowColors(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(list, 1);
    layout->addWidget(menuBar);

    // The menu bar and the list's own menu send the same kind of command number, so one route
    // table serves both.
    connect(menuBar, &MenuBar::commandTriggered, this, &EditorDialog::OnCommand);
    connect(list, &EntryListCtrl::menuCommand, this, &EditorDialog::OnCommand);
    connect(list, &EntryListCtrl::rowActivated, this, &EditorDialog::OnRowActivated);
    // A drag is one step, however many rows it passes.
    connect(list, &EntryListCtrl::dragStarted, this, [this] { document.BeginGroup(ID_STEP_DRAG); });
    // The moves between the two signals join the group opened at dragStarted. AfterChange waits
    // until the group is closed, so that the undo item is named for the finished step.
    connect(list, &EntryListCtrl::dragEnded, this, [this] {
        document.EndGroup();
        AfterChange();
    });
    // Comes during a drag, perhaps many times. The selection follows the moved rows at once, while
    // the caption and the undo items wait for dragEnded.
    connect(list, &EntryListCtrl::moveRequested, this,
            [this](const RowSet& rows, const RowSet& to) {
                document.Move(rows, to, ID_STEP_DRAG);
                list->SelectRows(to, static_cast<int>(to.First()));
            });
    connect(list, &EntryListCtrl::filesDropped, this, [this](const QStringList& hostPaths) {
        OnFilesDropped(hostPaths);
        discardAgreed = false;  // a drop is one command: its No ends with it
    });
    // A header click becomes a command, column 2 giving ID_SORT_BY_COLUMN_FIRST + 2, and so takes
    // the same way as a menu item; OnSortByColumn subtracts the base again.
    connect(list, &EntryListCtrl::sortRequested, this,
            [this](int column) { OnCommand(ID_SORT_BY_COLUMN_FIRST + column); });
    // From here on ShowDetailColumns leaves the columns alone, and StoreLayout writes down which
    // are shown.
    connect(list, &EntryListCtrl::columnsChanged, this, [this] { columnsChosen = true; });
    // A card inserted or pulled turns rows grey or normal again: draw them anew.
    connect(new MountWatcher(this), &MountWatcher::mountsChanged, list->viewport(),
            qOverload<>(&QWidget::update));
    InstallShortcuts();
    list->SetMenuShortcuts(MenuShortcuts(true));
}

EditorDialog::~EditorDialog() = default;

// Must come before StartUp, which acts on both values. The mode matters again in done, which
// stores nothing after a quick launch.
void EditorDialog::SetStartMode(StartMode mode, std::u16string path) {
    startMode = mode;
    commandLinePath = std::move(path);
}

// Returns false when the editor is not to be shown, which is so for a quick launch whether or not
// anything played; the dialog has then already been closed. Otherwise it puts back the layout,
// builds the menus, opens the playlist named at the start, if one was, and returns true.
bool EditorDialog::StartUp() {
    setWindowIcon(AppIcon());
    if (startMode == StartPodcastQuickLaunch) {
        if (companions.RunPodcastQuickLaunch(*this)) {
            startingUp = false;
            CloseEditor(QDialog::Rejected);
            return false;
        }
        // The message stands alone: the editor is never shown for a quick launch.
        svc.messages.Show(nullptr, FromQString(tr("No media files found in podcast folder.")),
                          MessageKind::Plain);
        startingUp = false;
        CloseEditor(QDialog::Rejected);
        return false;
    }
    shared.ownerWindow = static_cast<const QWidget*>(this);
    RestoreLayout();
    LayoutEditor();

    // Comes before RebuildMenuBar, which tests the folder again and takes the Audio Manager
    // submenu out when the fallback does not exist either.
    if (!svc.files.Exists(shared.audioManagerFolder)) {
        shared.audioManagerFolder = AudioManagerFolderFallback;
    }
    // The menus must exist before a playlist is opened, because opening adds it to the recent
    // submenu, and FillRecentMenu does nothing while that submenu is absent.
    RebuildMenuBar(false);
    if (startMode == StartOpenPlaylist) {
        OpenPlaylistInEditor(commandLinePath);
    }
    SetModified(false);
    UpdateUndoItems();
    // Cleared after the playlist was opened, so that what ShowMessage was given on the way is kept
    // for showEvent rather than shown without a window.
    startingUp = false;
    return true;
}

void EditorDialog::ShowMessage(std::u16string_view text, MessageKind kind) {
    if (startingUp) {
        // The text is copied, since the view may point to a local string of the caller, as it does
        // in OpenPlaylistInEditor, which is gone by the time the message is shown.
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
    if (!startMessages.empty()) {
        // Queued, so that the window is on the screen before a message is placed over it.
        QMetaObject::invokeMethod(this, &EditorDialog::ShowStartMessages, Qt::QueuedConnection);
    }
}

void EditorDialog::ShowStartMessages() {
    // The list is emptied before the first message appears. A message box runs an event loop, and
    // a second call arriving through it, or a later showEvent, then finds nothing to show again.
    for (const PendingMessage& message : std::exchange(startMessages, {})) {
        svc.messages.Show(this, message.text, message.kind);
    }
}

// ---- Rows

int EditorDialog::AddEntries(std::vector<PlaylistEntry> entries, bool atTop, int label) {
    // Entries without a display name are dropped first. When none are left the method returns 0
    // and leaves the document, the selection and the undo steps as they were.
    KeepAccepted(entries);
    if (entries.empty()) {
        return 0;
    }
    // Counted before the entries are moved into the document. Three entries added at the end of
    // ten rows give first 10 and shown 12, the last of the new rows.
    const auto added = static_cast<int>(entries.size());
    const int first = atTop ? 0 : RowCount();
    document.Insert(static_cast<std::size_t>(first), std::move(entries), label);
    // The row added last: the top one when rows go in at the top one by one.
    const int shown = atTop ? 0 : first + added - 1;
    list->setFocus();
    list->SelectRows(RowSet::Of({static_cast<std::size_t>(shown)}), shown);
    AfterChange();
    return added;
}

int EditorDialog::ReplaceEntries(std::vector<PlaylistEntry> entries) {
    // Keeps the modified mark as it was, unlike opening a playlist or starting a new one, which
    // pass false.
    return ShowEntries(std::move(entries), document.Modified());
}

int EditorDialog::ShowEntries(std::vector<PlaylistEntry> entries, bool modified) {
    // Counted before KeepAccepted, so that the difference at the end is the number of entries left
    // out: 12 given with 2 that have no display name return 2. OpenPlaylistInEditor tells the user
    // that number.
    const std::size_t given = entries.size();
    KeepAccepted(entries);
    document.Replace(std::move(entries), modified);
    if (RowCount() > 0) {
        list->SelectRows(RowSet::Of({document.Size() - 1}), RowCount() - 1);
    }
    AfterChange();
    return static_cast<int>(given - document.Size());
}

bool EditorDialog::IsDuplicateEntry(std::u16string_view entry, int n) const {
    const auto& entries = document.Entries();
    // Only the first n rows are compared. The clamp lets n be out of range: -1 compares none and
    // gives false, and a number past the end compares all rows. Case does not matter, so
    // "\Music\A.mp3" and "\music\a.mp3" are the same entry.
    const auto end = entries.begin() + std::clamp(n, 0, RowCount());
    return std::any_of(entries.begin(), end, [&](const PlaylistEntry& row) {
        return EqualsIgnoreCase(entry, row.location);
    });
}

// Takes the change that the document returned from a command, an undo or a redo, and selects the
// rows it touched. The document must already be changed, since the row count used here is the new
// one.
void EditorDialog::SelectChanged(const DocumentChange& change) {
    // A selection of thousands of scattered rows costs more to make than it helps; the first
    // of them stands for them then.
    constexpr std::size_t MostRunsSelected = 1000;
    switch (change.kind) {
        case DocumentChange::Inserted:
        case DocumentChange::Changed:
            // Runs are counted, not rows: 50000 rows next to each other are one run and are all
            // selected, while 1001 single rows with gaps between them are reduced to the first.
            if (change.rows.Runs().size() > MostRunsSelected) {
                const std::size_t first = change.rows.First();
                list->SelectRows(RowSet::Of({first}), static_cast<int>(first));
            } else if (!change.rows.Empty()) {
                list->SelectRows(change.rows, static_cast<int>(change.rows.Last()));
            }
            break;
        case DocumentChange::Removed:
            if (RowCount() > 0) {
                // The row that moved up into the first gap is selected, or the last row when the
                // end of the list went. Removing rows 8 and 9 of ten leaves eight rows, and min(8,
                // 7) selects row 7. An emptied list has no row to select, hence the test above.
                const int row = std::min(static_cast<int>(change.rows.First()), RowCount() - 1);
                list->SelectRows(RowSet::Of({static_cast<std::size_t>(row)}), row);
            }
            break;
        case DocumentChange::Moved:
            list->SelectRows(change.to, static_cast<int>(change.to.First()));
            break;
        case DocumentChange::Reordered:
        case DocumentChange::Reset:
            // The selection is left as it is; the mark is just brought back into view.
            list->MakeRowVisible(list->SelectionMark());
            break;
    }
}

// To be called after each change to the document, once the selection is set. Each of the three
// steps works out its result from the current state, so calling it more than once does no harm, as
// when a drop adds several files.
void EditorDialog::AfterChange() {
    UpdateCaption();
    UpdateUndoItems();
    ShowDetailColumns();
}

void EditorDialog::UpdateUndoItems() {
    QMenu* popup = menuBar->ButtonMenu(ID_MENUBAR_MENU);
    // "Undo" alone, or "Undo" and the step's name.
    const auto update = [&](int command, const QString& verb, const QString& verbAndStep, bool can,
                            int label) {
        if (QAction* item = ActionFor(popup, command)) {
            // After a removal this reads "Undo Remove"; with nothing to undo it is "Undo" alone
            // and disabled. MenuText comes last, so that an ampersand in either part is shown.
            item->setText(MenuText(can ? FromQString(verbAndStep.arg(ToQString(StepName(label))))
                                       : FromQString(verb)));
            item->setEnabled(can);
        }
    };
    update(ID_UNDO, TranslatedText("Menu", u"Undo"), tr("Undo %1"), document.CanUndo(),
           document.UndoLabel());
    update(ID_REDO, TranslatedText("Menu", u"Redo"), tr("Redo %1"), document.CanRedo(),
           document.RedoLabel());
}

std::u16string EditorDialog::StepName(int label) {
    for (const StepNameRoute& route : stepNames) {
        if (route.label == label) {
            return FromQString(TranslatedText("Menu", route.name));
        }
    }
    return {};
}

void EditorDialog::ShowDetailColumns() {
    // A choice of columns by the user, or one stored earlier, outranks the automatic rule below,
    // which shows the title and length columns just while the model has details.
    if (columnsChosen) {
        return;
    }
    const bool details = model->HasDetails();
    for (int column : {TitleColumn, LengthColumn}) {
        list->setColumnHidden(column, !details);
    }
}

void EditorDialog::RestoreLayout() {
    const ScreenMetrics screen = svc.screen.Metrics(this);
    const EditorLayout stored = LoadEditorLayout(svc.registry);
    const int defaults[EntryColumnCount] = {ScaledWidth(screen, 95), ScaledWidth(screen, 130),
                                            ScaledWidth(screen, 130), ScaledWidth(screen, 50)};
    for (int column = 0; column < EntryColumnCount; ++column) {
        // StoreLayout writes 0 for a hidden column, so a column that was hidden at the last
        // closing comes back in its default width when it is shown.
        const int width = stored.columnWidths[static_cast<std::size_t>(column)];
        list->setColumnWidth(column, width > 0 ? width : defaults[column]);
    }
    // Bit n stands for column n: a stored value of 5 shows columns 0 and 2 and hides 1 and 3. The
    // value is absent when the user never chose columns.
    if (stored.shownColumns) {
        columnsChosen = true;
        for (int column = 0; column < EntryColumnCount; ++column) {
            list->setColumnHidden(column, (*stored.shownColumns & (1U << column)) == 0);
        }
    }
    // Returns at once when a stored choice was applied above; otherwise it sets the columns for
    // the list as it stands.
    ShowDetailColumns();
    if (stored.width > 0 && stored.height > 0) {
        resize(stored.width, stored.height);  // FitIntoScreen keeps it on the screen once shown
    }
}

void EditorDialog::StoreLayout() {
    EditorLayout layout;
    layout.width = width();
    layout.height = height();
    for (int column = 0; column < EntryColumnCount; ++column) {
        layout.columnWidths[static_cast<std::size_t>(column)] =
            list->isColumnHidden(column) ? 0 : list->columnWidth(column);
    }
    // Without a choice the value stays unset, so that the next start goes on showing and hiding
    // the detail columns by itself. Storing the current state here would freeze it.
    if (columnsChosen) {
        unsigned shown = 0;
        for (int column = 0; column < EntryColumnCount; ++column) {
            shown |= list->isColumnHidden(column) ? 0U : 1U << column;
        }
        layout.shownColumns = shown;
    }
    SaveEditorLayout(svc.registry, layout);
}

// ---- Save question, layout, closing

bool EditorDialog::AskToSave() {
    // True means that the caller may go on and lose the list. Nothing is asked for an empty or
    // unchanged list, nor after a No given earlier in the same command: when a search for
    // playlists ends in a launch, OnSearchPlaylists has asked already, and the question in done
    // then passes silently.
    if (RowCount() == 0 || !document.Modified() || discardAgreed) {
        return true;
    }
    switch (svc.messages.Show(this, FromQString(tr("Do you wish to save the playlist?")),
                              MessageKind::SaveQuestion)) {
        case IDYES:
            // Yes lets the caller go on only when the playlist was really written. A failed save
            // or a cancelled file chooser counts as Cancel, so the unsaved rows stay.
            return SavePlaylist();
        case IDNO:
            discardAgreed = true;
            return true;
        default:
            return false;
    }
}

void EditorDialog::SetModified(bool value) {
    if (value) {
        document.MarkModified();
    } else {
        document.MarkSaved();
    }
    UpdateCaption();
}

// A changed playlist at "\Music\Road.m3u" gives "*Road.m3u – Tunewright", and one without a path
// gives the program's name. It reads document.path, so whoever sets the path has to call this
// afterwards.
void EditorDialog::UpdateCaption() {
    const std::u16string& path = document.path;
    QString caption = path.empty()
                          ? QStringLiteral("Tunewright")
                          : ToQString(FileNamePart(path)) + QStringLiteral(" \u2013 Tunewright");
    if (document.Modified()) {
        caption.prepend(QLatin1Char('*'));
    }
    setWindowTitle(caption);
}

void EditorDialog::LayoutEditor() {
    // Remembered for resizeEvent, which compares against it; one rotation therefore lays the
    // window out once, and plain resizing does not.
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
        // Taken here because QDialog would answer Escape with reject() and so close the window.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void EditorDialog::CloseEditor(int result) {
    done(result);
}

// The ways of closing meet here, since QDialog's accept and reject, and with them the window's
// close button, end in done(). While closing is set a further call goes straight to QDialog::done,
// so that the save question and the storing are not repeated.
void EditorDialog::done(int result) {
    if (!closing) {
        closing = true;
        if (!AskToSave()) {
            closing = false;  // cancelled: the window stays open
            return;
        }
        // A quick launch skips RestoreLayout and the building of the recent menu, so the window
        // holds neither the stored layout nor the stored list, and saving would overwrite both
        // with what it happens to have.
        if (startMode != StartPodcastQuickLaunch) {
            SaveRecentPlaylists(svc.registry, shared.recentPlaylists);
            StoreLayout();
        }
        commandLinePath.clear();
    }
    QDialog::done(result);
}

void EditorDialog::OnCommand(int command) {
    // A No to the save question holds for one command. It is cleared before, in case something
    // outside a command left it set, and after, so that closing the window by its button asks
    // again.
    discardAgreed = false;
    DispatchCommand(*this, commandRoutes, command);
    discardAgreed = false;
}

void EditorDialog::InstallShortcuts() {
    for (const ShortcutRoute& route : shortcutRoutes) {
        // A QShortcut works in the whole window by default, so the keys also act while the list
        // has the focus. They go to OnCommand even when the matching menu item is disabled, so
        // handlers must check for themselves that there is something to do.
        auto* shortcut = new QShortcut(QKeySequence(route.keys), this);
        const int command = route.command;
        connect(shortcut, &QShortcut::activated, this, [this, command] { OnCommand(command); });
    }
}

// ---- Menu bar

QMenu* EditorDialog::FilePopup() const {
    return menuBar->ButtonMenu(ID_MENUBAR_FILE);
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

// Pass true to replace a menu bar that is already there. The menus come fresh from the resource,
// so all that was done to them has to be done again here: the mode mark, the toolbar, the Audio
// Manager submenu, the recent playlists, the shown keys and the undo texts.
void EditorDialog::RebuildMenuBar(bool rebuild) {
    if (rebuild) {
        menuBar->Clear();
    }
    menuBar->InsertMenuBar(IDR_EDITOR_MENU);

    QAction* modeAction = ActionFor(menuBar->ButtonMenu(ID_MENUBAR_MENU), ID_SUBMENU_MODE);
    // Up to major version 4 there is no choice: the Mode submenu is disabled and the toolbar is
    // used, whatever setting is stored.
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
            // Taken before the removal, so the separator below the submenu is still at position at
            // + 1 in this copy.
            const QList<QAction*> items = file->actions();
            const qsizetype at = items.indexOf(audioManager);
            file->removeAction(audioManager);
            if (at + 1 < items.size() && items[at + 1]->isSeparator()) {
                file->removeAction(items[at + 1]);
            }
        }
    }
    BuildRecentMenu();
    for (int button : {ID_MENUBAR_FILE, ID_MENUBAR_MENU}) {
        if (QMenu* popup = menuBar->ButtonMenu(button)) {
            ShowShortcuts(*popup, MenuShortcuts(false));
        }
    }
    UpdateUndoItems();
}

void EditorDialog::AddToolbar() {
    const int imageSet = ToolbarImageSet(svc.screen.Metrics(this));
    // 0 stands for a separator, here between the add and remove buttons and the two move buttons.
    for (int command : {ID_ADD_FILE, ID_ADD_FOLDER, ID_REMOVE, 0, ID_MOVE_UP, ID_MOVE_DOWN}) {
        if (command == 0) {
            menuBar->AddToolbarSeparator();
        } else {
            const QString tip = TranslatedText("Menu", ResourceString(command));
            menuBar->AddToolbarButton(command, ToolbarIcon(imageSet, command), tip);
            // A button without a tip is named for a screen reader as its undo step is.
            if (tip.isEmpty()) {
                menuBar->ButtonFor(command)->setAccessibleName(ToQString(StepName(command)));
            }
        }
    }
}

void EditorDialog::OnMode(int command) {
    const bool softkeys = command == ID_USE_SOFTKEYS;
    // The two flags are opposites, so unequal values mean that nothing changes: with the toolbar
    // on, toolbarMode is true, and choosing the toolbar again makes softkeys false.
    if (toolbarMode != softkeys) {
        return;  // already in that mode
    }
    SaveSoftkeyMode(svc.registry, softkeys);
    // RebuildMenuBar reads the recent playlists from the registry again, so those opened since the
    // start must be stored first or they would be lost.
    SaveRecentPlaylists(svc.registry, shared.recentPlaylists);
    RebuildMenuBar(true);
}

// ---- Recent playlists

void EditorDialog::BuildRecentMenu() {
    // Enabled first and disabled again at the end if the submenu stays empty. The stored list is
    // loaded and thinned by KeptRecentPlaylists before the items are made.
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
    // An empty first slot means an empty list, whose submenu is disabled. It is enabled ahead of
    // the new path; when the path is empty too, the test below disables it again.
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
    // actions() returns a copy of the list, so items can be removed and deleted while the loop
    // runs.
    for (QAction* item : recent->actions()) {
        recent->removeAction(item);
        delete item;
    }
    for (std::size_t slot : ShownRecentSlots(shared.recentPlaylists, svc.files)) {
        QAction* item = recent->addAction(MenuText(FileNamePart(shared.recentPlaylists[slot])));
        // The item carries its slot, not its place in the menu. The two differ when
        // ShownRecentSlots leaves a slot out: with slot 1 missing, the second item still opens
        // slot 2.
        item->setData(ID_RECENT_FIRST + static_cast<int>(slot));
    }
}

void EditorDialog::OnRecentPlaylist(int command) {
    const int slot = command - ID_RECENT_FIRST;
    // The recent playlists have slots 0 to 4. The route starts at ID_RECENT_FIRST, so the slot
    // cannot be negative.
    if (slot > 4) {
        return;
    }
    // A copy, not a reference: opening the playlist passes this path on to AddToRecentPlaylists,
    // which changes the very list it came from.
    const std::u16string path = shared.recentPlaylists[static_cast<std::size_t>(slot)];
    if (!svc.files.Exists(path)) {
        // Nothing would replace the list, so there is nothing to ask about.
        ShowMessage(FromQString(tr("The playlist could not be opened.")), MessageKind::Plain);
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
        ShowEntries({}, false);
    }
    document.path.clear();
    document.title.clear();
    // ShowEntries has already refreshed the caption, but with the old path; this second call shows
    // the window without one.
    AfterChange();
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
        // The cursor lasts to the end of this block, so that it is gone before a message is shown.
        WaitCursor wait;
        loaded = LoadPlaylistFile(svc.files, path, entries);
    }
    if (!loaded) {
        // At start-up the path came from outside, so the message names it.
        std::u16string message = FromQString(tr("The playlist could not be opened."));
        if (startingUp) {
            message += u"\n\n" + path;
        }
        ShowMessage(message, MessageKind::Plain);
        AddRecentPlaylist({});  // a recent playlist that has gone leaves the submenu
        return false;
    }
    // Set before ShowEntries, whose AfterChange builds the caption from it. Up to this point a
    // failed load has left the rows, the path and the title as they were.
    document.path = path;
    SeedFromOpenedPlaylist(path, shared.chooser, document.title);

    // What the reader could not take counts with what the rows cannot show.
    auto dropped = static_cast<int>(loaded.leftOut);
    {
        WaitCursor wait;
        // With 3 entries left out by the reader and 2 that have no display name, the message
        // speaks of 5.
        dropped += ShowEntries(std::move(entries), false);
    }
    AddRecentPlaylist(path);

    // The next save writes the rows only, so say what it would leave out.
    if (dropped > 0) {
        ShowMessage(
            FromQString(tr("%n entries of this playlist could not be shown and will be left "
                           "out when they are saved.",
                           nullptr, dropped)),
            MessageKind::Information);
    }
    return true;
}

std::optional<std::u16string> EditorDialog::PathKeepingCharacters(const std::u16string& path) {
    // Returns the path to write to, or nullopt when nothing is to be saved. A path whose type is
    // not known, or a type that can hold all entries, is returned without a question. The result
    // may differ from the path given, so callers must write to the result.
    const PlaylistFormat* format = PlaylistFormatOf(path);
    const std::size_t lost = format ? EntriesNotHeld(*format, document.Entries()) : 0;
    if (lost == 0) {
        return path;
    }
    switch (svc.messages.Show(this, FromQString(EntriesNotHeldQuestion(lost)),
                              MessageKind::CharactersQuestion)) {
        case IDYES:
            return path;
        case IDSAVEASM3U8: {
            // Swaps the extension: "\Music\Road.m3u" is cut by 4 characters to "\Music\Road" and
            // becomes "\Music\Road.m3u8".
            std::u16string m3u8 = path.substr(0, path.size() - PlaylistExtensionLength(path));
            m3u8 += u".m3u8";
            // The user has not picked this name, so a file that already has it needs a question of
            // its own. Any answer but Yes drops the save.
            if (svc.files.Exists(m3u8) &&
                svc.messages.Show(this,
                                  FromQString(QCoreApplication::translate(
                                                  "FileChooserDialog",
                                                  "%1 already exists.\nDo you want to replace it?")
                                                  .arg(ToQString(FileNamePart(m3u8)))),
                                  MessageKind::Question) != IDYES) {
                return std::nullopt;
            }
            return m3u8;
        }
        default:
            return std::nullopt;
    }
}

bool EditorDialog::WritePlaylist(const std::u16string& path) {
    SaveOutcome outcome;
    {
        WaitCursor wait;
        outcome = SavePlaylistFile(svc.files, path, document.Entries());
    }
    if (outcome != SaveOutcome::Written) {
        svc.messages.Show(this, FromQString(tr("The playlist could not be saved.")),
                          MessageKind::Plain);
        return false;
    }
    // Reached once the file is written; after a failure the playlist stays marked as changed and
    // the save question will come again.
    SetModified(false);
    // The path is new after Save As, or when PathKeepingCharacters changed the type. SetModified
    // drew the caption with the old path, hence the second update.
    if (path != document.path) {
        document.path = path;
        UpdateCaption();
        AddRecentPlaylist(path);
    }
    return true;
}

bool EditorDialog::SavePlaylist() {
    if (RowCount() == 0) {
        return false;
    }
    const PlaylistFormat* format = PlaylistFormatOf(document.path);
    // A playlist that has no file yet, one of an unknown type and one of a type that cannot be
    // written all go to the file chooser.
    if (document.path.empty() || !format || !IsWritable(*format)) {
        return SavePlaylistAs();  // a type that is only read is saved as another
    }
    const std::optional<std::u16string> path = PathKeepingCharacters(document.path);
    // False when the user declined the loss of characters as well as when the writing failed;
    // AskToSave relies on this to stop the command.
    return path && WritePlaylist(*path);
}

bool EditorDialog::SavePlaylistAs() {
    if (RowCount() == 0) {
        return false;
    }
    SaveChoice choice;
    const PlaylistFormat* format = PlaylistFormatOf(document.path);
    // Suggests the old name without its extension, since that type cannot be written and the new
    // file needs another.
    if (format && !IsWritable(*format)) {
        choice.suggestedName = FileNamePart(document.path);
        choice.suggestedName.resize(choice.suggestedName.size() -
                                    PlaylistExtensionLength(choice.suggestedName));
    }
    // Asked while the chooser is open, so that No lets the user choose another type.
    choice.confirm = [this](const std::u16string& path) { return PathKeepingCharacters(path); };
    const std::u16string path =
        ChooseSavePlaylist(svc.chooser, shared.chooser, shared.ownerWindow, std::move(choice));
    return !path.empty() && WritePlaylist(path);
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
    // Until the user has chosen a folder, the chooser starts where the last row lies:
    // "\Music\Rock\a.mp3" has its last backslash at 11, and the 12 characters up to it give
    // "\Music\Rock\". A URL has no backslash and a file in the root has it at 0; both leave the
    // folder alone. The type is taken from the last row in either case.
    if (!IsChosenFolder(memory.mediaFolder) && RowCount() >= 1) {
        const std::u16string& last = document.Entries().back().location;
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
    if (IsDuplicateEntry(path, RowCount())) {
        svc.messages.Show(this, FromQString(tr("Duplicate is not allowed.")), MessageKind::Plain);
        return;
    }
    AddEntries({path}, false, ID_ADD_FILE);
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
            // A path whose attributes cannot be read counts as a file, not a folder.
            item.folder = attributes && (*attributes & FileAttributeDirectory) != 0;
        }
        dropped.push_back(std::move(item));
    }
    // One file is taken as Open or Add File takes it, with their questions and messages.
    if (dropped.size() == 1 && !dropped[0].folder) {
        const auto& path = dropped[0].path;
        if (!path) {
            ShowMessage(FromQString(tr("This file is not on the device.")), MessageKind::Plain);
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
    // All that the drop adds, folders included, becomes one undo step. The group must be closed
    // before AfterChange, and no return may come between the two.
    document.BeginGroup(ID_STEP_DROP);
    for (const Dropped& item : dropped) {
        if (item.path && item.folder) {
            companions.AddDroppedFolder(*this, *item.path + u'\\');
        } else if (!item.path || !AddDroppedFile(*item.path)) {
            // Refusals are counted and told in one message at the end. Folders are not counted,
            // whatever they added.
            ++refused;
        }
    }
    document.EndGroup();
    AfterChange();
    if (refused > 0) {
        ShowMessage(
            FromQString(tr("%n dropped files were not added: they are not on the device, not "
                           "media files or already in the list.",
                           nullptr, refused)),
            MessageKind::Plain);
    }
}

// True when the file became a row. The check runs against the list as it has grown so far, so a
// file that comes twice in one drop goes in once and is refused the second time.
bool EditorDialog::AddDroppedFile(const std::u16string& path) {
    // Only media files are entries: not a playlist among other files, nor a picture beside them.
    return IsMediaFilePath(path) && !IsDuplicateEntry(path, RowCount()) &&
           AddEntries({path}, false, ID_STEP_DROP) == 1;
}

void EditorDialog::OnAddUrl(int) {
    AddUrlDialog dialog(svc.messages, this);
    if (svc.modal.RunDialog(dialog) != QDialog::Accepted) {
        return;
    }
    const std::u16string& url = dialog.Url();
    if (IsDuplicateEntry(url, RowCount())) {
        svc.messages.Show(this, FromQString(tr("Duplicate file is not allowed.")),
                          MessageKind::Plain);
        return;
    }
    AddEntries({url}, false, ID_ADD_URL);
}

void EditorDialog::OnRemove(int) {
    const RowSet rows = list->CommandRows();
    if (rows.Empty()) {
        return;
    }
    SelectChanged(document.Remove(rows, ID_REMOVE));
    AfterChange();
}

// placed turns the rows into the places they go to, given the size of the list; the nth row goes
// to the nth place. evenInPlace tells whether to go on when the rows are already there.
void EditorDialog::MoveCommandRows(RowSet (*placed)(const RowSet& rows, std::size_t size),
                                   int label, bool evenInPlace) {
    const RowSet rows = list->CommandRows();
    if (rows.Empty()) {
        return;
    }
    const RowSet to = placed(rows, document.Size());
    // Moving up rows that already stand at the top changes nothing, and leaving here keeps an
    // empty step out of the undo list. Move to Top and Move to Bottom go on and still set the
    // focus and the selection.
    if (to == rows && !evenInPlace) {
        return;
    }
    // The mark stays on its row wherever that row went.
    const std::vector<std::size_t> from = rows.Rows(), at = to.Rows();
    // Finds the mark's place among the moved rows: when rows 2 and 5 go to 0 and 1 with the mark
    // on 5, it is the second row and lands on 1. A mark outside the moved rows goes to the first
    // of them. No mark, -1, is looked up as row 0.
    const auto mark = std::find(from.begin(), from.end(),
                                static_cast<std::size_t>(std::max(list->SelectionMark(), 0)));
    document.Move(rows, to, label);
    list->setFocus();
    list->SelectRows(to,
                     static_cast<int>(mark != from.end() ? at[mark - from.begin()] : at.front()));
    AfterChange();
}

void EditorDialog::OnMoveUp(int) {
    // RowsMovedUp does not need the size of the list; the lambda takes it and leaves it out, to
    // fit the function pointer.
    MoveCommandRows([](const RowSet& rows, std::size_t) { return RowsMovedUp(rows); }, ID_MOVE_UP,
                    false);
}

void EditorDialog::OnMoveDown(int) {
    MoveCommandRows(RowsMovedDown, ID_MOVE_DOWN, false);
}

void EditorDialog::OnMoveToTop(int) {
    MoveCommandRows([](const RowSet& rows, std::size_t) { return RowsAtTop(rows); },
                    ID_LIST_MOVE_TOP, true);
}

void EditorDialog::OnMoveToBottom(int) {
    MoveCommandRows(RowsAtBottom, ID_LIST_MOVE_BOTTOM, true);
}

void EditorDialog::SortBy(SortKey key, bool ascending, int label) {
    {
        WaitCursor wait;
        document.Sort(key, ascending, label);
    }
    // The selected rows went wherever they sort.
    list->MakeRowVisible(list->SelectionMark());
    AfterChange();
}

void EditorDialog::OnSort(int) {
    // Recorded as an ascending sort by filename, so that a click on the Filename header afterwards
    // sorts descending rather than repeating this order.
    sortColumn = FilenameColumn;
    sortAscending = true;
    list->horizontalHeader()->setSortIndicatorShown(false);
    SortBy(SortKey::Name, true, ID_SORT);
}

void EditorDialog::OnSortByColumn(int command) {
    const int column = command - ID_SORT_BY_COLUMN_FIRST;
    if (column < 0 || column >= EntryColumnCount) {
        return;
    }
    // A second click on the same header sorts the other way.
    sortAscending = column != sortColumn || !sortAscending;
    // Set after the comparison above, which needs the column of the last sort. Title clicked twice
    // sorts ascending, then descending; Length clicked next starts ascending again.
    sortColumn = column;
    QHeaderView* header = list->horizontalHeader();
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    // columnSortKeys is indexed by column, so its order must follow that of the columns. The
    // command serves as the label too, which is how undo comes to say "Sort by Title".
    SortBy(columnSortKeys[column], sortAscending, command);
}

void EditorDialog::RunCleanup(const std::function<std::optional<CleanupOutcome>()>& cleanup) {
    // The mark and its selection are read before the cleanup, because row numbers change with it.
    // A cleanup that returns nullopt ends the command with no message.
    const int mark = list->SelectionMark();
    const bool markSelected = list->SelectedRow() >= 0;
    std::optional<CleanupOutcome> outcome;
    {
        WaitCursor wait;
        outcome = cleanup();
    }
    if (!outcome) {
        return;
    }
    if (!outcome->removed.Empty()) {
        // The marked row keeps its mark and selection when it stays; removed rows leave none.
        const int row = RowAfterRemoving(outcome->removed, mark);
        // A marked row that was removed gives row -1 and an empty selection.
        list->SelectRows(
            row >= 0 && markSelected ? RowSet::Of({static_cast<std::size_t>(row)}) : RowSet(), row);
    }
    ReturnFreedMemory();  // the test of every path made many small texts
    // The caption shows the change before the message is answered.
    AfterChange();
    svc.messages.Show(this, outcome->message, MessageKind::Plain);
}

void EditorDialog::OnClearMissing(int) {
    RunCleanup([this] { return ClearMissingFiles(document, svc.files, svc.registry); });
}

void EditorDialog::OnClearDuplicates(int) {
    RunCleanup([this] { return ClearDuplicateFiles(document); });
}

void EditorDialog::OnFindMissing(int) {
    if (RowCount() == 0) {
        return;
    }
    std::vector<MissingEntry> missing;
    {
        WaitCursor wait;
        // FindMovedEntries works on several lists at once and answers for each; one list is given
        // here, so the first answer is the one wanted.
        missing = std::move(FindMovedEntries(svc.files, {&document.Entries()}).front());
    }
    if (missing.empty()) {
        svc.messages.Show(this, FromQString(tr("No missing files found.")), MessageKind::Plain);
        return;
    }
    FindMissingDialog dialog(document.Entries(), std::move(missing), this);
    if (svc.modal.RunDialog(dialog) != QDialog::Accepted) {
        return;
    }
    auto relinked = dialog.Relinked();
    // Accepting the dialog without any new locations makes no undo step.
    if (!relinked.empty()) {
        SelectChanged(document.ChangeLocations(std::move(relinked), ID_FIND_MISSING));
        AfterChange();
    }
}

void EditorDialog::OnUpdateCardPath(int) {
    if (UpdateStorageCardPath(document, svc, this)) {
        AfterChange();
    }
}

void EditorDialog::OnCopyToCard(int) {
    // The document is passed as const and the copy leaves the list as it is, so no AfterChange
    // follows.
    CopyToStorageCard(document, svc, this);
}

void EditorDialog::OnUndo(int) {
    // The menu item is disabled when there is nothing to undo, but Ctrl+Z arrives here all the
    // same.
    if (document.CanUndo()) {
        SelectChanged(document.Undo());
        AfterChange();
    }
}

void EditorDialog::OnRedo(int) {
    if (document.CanRedo()) {
        SelectChanged(document.Redo());
        AfterChange();
    }
}

// ---- Playback, the other subsystems, About

void EditorDialog::OnRowActivated(int) {
    // The row sent with the signal is not used: the selected row is played. With none selected, as
    // in an empty list, activation adds a file instead.
    if (const int row = list->SelectedRow(); row >= 0) {
        PlayEntry(row);
    } else {
        OnAddFile(ID_ADD_FILE);
    }
}

void EditorDialog::PlayEntry(int row) {
    // An entry for which PlayablePath gives nothing is passed over without a message.
    if (const auto path = PlayablePath(document.Entry(static_cast<std::size_t>(row)).location)) {
        if (!svc.files.Exists(*path)) {
            svc.messages.Show(this,
                              FromQString(tr("The file could not be found.")) + u"\n\n" + *path,
                              MessageKind::Plain);
            return;
        }
        LaunchFile(svc, this, *path, u"Open");
    }
}

void EditorDialog::OnFileAssociation(int command) {
    // Several routes lead here, so the command is passed on to tell which file type was chosen.
    RunFileAssociation(svc, shared.chooser, this, command);
}

void EditorDialog::OnPodcast(int) {
    if (companions.RunPodcastManager(*this)) {
        // The save question in done still applies, so the editor stays open when the user cancels
        // it.
        CloseEditor(QDialog::Rejected);
    }
}

void EditorDialog::OnAbout(int) {
    ShowAboutBox(svc.messages, this);
}
