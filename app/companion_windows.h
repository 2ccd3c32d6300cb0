#pragma once

#include "editor/editor_companions.h"
#include "podcasts/podcast_dialog.h"

/// Connects the editor to the windows of the library, folder import and podcasts.
class CompanionWindows final : public EditorCompanions {
  public:
    PlaylistBrowserOutcome RunPlaylistBrowser(PlaylistEditor& editor) override;
    void SearchAudioManagerPlaylists(PlaylistEditor& editor) override;
    void SaveAudioManagerPlaylist(PlaylistEditor& editor) override;
    void ImportMediaFolder(PlaylistEditor& editor) override;
    void AddDroppedFolder(PlaylistEditor& editor, const std::u16string& folder) override;
    bool RunPodcastManager(PlaylistEditor& editor) override;
    bool RunPodcastQuickLaunch(PlaylistEditor& editor) override;

  private:
    PodcastState podcasts;  // kept while the program runs, as the editor's shared state is
};
