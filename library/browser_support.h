#pragma once
// What the playlist browser and the Audio Manager browser do alike.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class MenuBar;
class QDialog;
class QWidget;
struct Services;

/// Asks "Are you sure you want to delete the selected playlist?"; on Yes moves the file to the
/// desktop's trash (MoveToTrash). True only when the file is gone; a failed move shows nothing.
bool ConfirmAndDeletePlaylist(Services& services, QWidget* parent, std::u16string_view path);

/// Runs the rename dialog for folder + name, offering name without its last extensionLength
/// characters, which are appended again to the typed name. Returns the new name once the file
/// has it. Shows "No filename given!" for a blank name and "File cannot be renamed!" when the
/// file system refuses or the name is not a single valid device name (a "\" or "/" would move
/// the file to another folder). A change of letter case only is silently not performed.
std::optional<std::u16string> RenamePlaylistFile(Services& services, QWidget* parent,
                                                 std::u16string_view folder,
                                                 std::u16string_view name,
                                                 std::size_t extensionLength);

/// The browsers' keys, as file managers have them: Delete deletes the selected playlist and F2
/// renames it (the commands ID_DELETE_PLAYLIST and ID_RENAME_PLAYLIST, sent to onCommand).
void AddBrowserKeys(QDialog& window, const std::function<void(int)>& onCommand);

/// The browsers' layout: the list fills the client area above the menu bar.
void PlaceListAboveBar(QWidget& window, QWidget& list, MenuBar& bar);
