#pragma once
// Associating a playlist type with a program: the record (platform/association_record.h) that
// the shell follows when it opens a file of the type.

#include <string>
#include <string_view>

#include "core/playlist.h"
#include "core/shared_state.h"

class QWidget;
struct Services;

/// "wmplayer.exe \"%1\"" when programPath holds "wmplayer.exe" (case-sensitive) at any position
/// after its first character; otherwise the path in double quotes, a blank and %1.
std::u16string OpenCommandFor(std::u16string_view programPath);
/// Associates the extension with a chosen program (a device path, or a host program's absolute
/// path) and tells the user so. Silently does nothing for a program directly in the root folder
/// (or a device path without a backslash), and when a key cannot be written; an extension key
/// made before a failed command key stays.
void AssociateFileType(Services& services, QWidget* owner, std::u16string_view programPath,
                       std::u16string_view extension);
/// What the application menu's items carry: the applications from 1 on, then "Other Program...".
inline constexpr int FirstApplicationChoice = 1;
inline constexpr int OtherProgramChoice = 1000;

/// The editor's "File Association" commands (ASX, M3U and PLS files): offers the installed
/// applications that declare the type (their name and icon) and "Other Program...", which asks
/// with the program chooser; then associates. Without such applications the chooser comes at
/// once. Other commands do nothing.
void RunFileAssociation(Services& services, ChooserMemory& memory, QWidget* owner, int command);
