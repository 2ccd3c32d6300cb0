#pragma once
// The process-wide state every window shares: the one open playlist, what the file choosers
// remember, the recent playlists.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/audio_manager_list.h"
#include "core/playlist_document.h"

/// Folders and types the file choosers remember during one run.
struct ChooserMemory {
    std::u16string saveFolder = u"\\";
    std::u16string openFolder = u"\\";
    std::u16string mediaFolder = u"\\";
    std::u16string programFolder = u"\\";
    std::u16string importFolder;
    std::u16string playlistType = u"asx";
    std::u16string mediaType = u"mp3";
};

/// A remembered folder counts as chosen once it has two characters or more.
inline bool IsChosenFolder(std::u16string_view folder) {
    return folder.size() >= 2;
}

/// Opaque handle of the window that owns the file choosers.
using OwnerWindow = const void*;

/// Five recent-playlist slots; the used ones run from slot 0 (oldest) upward.
using RecentPlaylists = std::array<std::u16string, 5>;

/// Every single instance of the program, created before start-up and passed to the windows.
struct SharedState {
    PlaylistDocument playlist;  // the one open playlist
    ChooserMemory chooser;
    RecentPlaylists recentPlaylists;
    std::u16string audioManagerFolder{AudioManagerFolderDefault};
    OwnerWindow ownerWindow = nullptr;
    std::vector<std::u16string> playlistSearchResults;
};

/// Opening a playlist by path: seeds the not-yet-chosen folders and the playlist type, and sets
/// the title from the file name, as every way of opening a playlist does.
void SeedFromOpenedPlaylist(std::u16string_view path, ChooserMemory& memory, std::u16string& title);
