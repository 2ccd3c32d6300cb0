#include "library/library_commands.h"

// Placeholder until the library windows are built.
PlaylistBrowserOutcome RunPlaylistBrowser(EditorDialog&) { return {}; }
void SearchAudioManagerPlaylists(EditorDialog&) {}
void SaveAudioManagerPlaylist(EditorDialog&) {}
