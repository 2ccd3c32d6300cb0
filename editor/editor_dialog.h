#pragma once
// The main window (dialog 102): the open playlist's rows, the bottom menu bar with its toolbar
// or soft keys, and every command that changes, saves, cleans or plays the playlist.

#include <QDialog>
#include <string>

#include "core/command_line.h"
#include "core/playlist.h"
#include "platform/ui/screen.h"

class EditorCompanions;
class EntryListCtrl;
class MenuBar;
struct Services;

class EditorDialog final : public QDialog {
    Q_OBJECT
public:
    EditorDialog(Services& services, SharedState& state, EditorCompanions& companions,
                 QWidget* parent = nullptr);
    ~EditorDialog() override;

    void SetStartMode(StartMode mode, std::u16string commandLinePath);
    /// The window's initialisation. False when it closed itself (the quick launch).
    bool StartUp();

    // The rows; column 1 ("Location") holds each entry's full text.
    int RowCount() const;
    std::u16string RowLocation(int row) const;
    bool AddEntryRow(std::u16string_view entry, bool atTop);
    bool IsDuplicateEntry(std::u16string_view entry, int n) const;
    void DeleteAllRows();
    void SyncPlaylistFromList();

    void AskToSave();
    void OpenPlaylistInEditor(const std::u16string& path);
    bool Modified() const { return modified; }
    void SetModified(bool value) { modified = value; }
    /// Ends the modal run; the close sequence runs.
    void CloseEditor(int result);

    /// Runs a command number through the window's command table.
    void OnCommand(int command);

    Services& services() { return svc; }
    SharedState& state() { return shared; }
    EntryListCtrl& List() { return *list; }
    MenuBar& Bar() { return *menuBar; }
    bool ToolbarMode() const { return toolbarMode; }

    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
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
    ScreenMetrics screenAtLayout;
};
