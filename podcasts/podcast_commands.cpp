#include "podcasts/podcast_commands.h"

#include "editor/editor_dialog.h"
#include "platform/ui/services.h"
#include "podcasts/podcast_dialog.h"

namespace {

bool RunPodcastDialog(EditorDialog& editor, bool quickLaunch) {
    PodcastDialog dialog(editor.services(), editor.state(), quickLaunch, &editor);
    if (!dialog.Closed()) {
        editor.services().modal.RunDialog(dialog);
    }
    return dialog.Played();
}

}  // namespace

bool RunPodcastManager(EditorDialog& editor) {
    return RunPodcastDialog(editor, false);
}

bool RunPodcastQuickLaunch(EditorDialog& editor) {
    return RunPodcastDialog(editor, true);
}
