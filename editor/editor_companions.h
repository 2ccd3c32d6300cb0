#pragma once
// The windows of the other subsystems that the editor opens. The application fills them in;
// the defaults stand in where a window is not wired.

#include <string>

class PlaylistEditor;

struct PlaylistBrowserOutcome {
    bool accepted = false;
    std::u16string chosenPath;  // set by Edit
    bool launched = false;      // set by a successful Launch
};

class EditorCompanions {
  public:
    virtual ~EditorCompanions() = default;
    virtual PlaylistBrowserOutcome RunPlaylistBrowser(PlaylistEditor&) { return {}; }
    /// Command 32829.
    virtual void SearchAudioManagerPlaylists(PlaylistEditor&) {}
    /// Command 32830.
    virtual void SaveAudioManagerPlaylist(PlaylistEditor&) {}
    /// Commands 1004 and 20001.
    virtual void ImportMediaFolder(PlaylistEditor&) {}
    /// A folder dropped on the list: its media files with those of its subfolders, at the end.
    virtual void AddDroppedFolder(PlaylistEditor&, const std::u16string& /*folder*/) {}
    /// Command 1010: runs the podcast manager; true when it played, so the editor closes.
    virtual bool RunPodcastManager(PlaylistEditor&) { return false; }
    /// The quick-launch start: true when the podcast folder was played.
    virtual bool RunPodcastQuickLaunch(PlaylistEditor&) { return false; }
};
