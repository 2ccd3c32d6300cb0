#include "app/companion_windows.h"

#include "folderimport/import_media_folder.h"
#include "library/library_commands.h"
#include "podcasts/podcast_commands.h"

PlaylistBrowserOutcome CompanionWindows::RunPlaylistBrowser(EditorDialog& editor) {
    return ::RunPlaylistBrowser(editor);
}
void CompanionWindows::SearchAudioManagerPlaylists(EditorDialog& editor) {
    ::SearchAudioManagerPlaylists(editor);
}
void CompanionWindows::SaveAudioManagerPlaylist(EditorDialog& editor) {
    ::SaveAudioManagerPlaylist(editor);
}
void CompanionWindows::ImportMediaFolder(EditorDialog& editor) {
    ::ImportMediaFolder(editor);
}
void CompanionWindows::AddDroppedFolder(EditorDialog& editor, const std::u16string& folder) {
    AddMediaFolder(editor, folder, true, false);
}
bool CompanionWindows::RunPodcastManager(EditorDialog& editor) {
    return ::RunPodcastManager(editor, podcasts);
}
bool CompanionWindows::RunPodcastQuickLaunch(EditorDialog& editor) {
    return ::RunPodcastQuickLaunch(editor, podcasts);
}
