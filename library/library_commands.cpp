/*
 * Connects the playlist editor with the library dialogs: each command runs a dialog modally and
 * then moves its result into or out of the editor. Loading an Audio Manager playlist offers to
 * save changes first and then replaces the rows. Saving writes the rows under the chosen name and
 * marks the editor unmodified only after the write succeeded. The two share the playlist title in
 * SharedState.
 */
#include "library/library_commands.h"

#include "core/audio_manager_list.h"
#include "core/playlist.h"
#include "core/shared_state.h"
#include "editor/playlist_editor.h"
#include "library/audio_manager_browser_dialog.h"
#include "library/audio_manager_save_dialog.h"
#include "library/playlist_browser_dialog.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/services.h"

namespace {

// The separator is added here, between the folder from SharedState and the name.
std::u16string AudioManagerPlaylistPath(const SharedState& state, std::u16string_view name) {
    return state.audioManagerFolder + u'\\' + std::u16string(name);
}

}  // namespace

PlaylistBrowserOutcome RunPlaylistBrowser(PlaylistEditor& editor) {
    PlaylistBrowserDialog browser(editor.services(), editor.state(), editor.DialogParent());
    PlaylistBrowserOutcome outcome;
    outcome.accepted = editor.services().modal.RunDialog(browser) == QDialog::Accepted;
    if (outcome.accepted) {
        outcome.chosenPath = browser.ChosenPath();
    }
    // Launched is read however the dialog ended, while chosenPath is filled only when it was
    // accepted.
    outcome.launched = browser.Launched();
    return outcome;
}

void SearchAudioManagerPlaylists(PlaylistEditor& editor) {
    // Loading replaces the rows, so unsaved changes are offered for saving first, as every
    // other command that replaces the list does.
    if (!editor.AskToSave()) {
        return;
    }
    Services& services = editor.services();
    SharedState& state = editor.state();
    AudioManagerBrowserDialog browser(services, editor.DialogParent());
    if (services.modal.RunDialog(browser) != QDialog::Accepted) {
        return;
    }
    // The title kept here becomes the suggestion when SaveAudioManagerPlaylist next opens its
    // dialog.
    state.playlist.title = browser.ChosenName();
    // A file that cannot be read leaves the list as it is.
    std::vector<PlaylistEntry> entries = editor.Entries();
    ReadAudioManagerList(services.files, AudioManagerPlaylistPath(state, browser.ChosenName()),
                         entries);
    // This runs after a failed read too; entries began as a copy of the editor's rows.
    editor.ReplaceEntries(std::move(entries));
}

void SaveAudioManagerPlaylist(PlaylistEditor& editor) {
    // With no rows there is nothing to write, so the dialog is not even shown.
    if (editor.Entries().empty()) {
        return;
    }
    Services& services = editor.services();
    SharedState& state = editor.state();
    AudioManagerSaveDialog dialog(services, state.playlist.title, editor.DialogParent());
    if (services.modal.RunDialog(dialog) != QDialog::Accepted || dialog.SaveName().empty()) {
        return;
    }
    // A name that is not one valid device name would write outside the playlists folder.
    if (!IsValidDeviceName(dialog.SaveName()) ||
        !WriteAudioManagerList(services.files, AudioManagerPlaylistPath(state, dialog.SaveName()),
                               editor.Entries())) {
        services.messages.Show(editor.DialogParent(),
                               Translated("LibraryCommands", "The playlist could not be saved."),
                               MessageKind::Plain);
        return;
    }
    // Clearing the title means the next save starts without a suggestion. The failure path returns
    // before this, so the title and the modified mark survive for another try.
    state.playlist.title.clear();
    editor.SetModified(false);
}
