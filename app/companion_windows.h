#pragma once

#include "editor/editor_companions.h"
#include "podcasts/podcast_dialog.h"

/// Connects the editor to the windows of the library, folder import and podcasts.
class CompanionWindows final : public EditorCompanions {
  public:
    PlaylistBrowserOutcome RunPlaylistBrowser(EditorDialog& editor) override;
    void SearchAudioManagerPlaylists(EditorDialog& editor) override;
    void SaveAudioManagerPlaylist(EditorDialog& editor) override;
    void ImportMediaFolder(EditorDialog& editor) override;
    void AddDroppedFolder(EditorDialog& editor, const std::u16string& folder) override;
    bool RunPodcastManager(EditorDialog& editor) override;
    bool RunPodcastQuickLaunch(EditorDialog& editor) override;

  private:
    PodcastState podcasts;  // kept while the program runs, as the editor's shared state is
};
