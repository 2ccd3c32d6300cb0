#pragma once
// The editor's commands that open the playlist library's windows.

#include "editor/editor_companions.h"

class PlaylistEditor;

/// Runs the playlist browser modally and reports how it ended.
PlaylistBrowserOutcome RunPlaylistBrowser(PlaylistEditor& editor);
/// Command 32829: choose an Audio Manager playlist and load it into the editor.
void SearchAudioManagerPlaylists(PlaylistEditor& editor);
/// Command 32830: save the editor's rows as an Audio Manager playlist.
void SaveAudioManagerPlaylist(PlaylistEditor& editor);
