#pragma once
// Dialog 194 "HTC Playlist": the Audio Manager's playlists, to edit, delete or rename.

#include <QDialog>
#include <string>

#include "platform/ui/command_table.h"
#include "platform/ui/screen.h"

class AudioManagerListCtrl;
class MenuBar;
struct Services;

class AudioManagerBrowserDialog final : public QDialog {
    Q_OBJECT
  public:
    /// Lists the playlists of AudioManagerWindowFolder sorted by name. With a parent it takes
    /// the parent window's geometry.
    explicit AudioManagerBrowserDialog(Services& services, QWidget* parent = nullptr);

    void OnCommand(int command);

    /// Set by Edit, which ends the run accepted.
    const std::u16string& ChosenName() const { return chosenName; }
    const std::u16string& Folder() const { return folder; }

    AudioManagerListCtrl& List() { return *list; }
    MenuBar& Bar() { return *menuBar; }

    /// The window's own OK closes it like "Close": only Edit accepts.
    void accept() override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    using CommandRoute = ::CommandRoute<AudioManagerBrowserDialog>;
    static const CommandRoute commandRoutes[];

    void Edit(int command);
    void Delete(int command);
    void Rename(int command);
    void Close(int command);
    void ListMenu(int command);
    void OnRowActivated();
    void Layout();

    Services& services;
    std::u16string folder;
    AudioManagerListCtrl* list;
    MenuBar* menuBar;
    std::u16string chosenName;
    ScreenMetrics screenAtLayout;
};
