/*
 * Passes each request of the editor on to a free function that opens the window or does the work,
 * and hands back its result where there is one. The only state held here is the podcast state,
 * which both podcast calls share.
 */
#include "app/companion_windows.h"

#include "folderimport/import_media_folder.h"
#include "library/library_commands.h"
#include "podcasts/podcast_commands.h"

PlaylistBrowserOutcome CompanionWindows::RunPlaylistBrowser(PlaylistEditor& editor) {
    // The leading :: picks the global function; without it the name would mean this member, which
    // would call itself without end.
    return ::RunPlaylistBrowser(editor);
}
void CompanionWindows::SearchAudioManagerPlaylists(PlaylistEditor& editor) {
    ::SearchAudioManagerPlaylists(editor);
}
void CompanionWindows::SaveAudioManagerPlaylist(PlaylistEditor& editor) {
    ::SaveAudioManagerPlaylist(editor);
}
void CompanionWindows::ImportMediaFolder(PlaylistEditor& editor) {
    ::ImportMediaFolder(editor);
}
void CompanionWindows::AddDroppedFolder(PlaylistEditor& editor, const std::u16string& folder) {
    AddMediaFolder(editor, folder, true, false);
}
bool CompanionWindows::RunPodcastManager(PlaylistEditor& editor) {
    return ::RunPodcastManager(editor, podcasts);
}
bool CompanionWindows::RunPodcastQuickLaunch(PlaylistEditor& editor) {
    return ::RunPodcastQuickLaunch(editor, podcasts);
}
