#pragma once
// The one open playlist and the process-wide state every window shares.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/playlist_document.h"
#include "core/playlist_entry.h"

/// The longest entry a playlist keeps: the longest device path the file system can open.
inline constexpr std::size_t LongestEntry = 32767;
/// True when a playlist may hold the location: at most LongestEntry units and no control
/// character, so that no line break splits it in a file. Loading leaves out and counts any other
/// entry, and saving one fails. (Titles are written on one line by the writers themselves.)
bool IsStorableEntry(std::u16string_view location);
/// IsStorableEntry for every entry, judged in parts on several threads for a long list.
bool AllStorable(const std::vector<PlaylistEntry>& entries);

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

inline constexpr std::u16string_view AudioManagerFolderDefault =
    u"\\Application Data\\HTC\\AudioManager\\playlists";
inline constexpr std::u16string_view AudioManagerFolderFallback =
    u"\\Application Data\\HTC\\AudioManager_Eng\\playlists";
inline constexpr std::u16string_view SettingsStoreKey = u"Software\\Apps\\Harnwick Tunewright";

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

/// The length of the scheme and "://" that begin an address (a letter, then letters, digits,
/// "+", "-" or "."), or 0 when the entry begins with none.
std::size_t AddressSchemeLength(std::u16string_view entry);

/// Up to and including the last backslash; empty when there is none.
std::u16string FolderPart(std::u16string_view path);
/// After the last backslash; the whole text when there is none.
std::u16string FileNamePart(std::u16string_view path);
/// The last three characters (the whole text when shorter); no dot is looked for.
std::u16string TypeSuffix(std::u16string_view path);
/// FileNamePart of the entry without its last four characters, as a part of the entry.
std::u16string_view EntryTitle(std::u16string_view entry);

/// Opening a playlist by path: seeds the not-yet-chosen folders and the playlist type, and sets
/// the title from the file name, as every way of opening a playlist does.
void SeedFromOpenedPlaylist(std::u16string_view path, ChooserMemory& memory, std::u16string& title);
