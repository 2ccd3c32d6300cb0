#pragma once
// What the podcast window's play commands and the shortcut command build on.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/playlist.h"
#include "core/shared_state.h"
#include "headless/podcast_scan.h"

class FileAccess;
class FileChooser;

/// Replaces folder + name with the ASX playlist of list's files from index first on (each
/// reference its folder followed by its name). Nothing is written when folder is empty; a
/// failed write is silent.
void WritePodcastPlaylist(FileAccess& files, std::u16string_view folder, const PodcastList& list,
                          std::u16string_view name, std::size_t first);

/// The shortcut's command line: the program's host path in double quotes, a blank and "-p".
std::u16string QuickLaunchTarget(std::string_view programHostPath);

/// The save chooser for the shortcut file, opened in shortcutFolder. Returns the chosen path
/// only when the chooser gave exactly 1 and a file name; an accepted path, even without a name,
/// makes its folder the next chooser's shortcutFolder.
std::u16string ChooseShortcutFile(FileChooser& chooser, std::u16string& shortcutFolder,
                                  OwnerWindow owner);
