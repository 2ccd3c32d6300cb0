#pragma once

#include <string>

class PlaylistEditor;

/// Commands 1004 and 20001: adds the media files of a chosen folder to the editor's rows.
void ImportMediaFolder(PlaylistEditor& editor);
/// Adds the media files of folder (a path ending in "\\"), and with includeSubfolders those of
/// its subfolders, that are not among the rows yet; the rows count as modified.
void AddMediaFolder(PlaylistEditor& editor, const std::u16string& folder, bool includeSubfolders,
                    bool addToTop);
