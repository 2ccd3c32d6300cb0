#pragma once
// The desktop's installed applications, from their desktop entries in the XDG data folders.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct DesktopApplication {
    std::string id;                 // "org.example.Player.desktop"
    std::u16string name;            // Name, in the user's language where the entry has it
    std::string icon;               // Icon: a theme name or an absolute path; may be empty
    std::vector<std::string> exec;  // Exec split into arguments, field codes as they stand
    std::string tryExec;            // TryExec: the program whose presence tells it is installed
    std::vector<std::string> mimeTypes;
};

/// This program's own desktop entry, as the build installs it.
inline constexpr std::string_view OwnDesktopId = "tunewright.desktop";

/// The installed applications whose entries declare one of the MIME types, each desktop-file id
/// once (the user's own entries first, as in $XDG_DATA_HOME then $XDG_DATA_DIRS), sorted by
/// name. Hidden entries, entries that are not applications and those whose program is not
/// installed (IsInstalled) are left out.
std::vector<DesktopApplication> ApplicationsFor(const std::vector<std::string>& mimeTypes);
/// The installed application of a desktop-file id ("org.example.Player.desktop"), found as
/// ApplicationsFor finds them; nullopt when there is none.
std::optional<DesktopApplication> ApplicationWithId(std::string_view id);

/// One entry's text parsed, or an empty id when it is no usable application.
DesktopApplication ParseDesktopEntry(std::string_view text, std::string id);
/// Whether the application's program is there: its TryExec, else the program of its Exec, is an
/// executable file (an absolute path, or a name on PATH).
bool IsInstalled(const DesktopApplication& application);

/// The command line of an application for an open-command record: the program in double
/// quotes, then its arguments, the file's field codes (%f, %F, %u, %U) as %1; arguments with
/// blanks are quoted. Empty when an argument cannot be written that way (it holds a quote).
std::u16string RecordCommandOf(const DesktopApplication& application);
