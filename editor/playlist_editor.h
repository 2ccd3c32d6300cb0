#pragma once
// What the companion windows (the library, the folder import, the podcasts) may ask of the
// editor: its services and shared state, the window their dialogs go over, and its entries. The
// editor window is the one implementation; the companions never see the window's own class.

#include <string>
#include <string_view>
#include <vector>

#include "core/playlist_entry.h"
#include "core/shared_state.h"

class QWidget;
struct Services;
struct SharedState;

class PlaylistEditor {
  public:
    virtual Services& services() = 0;
    virtual SharedState& state() = 0;
    /// The window the companions' dialogs and messages are shown over.
    virtual QWidget* DialogParent() = 0;

    /// The entries, top first, as the list shows them.
    virtual const std::vector<PlaylistEntry>& Entries() const = 0;
    /// Adds the entries the list accepts (EntryDisplayName) at the top or the end as one step
    /// that undo names after the command `label`, and selects the last one added. Never shows a
    /// message and never tests for duplicates; how many were added.
    virtual int AddEntries(std::vector<PlaylistEntry> entries, bool atTop, int label) = 0;
    /// Puts the entries the list accepts in place of the list and forgets the steps before; the
    /// modified mark stays as it is. How many were left out.
    virtual int ReplaceEntries(std::vector<PlaylistEntry> entries) = 0;
    /// Asks "Do you wish to save the playlist?" when there are rows and unsaved changes; true
    /// when the asking command may go on (see EditorDialog::AskToSave).
    virtual bool AskToSave() = 0;
    virtual void SetModified(bool value) = 0;

  protected:
    ~PlaylistEditor() = default;
};
