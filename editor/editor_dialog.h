#pragma once
// The main window (dialog 102): the open playlist's rows, the bottom menu bar with its toolbar
// or soft keys, and every command that changes, saves, cleans or plays the playlist.

#include <QDialog>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/command_line.h"
#include "core/playlist.h"
#include "core/playlist_document.h"
#include "core/shared_state.h"
#include "editor/cleanup_tools.h"
#include "editor/playlist_editor.h"
#include "platform/ui/command_table.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/screen.h"

class EditorCompanions;
class EntryListCtrl;
class PlaylistModel;
class MenuBar;
class QMenu;
struct Services;

class EditorDialog final : public QDialog, public PlaylistEditor {
    Q_OBJECT
  public:
    EditorDialog(Services& services, SharedState& state, EditorCompanions& companions,
                 QWidget* parent = nullptr);
    ~EditorDialog() override;

    void SetStartMode(StartMode mode, std::u16string commandLinePath);
    /// The window's initialisation. False when it closed itself (the quick launch).
    bool StartUp();

    // The entries, through the document the list shows.
    const std::vector<PlaylistEntry>& Entries() const override { return document.Entries(); }
    int RowCount() const { return static_cast<int>(document.Size()); }
    const std::u16string& RowLocation(int row) const {
        return document.Entry(static_cast<std::size_t>(row)).location;
    }
    int AddEntries(std::vector<PlaylistEntry> entries, bool atTop, int label) override;
    int ReplaceEntries(std::vector<PlaylistEntry> entries) override;
    /// True when one of rows 0..n-1 holds the entry, ignoring letter case only.
    bool IsDuplicateEntry(std::u16string_view entry, int n) const;

    /// Asks "Do you wish to save the playlist?" when there are rows and unsaved changes. True
    /// when the command that asked may replace the list or end the program: the answer was No,
    /// or Yes and the save wrote the file. Cancel, dismissing the question and a save that wrote
    /// nothing give false. No counts for the rest of the command, and leaves `modified` as it
    /// is: the command clears it only when it really replaces the list.
    bool AskToSave() override;
    /// The one way a playlist file is loaded: path, title and folders, rows, recent list. A file
    /// that cannot be read is reported and leaves everything as it was (false).
    bool OpenPlaylistInEditor(const std::u16string& path);
    bool Modified() const { return document.Modified(); }
    void SetModified(bool value) override;
    /// Shows a message over the window. During start-up it waits until the window is shown.
    void ShowMessage(std::u16string_view text, MessageKind kind);
    /// Ends the modal run; the close sequence runs.
    void CloseEditor(int result);

    /// Runs a command number through the window's command table; unknown numbers are ignored.
    void OnCommand(int command);

    Services& services() override { return svc; }
    SharedState& state() override { return shared; }
    QWidget* DialogParent() override { return this; }
    EntryListCtrl& List() { return *list; }
    MenuBar& Bar() { return *menuBar; }
    bool ToolbarMode() const { return toolbarMode; }

    /// Builds menu bar 150, the Mode marks, the toolbar or soft keys and the recent submenu.
    void RebuildMenuBar(bool rebuild);
    /// Re-reads the screen and brings the row at the selection mark into view.
    void LayoutEditor();
    /// Hands one row's local entry to the shell; stream addresses are not played.
    void PlayEntry(int row);
    /// The menu text of a step: "Remove", "Sort Alphabetically".
    static std::u16string StepName(int label);
    /// Puts path at the top of the recent list and rebuilds the submenu.
    void AddRecentPlaylist(const std::u16string& path);
    /// Loads the recent list, drops entries whose files are gone and fills the submenu.
    void BuildRecentMenu();

    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    using CommandRoute = ::CommandRoute<EditorDialog>;
    static const CommandRoute commandRoutes[];

    void OnNewPlaylist(int);
    void OnOpenPlaylist(int);
    void OnSearchPlaylists(int);
    void OnRecentPlaylist(int command);
    void OnSavePlaylist(int);
    void OnSavePlaylistAs(int);
    void OnAudioManagerSearch(int);
    void OnAudioManagerSave(int);
    void OnExit(int);
    void OnAddFolder(int);
    void OnAddFile(int);
    void OnAddUrl(int);
    void OnRemove(int);
    void OnMoveUp(int);
    void OnMoveDown(int);
    void OnMoveToTop(int);
    void OnMoveToBottom(int);
    void OnSort(int);
    void OnClearMissing(int);
    void OnClearDuplicates(int);
    void OnFindMissing(int);
    void OnUpdateCardPath(int);
    void OnCopyToCard(int);
    void OnMode(int command);
    void OnFileAssociation(int command);
    void OnPodcast(int);
    void OnAbout(int);
    void OnUndo(int);
    void OnRedo(int);
    void OnSortByColumn(int command);

    /// Puts the entries the list accepts in place of the list, forgetting the steps; how many
    /// were left out.
    int ShowEntries(std::vector<PlaylistEntry> entries, bool modified);
    void AddOneFile(const std::u16string& path);
    void OnRowActivated(int row);
    void OnFilesDropped(const QStringList& hostPaths);
    /// Adds one file of a drop of several; false when it was refused.
    bool AddDroppedFile(const std::u16string& path);
    /// Moves the command's rows to where `placed` puts them, as one step named label; nothing
    /// when they stand there already, unless the command counts even then.
    void MoveCommandRows(RowSet (*placed)(const RowSet& rows, std::size_t size), int label,
                         bool evenInPlace);
    void SortBy(SortKey key, bool ascending, int label);
    /// Runs Clear Missing Files or Clear Duplicate Files and says what it removed.
    void RunCleanup(const std::function<std::optional<CleanupOutcome>()>& cleanup);
    /// Selects what a step (done or undone) touched.
    void SelectChanged(const DocumentChange& change);
    /// After every change: the caption, the undo items, the columns of titles and lengths.
    void AfterChange();
    void UpdateUndoItems();
    /// Shows the Title and Length columns when an entry has either, unless the user chose.
    void ShowDetailColumns();
    void RestoreLayout();
    void StoreLayout();
    /// Where to save once the question about characters the path's type cannot hold is answered:
    /// the path itself, the same name as M3U8, or nullopt for No.
    std::optional<std::u16string> PathKeepingCharacters(const std::u16string& path);
    /// Writes the rows to path, which becomes the document's; false when the write failed (with
    /// a message).
    bool WritePlaylist(const std::u16string& path);
    /// Save Playlist and Save Playlist As; true when the file was written.
    bool SavePlaylist();
    bool SavePlaylistAs();
    /// The caption: the playlist's file name, with "*" while modified.
    void UpdateCaption();
    void ShowStartMessages();
    void AddToolbar();
    void FillRecentMenu();
    QMenu* FilePopup() const;
    QMenu* RecentMenu() const;
    void SetRecentEnabled(bool enabled);
    void InstallShortcuts();

    Services& svc;
    SharedState& shared;
    EditorCompanions& companions;
    StartMode startMode = StartNormal;
    std::u16string commandLinePath;
    PlaylistDocument& document;
    EntryListCtrl* list = nullptr;
    PlaylistModel* model = nullptr;
    MenuBar* menuBar = nullptr;
    bool toolbarMode = true;
    bool columnsChosen = false;  // the user showed or hid a column; no longer shown by the list
    int sortColumn = -1;         // the column the last header click sorted by
    bool sortAscending = true;
    bool closing = false;
    bool discardAgreed = false;  // No was answered during the running command
    bool startingUp = true;      // messages wait until the window is shown
    struct PendingMessage {
        std::u16string text;
        MessageKind kind;
    };
    std::vector<PendingMessage> startMessages;
    ScreenMetrics screenAtLayout;
};
