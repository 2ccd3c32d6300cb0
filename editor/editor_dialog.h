#pragma once
// The main window (dialog 102): the open playlist's rows, the bottom menu bar with its toolbar
// or soft keys, and every command that changes, saves, cleans or plays the playlist.

#include <QDialog>
#include <QPersistentModelIndex>
#include <QStringList>
#include <string>
#include <vector>

#include "core/command_line.h"
#include "core/playlist.h"
#include "editor/playlist_editor.h"
#include "platform/ui/command_table.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/screen.h"

class EditorCompanions;
class EntryListCtrl;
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

    // The rows; column 1 ("Location") holds each entry's full text.
    int RowCount() const override;
    std::u16string RowLocation(int row) const override;
    /// Adds one row for an accepted entry; false (and no change) when rejected. Never shows a
    /// message, never tests for duplicates, never touches the modified flag.
    /// \note The new row becomes the selected row, scrolled into view, once control returns to
    /// the event loop or the next command runs: a run of additions selects only its last row.
    bool AddEntryRow(std::u16string_view entry, bool atTop) override;
    /// True when one of rows 0..n-1 holds the entry, ignoring letter case only.
    bool IsDuplicateEntry(std::u16string_view entry, int n) const;
    void DeleteAllRows() override;
    void SyncPlaylistFromList() override;

    /// Asks "Do you wish to save the playlist?" when there are rows and unsaved changes. True
    /// when the command that asked may replace the list or end the program: the answer was No,
    /// or Yes and the save wrote the file. Cancel, dismissing the question and a save that wrote
    /// nothing give false. No counts for the rest of the command, and leaves `modified` as it
    /// is: the command clears it only when it really replaces the list.
    bool AskToSave() override;
    /// The one way a playlist file is loaded: path, title and folders, rows, recent list. A file
    /// that cannot be read is reported and leaves everything as it was (false).
    bool OpenPlaylistInEditor(const std::u16string& path);
    bool Modified() const { return modified; }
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
    void OnUpdateCardPath(int);
    void OnMode(int command);
    void OnFileAssociation(int command);
    void OnPodcast(int);
    void OnAbout(int);

    void AddOneFile(const std::u16string& path);
    void OnRowActivated();
    void OnFilesDropped(const QStringList& hostPaths);
    /// Adds one file of a drop of several; false when it was refused.
    bool AddDroppedFile(const std::u16string& path);
    void MoveSelectedRow(int row, int direction);
    void MoveSelectedRowTo(int target);
    /// Asks before a type that keeps only the ANSI code page replaces characters by "?"; true
    /// when nothing is lost or the user agrees.
    bool AcceptsCharactersLost(const std::u16string& path);
    /// Writes the rows to path; false when nothing was written: the user declined the question
    /// above, or the write failed (with a message).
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
    /// Selects the last row that AddEntryRow added and scrolls it into view.
    void ShowAddedRow();
    void InstallShortcuts();

    Services& svc;
    SharedState& shared;
    EditorCompanions& companions;
    StartMode startMode = StartNormal;
    std::u16string commandLinePath;
    EntryListCtrl* list = nullptr;
    MenuBar* menuBar = nullptr;
    bool toolbarMode = true;
    bool modified = false;
    bool closing = false;
    bool discardAgreed = false;  // No was answered during the running command
    bool startingUp = true;      // messages wait until the window is shown
    bool closeAfterStartMessages = false;
    struct PendingMessage {
        std::u16string text;
        MessageKind kind;
    };
    std::vector<PendingMessage> startMessages;
    QPersistentModelIndex addedRow;          // the last row added, until it is shown
    QPersistentModelIndex markBeforeAdding;  // the selection mark when the run of additions began
    bool addedAtTop = false;
    bool addedRowPending = false;
    ScreenMetrics screenAtLayout;
};
