#pragma once
// Dialog 148, the podcast manager: the media files of the podcast folder, newest first, the
// folder choice, the three play commands and the quick-launch shortcut.

#include <QDialog>
#include <string>

#include "core/playlist.h"
#include "core/shared_state.h"
#include "headless/podcast_scan.h"
#include "platform/ui/command_table.h"
#include "platform/ui/screen.h"

class MenuBar;
class PodcastListCtrl;
class QLineEdit;
class QPushButton;
struct Services;

/// What the podcast window works on: the chosen folder and its files, the window that owns the
/// choosers while it is open, and the shortcut chooser's folder, which the program keeps from
/// one opening to the next.
struct PodcastState {
    std::u16string folder;
    PodcastList list;
    OwnerWindow ownerWindow = nullptr;
    // Empty until the first shortcut chooser, which starts in the desktop's applications folder.
    std::u16string shortcutFolder;
};

class PodcastDialog final : public QDialog {
    Q_OBJECT
  public:
    /// The whole opening: loads "Folder", refreshes the list and, with quickLaunch, plays the
    /// folder and closes before the window is ever run.
    PodcastDialog(Services& services, PodcastState& state, bool quickLaunch, QWidget* parent);
    ~PodcastDialog() override;

    /// A play was accepted by the shell (in the quick launch: attempted).
    bool Played() const { return played; }
    /// The window has closed already, so the opener does not run it.
    bool Closed() const { return closed; }

    /// Runs a command or a tap-and-hold menu command through the command table.
    void OnCommand(int command);
    /// Rescans the folder, refills the rows with the resume selection and writes "podcast.asx"
    /// when files were found. Does nothing while no folder is chosen.
    void RefreshPodcastList();

    PodcastListCtrl& List() { return *list; }
    void done(int result) override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    using CommandRoute = ::CommandRoute<PodcastDialog, void (PodcastDialog::*)()>;
    static const CommandRoute commandRoutes[];

    void Browse();
    void PlayAll();
    void PlayFrom();
    void PlaySelected();
    void CreateQuickLaunchShortcut();
    void Close();
    /// Hands a file to the shell; on success sets played and closes the window.
    void Play(const std::u16string& path, std::u16string_view verb);
    void RunQuickLaunch();
    void LayOut();

    Services& services;
    PodcastState& state;
    bool quickLaunch;
    bool played = false;
    bool closed = false;
    bool opening = false;  // the quick launch plays before the window is shown
    QWidget* client;
    QLineEdit* folderEdit;
    QPushButton* browseButton;
    PodcastListCtrl* list;
    MenuBar* menuBar;
    QRect editStart;
    QRect buttonStart;
    QRect listStart;
    ScreenMetrics screenAtLayout;
};
