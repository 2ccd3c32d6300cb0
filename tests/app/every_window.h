/*
 * Sets up a small device with sample content and a table of functions that each open one window
 * over it. The constructor fills the device and the file chooser's request; a check then makes an
 * editor with Editor, passes it to a table entry's open function as the parent, and shows the
 * result with ShowWindow. The windows are built from the fixture's own members, so the fixture
 * must outlive them. ResetTranslations works on the application object instead and returns a check
 * that changed the language to English.
 */
#pragma once
// Every window and dialog of the program, opened over a small device, for the checks that must
// hold for all of them (their texts, their accessible names, their fit on the screen).

#include <QApplication>
#include <QTranslator>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/asx.h"
#include "core/audio_manager_list.h"
#include "core/shared_state.h"
#include "editor/add_url_dialog.h"
#include "editor/card_folder_dialog.h"
#include "editor/copy_to_card_dialog.h"
#include "editor/editor_companions.h"
#include "editor/editor_dialog.h"
#include "editor/find_missing_dialog.h"
#include "editor/storage_card_dialog.h"
#include "folderimport/folder_picker_dialog.h"
#include "headless/settings_store.h"
#include "library/audio_manager_browser_dialog.h"
#include "library/audio_manager_save_dialog.h"
#include "library/playlist_browser_dialog.h"
#include "library/rename_dialog.h"
#include "platform/ui/file_chooser_dialog.h"
#include "platform/ui/translations.h"
#include "podcasts/podcast_dialog.h"
#include "podcasts/podcast_folder_dialog.h"
#include "tests/support/fakes.h"

/// A device with a playlist, a podcast, an Audio Manager playlist and folders to list.
class WindowsOverDevice {
  public:
    WindowsOverDevice() {
        device.Write(u"\\Music\\Jazz\\Blue Train.mp3");
        device.Write(u"\\Podcasts\\Episode 1.mp3");
        // The playlist mixes a track that is on the device, one that is not (Gone.mp3 is never
        // written) and a stream address, so the editor has different kinds of entry to show.
        device.Write(u"\\My Documents\\Road Trip.asx",
                     AsxBytes({u"\\Music\\Jazz\\Blue Train.mp3", u"\\Music\\Gone.mp3",
                               u"http://radio.example.org/jazz.mp3"}));
        device.Write(std::u16string(AudioManagerFolderDefault) + u"\\Favourites");
        // Stored in the registry rather than passed to a window, so it has to be in place before a
        // window that reads it is opened.
        SavePodcastFolder(*device.registry, u"\\Podcasts\\");
        // The request's owner is left out because no editor exists yet; the "file chooser" entry
        // fills it in on opening.
        request.filters = {{u"Windows Media Playlist (*.asx)", u"*.asx"},
                           {u"All Files (*.*)", u"*.*"}};
        request.initialFolder = u"\\My Documents\\";
        request.title = u"Save Playlist";
    }

    /// The editor with its playlist open, in soft-key or toolbar mode.
    std::unique_ptr<EditorDialog> Editor(bool softkeys) {
        // The editor's constructor takes no mode, so the setting is saved to the registry before
        // the editor is made. It stays there for later windows of the same fixture until Editor is
        // called again.
        SaveSoftkeyMode(*device.registry, softkeys);
        auto window = std::make_unique<EditorDialog>(*device.services, device.state, companions);
        // The start mode and the path must be set before StartUp, which takes no arguments of its
        // own.
        window->SetStartMode(StartOpenPlaylist, u"\\My Documents\\Road Trip.asx");
        window->StartUp();
        return window;
    }

    // One table entry: a name to tell the windows apart and the function that makes the window.
    // The caller owns the result, yet the editor is passed as its parent, and Qt deletes children
    // with their parent. Destroy the window before the editor, or it would be deleted twice.
    struct Window {
        const char* name;
        std::function<std::unique_ptr<QWidget>(WindowsOverDevice&, QWidget* editor)> open;
    };

    /// Each window, opened over the editor as the program opens it (not yet shown).
    static const std::vector<Window>& All() {
        // Built on the first call and shared by every fixture afterwards. The functions therefore
        // capture nothing and get the fixture as an argument; a captured one would dangle once its
        // test ended.
        static const std::vector<Window> windows = {
            {"editor with soft keys",
             [](WindowsOverDevice& d, QWidget*) -> std::unique_ptr<QWidget> {
                 // Ignores the editor passed in and makes its own, leaving soft-key mode saved in
                 // the registry. Toolbar mode has no entry in this table; a check that needs it
                 // calls Editor(false).
                 return d.Editor(true);
             }},
            {"add URL",
             [](WindowsOverDevice& d, QWidget* editor) -> std::unique_ptr<QWidget> {
                 return std::make_unique<AddUrlDialog>(d.device.messages, editor);
             }},
            {"storage card",
             [](WindowsOverDevice&, QWidget* editor) -> std::unique_ptr<QWidget> {
                 // The card names are given directly, since the constructor adds no card to the
                 // device.
                 return std::make_unique<StorageCardDialog>(
                     std::vector<std::u16string>{u"Storage Card"},
                     std::vector<std::u16string>{u"SD Card"}, editor);
             }},
            {"find missing files",
             [](WindowsOverDevice& d, QWidget* editor) -> std::unique_ptr<QWidget> {
                 // One row for each outcome: a single match, two possible places, and a default
                 // result with none. The leading numbers are indexes into entries, so 1 stands for
                 // Lost.mp3 there; keep both lists in step. The results are written out by hand,
                 // with no search of the device behind them.
                 std::vector<MissingEntry> missing = {
                     {0, u"\\Music\\Gone.mp3", {MovedFile::Found, {u"\\Music\\Jazz\\Gone.mp3"}, 1}},
                     {1,
                      u"\\Music\\Lost.mp3",
                      {MovedFile::Ambiguous, {u"\\A\\Lost.mp3", u"\\B\\Lost.mp3"}, 2}},
                     {2, u"\\Music\\Never.mp3", {}}};
                 return std::make_unique<FindMissingDialog>(d.entries, std::move(missing), editor);
             }},
            {"card folder",
             [](WindowsOverDevice& d, QWidget* editor) -> std::unique_ptr<QWidget> {
                 return std::make_unique<CardFolderDialog>(
                     *d.device.files, std::vector<std::u16string>{u"Storage Card"}, editor);
             }},
            {"copy to storage card",
             [](WindowsOverDevice& d, QWidget* editor) -> std::unique_ptr<QWidget> {
                 // The playlist named here is on the device, but none of the three entries is, so
                 // there are no tracks to read for a copy.
                 return std::make_unique<CopyToCardDialog>(*d.device.files, d.entries,
                                                           u"\\My Documents\\Road Trip.asx",
                                                           u"\\Storage Card\\Trip", editor);
             }},
            {"import folder",
             [](WindowsOverDevice& d, QWidget* editor) -> std::unique_ptr<QWidget> {
                 return std::make_unique<FolderPickerDialog>(*d.device.services, u"\\Music\\",
                                                             editor);
             }},
            {"playlist browser",
             [](WindowsOverDevice& d, QWidget* editor) -> std::unique_ptr<QWidget> {
                 return std::make_unique<PlaylistBrowserDialog>(*d.device.services, d.device.state,
                                                                editor);
             }},
            {"rename playlist",
             [](WindowsOverDevice&, QWidget* editor) -> std::unique_ptr<QWidget> {
                 auto dialog = std::make_unique<RenameDialog>(editor);
                 // The original name is not a constructor argument, so it is set before the dialog
                 // is handed back.
                 dialog->SetOriginalName(u"Road Trip");
                 return dialog;
             }},
            {"Audio Manager browser",
             [](WindowsOverDevice& d, QWidget* editor) -> std::unique_ptr<QWidget> {
                 return std::make_unique<AudioManagerBrowserDialog>(*d.device.services, editor);
             }},
            {"Audio Manager save",
             [](WindowsOverDevice& d, QWidget* editor) -> std::unique_ptr<QWidget> {
                 return std::make_unique<AudioManagerSaveDialog>(*d.device.services, u"", editor);
             }},
            {"podcast manager",
             [](WindowsOverDevice& d, QWidget* editor) -> std::unique_ptr<QWidget> {
                 return std::make_unique<PodcastDialog>(*d.device.services, d.podcasts, false,
                                                        editor);
             }},
            {"podcast folder",
             [](WindowsOverDevice& d, QWidget* editor) -> std::unique_ptr<QWidget> {
                 return std::make_unique<PodcastFolderDialog>(*d.device.services, u"\\Podcasts\\",
                                                              editor);
             }},
            {"file chooser",
             [](WindowsOverDevice& d, QWidget* editor) -> std::unique_ptr<QWidget> {
                 // The owner is known only now. This changes the fixture's shared request, which
                 // keeps the pointer until the next opening replaces it, so do not use the request
                 // after the editor is gone.
                 d.request.owner = static_cast<OwnerWindow>(editor);
                 return std::make_unique<FileChooserDialog>(
                     *d.device.files, d.device.messages, d.request, FileChooserDialog::Kind::Save);
             }},
        };
        return windows;
    }

    // Declared first, so it is destroyed last, after the other members.
    TestDevice device;
    EditorCompanions companions;
    PodcastState podcasts;
    FileChooserRequest request;
    // The order matters to the "find missing files" entry, which refers to these by index 0 to 2.
    std::vector<PlaylistEntry> entries = {
        {u"\\Music\\Gone.mp3"}, {u"\\Music\\Lost.mp3"}, {u"\\Music\\Never.mp3"}};
};

/// Takes out every translation the program installed, and puts English back.
inline void ResetTranslations() {
    // Needs an existing application object, and finds only the translators that are its direct
    // children. The search returns a list of its own, so deleting translators inside the loop does
    // not disturb it.
    for (QTranslator* translator : qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    InstallTranslations(*qApp, {QStringLiteral("en")});
}

/// Shows a window and lets it lay itself out.
inline void ShowWindow(QWidget& window) {
    window.show();
    // Showing a window leaves layout and paint events in the queue; handling them here lets a
    // check measure the widgets as soon as this returns.
    QApplication::processEvents();
}
