#pragma once
// The request the open and save choosers take, and the playlist and media choosers built on it.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/playlist.h"
#include "core/shared_state.h"

inline constexpr unsigned OFN_HIDEREADONLY = 0x4;
inline constexpr unsigned OFN_OVERWRITEPROMPT = 0x2;
inline constexpr unsigned OFN_PATHMUSTEXIST = 0x800;
inline constexpr int FileBufferCapacity = 260;  // characters, terminating zero included

struct FileFilter {
    std::u16string description;
    std::u16string pattern;  // such as "*.asx" or "*.*"
};

struct FileChooserRequest {
    OwnerWindow owner = nullptr;
    std::vector<FileFilter> filters;
    std::u16string file;  // at first the suggested name; after acceptance the full device path
    int fileCapacity = FileBufferCapacity;
    std::u16string initialFolder;
    std::u16string title;
    unsigned flags = 0;
    std::u16string defaultExtension;  // without the dot; empty for none
    int filterIndex = 0;
    /// The program chooser: a typed absolute host path ("/usr/bin/mpv") or a command name found
    /// on PATH is chosen as that host program, returned as its absolute host path.
    bool hostPrograms = false;
    /// Asked with the chosen path before the chooser closes: the path to return (the same or
    /// another), or nullopt to stay open for another choice. Empty: every choice is taken.
    std::function<std::optional<std::u16string>(const std::u16string& path)> confirm;
};

/// What a save chooser starts with besides the remembered folder and type.
struct SaveChoice {
    std::u16string suggestedName;  // the name in the chooser's name box at first
    std::function<std::optional<std::u16string>(const std::u16string& path)> confirm;
};

/// Shows the modal open or save chooser; 1 means accepted.
class FileChooser {
  public:
    virtual ~FileChooser() = default;
    virtual int GetOpenFileName(FileChooserRequest& request) = 0;
    virtual int GetSaveFileName(FileChooserRequest& request) = 0;
};

/// Every type of the format table, the remembered one first, then "All Playlists".
std::vector<FileFilter> PlaylistFilters(std::u16string_view playlistType);
/// PlaylistFilters of the types that are written.
std::vector<FileFilter> SavePlaylistFilters(std::u16string_view playlistType);
std::vector<FileFilter> MediaFilters(std::u16string_view mediaType);

/// Each returns the chosen full path, or empty when cancelled or no file name was chosen.
std::u16string ChooseSavePlaylist(FileChooser& chooser, ChooserMemory& memory, OwnerWindow owner,
                                  SaveChoice choice = {});
std::u16string ChooseOpenPlaylist(FileChooser& chooser, ChooserMemory& memory, OwnerWindow owner);
std::u16string ChooseMediaFile(FileChooser& chooser, ChooserMemory& memory, OwnerWindow owner);
std::u16string ChooseProgramFile(FileChooser& chooser, ChooserMemory& memory, OwnerWindow owner);
