/*
 * Both entry points build the podcast window on the caller's state and report whether it played.
 */
#include "podcasts/podcast_commands.h"

#include "editor/playlist_editor.h"
#include "platform/ui/services.h"
#include "podcasts/podcast_dialog.h"

namespace {

bool RunPodcastDialog(PlaylistEditor& editor, PodcastState& state, bool quickLaunch) {
    PodcastDialog dialog(editor.services(), state, quickLaunch, editor.DialogParent());
    // A quick launch may have finished inside the constructor; the window must then not be run.
    if (!dialog.Closed()) {
        editor.services().modal.RunDialog(dialog);
    }
    return dialog.Played();
}

}  // namespace

bool RunPodcastManager(PlaylistEditor& editor, PodcastState& state) {
    return RunPodcastDialog(editor, state, false);
}

bool RunPodcastQuickLaunch(PlaylistEditor& editor, PodcastState& state) {
    return RunPodcastDialog(editor, state, true);
}
