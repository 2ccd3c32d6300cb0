#include "podcasts/podcast_commands.h"

#include "editor/editor_dialog.h"
#include "platform/ui/services.h"
#include "podcasts/podcast_dialog.h"

namespace {

bool RunPodcastDialog(EditorDialog& editor, PodcastState& state, bool quickLaunch) {
    PodcastDialog dialog(editor.services(), state, quickLaunch, &editor);
    if (!dialog.Closed()) {
        editor.services().modal.RunDialog(dialog);
    }
    return dialog.Played();
}

}  // namespace

bool RunPodcastManager(EditorDialog& editor, PodcastState& state) {
    return RunPodcastDialog(editor, state, false);
}

bool RunPodcastQuickLaunch(EditorDialog& editor, PodcastState& state) {
    return RunPodcastDialog(editor, state, true);
}
