#pragma once
// Dialog 143 "Playlist": every playlist file on the device, to edit, delete, rename or launch.

#include <QDialog>
#include <string>

#include "core/shared_state.h"
#include "platform/ui/command_table.h"

class MenuBar;
class PlaylistListCtrl;
struct Services;
struct SharedState;

class PlaylistBrowserDialog final : public QDialog {
    Q_OBJECT
  public:
    /// Searches the device under the wait cursor and lists the finds sorted by name. With a
    /// parent it takes the parent window's geometry, as full-screen windows do here.
    PlaylistBrowserDialog(Services& services, SharedState& state, QWidget* parent = nullptr);

    void OnCommand(int command);

    /// Set by Edit, which ends the run accepted.
    const std::u16string& ChosenPath() const { return chosenPath; }
    /// Set by a Launch the shell accepted, which ends the run accepted.
    bool Launched() const { return launched; }

    PlaylistListCtrl& List() { return *list; }
    MenuBar& Bar() { return *menuBar; }

    /// The window's own OK closes it like "Close": only Edit and Launch accept.
    void accept() override;

  private:
    using CommandRoute = ::CommandRoute<PlaylistBrowserDialog>;
    static const CommandRoute commandRoutes[];

    void Edit(int command);
    void Delete(int command);
    void Rename(int command);
    void Launch(int command);
    void Close(int command);
    void ListMenu(int command);
    void OnRowActivated();
    std::u16string RowPath(int row) const;

    Services& services;
    PlaylistListCtrl* list;
    MenuBar* menuBar;
    std::u16string chosenPath;
    bool launched = false;
};
