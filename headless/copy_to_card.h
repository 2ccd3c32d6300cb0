#pragma once
// Copy to Storage Card: a playlist's files to a folder on a card, and the playlist beside them
// pointing at the copies (core/card_copy_rule.h says where each file goes). Runs on the calling
// thread; the window runs it on a thread of its own and stops it through progress.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/playlist_entry.h"

class DeviceFileSystem;

enum class CardCopyStatus {
    Done,            // every file is on the card and the playlist written
    NoCard,          // the folder is not on a mounted card
    NotEnoughSpace,  // nothing copied: needed is more than available
    NotWritable,     // the folder cannot be made or written
    SamePlaylist,    // the card's playlist would be the playlist copied, which stays as it is
    Stopped,         // progress said stop; the files copied before stay
    CopyFailed,      // a file could not be copied (failedFile, error); those before stay
    PlaylistFailed,  // the files are there, the playlist could not be written
};

struct CardCopyProgress {
    std::u16string file;  // the source being copied
    std::uint64_t bytesDone = 0;
    std::uint64_t bytesTotal = 0;  // of the files that must be copied
};

struct CardCopyResult {
    CardCopyStatus status = CardCopyStatus::Done;
    std::size_t copied = 0;
    std::size_t alreadyThere = 0;  // the same size and modification time on the card already
    std::size_t missing = 0;       // local entries whose file is not there, left out
    std::vector<std::u16string> missingFiles;  // their paths, in playlist order
    std::uint64_t needed = 0;                  // bytes to copy
    std::uint64_t available = 0;               // free bytes on the card when the copy began
    std::u16string failedFile;
    int error = 0;            // errno of CopyFailed
    std::u16string playlist;  // the card's playlist
};

/// The card's playlist: in folder, named as playlistPath ("Playlist.asx" for a playlist never
/// saved).
std::u16string CardPlaylistPath(std::u16string_view playlistPath, std::u16string_view folder,
                                bool fatNames);
/// Copies the files of entries to folder (made where missing) and writes the card's playlist
/// there in the type of playlistPath. progress is told each file as it begins and after each
/// part of it; false from it stops. Before anything is copied the card's free space is checked
/// against what must be copied. The entries' own files and playlistPath are never changed.
CardCopyResult CopyToStorageCard(DeviceFileSystem& files, const std::vector<PlaylistEntry>& entries,
                                 std::u16string_view playlistPath, std::u16string_view folder,
                                 const std::function<bool(const CardCopyProgress&)>& progress);
