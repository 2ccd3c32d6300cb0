#pragma once
// What the companion windows (the library, the folder import, the podcasts) may ask of the
// editor: its services and shared state, the window their dialogs go over, and its rows. The
// editor window is the one implementation; the companions never see the window's own class.

#include <string>
#include <string_view>

class QWidget;
struct Services;
struct SharedState;

class PlaylistEditor {
  public:
    virtual Services& services() = 0;
    virtual SharedState& state() = 0;
    /// The window the companions' dialogs and messages are shown over.
    virtual QWidget* DialogParent() = 0;

    /// The rows, top first; each holds an entry's full text.
    virtual int RowCount() const = 0;
    virtual std::u16string RowLocation(int row) const = 0;
    /// Adds one row for an accepted entry; false (and no change) when rejected. Never shows a
    /// message, never tests for duplicates, never touches the modified flag.
    virtual bool AddEntryRow(std::u16string_view entry, bool atTop) = 0;
    virtual void DeleteAllRows() = 0;
    /// Brings the shared playlist's entries up to date with the rows.
    virtual void SyncPlaylistFromList() = 0;
    /// Asks "Do you wish to save the playlist?" when there are rows and unsaved changes; true
    /// when the asking command may go on (see EditorDialog::AskToSave).
    virtual bool AskToSave() = 0;
    virtual void SetModified(bool value) = 0;

  protected:
    ~PlaylistEditor() = default;
};
