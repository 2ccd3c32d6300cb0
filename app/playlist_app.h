#pragma once
// Start-up: the argument text, the mode, the real services and the modal run of the editor.

#include <QStringList>
#include <string>
#include <string_view>

class DeviceFileSystem;
class EditorCompanions;
struct Services;
struct SharedState;

class PlaylistApp final {
  public:
    /// The program: the process ends when the editor window closes. Returns 0, or 2 after the
    /// usage for an option it does not know (--help and --version print and return 0 at once).
    static int Run(int argc, char** argv);

    /// The arguments Qt left over, joined by single blanks. An absolute host path inside the
    /// device becomes its device path first, so a file manager's host path opens the playlist.
    static std::u16string ArgumentText(const QStringList& arguments, const DeviceFileSystem& files);

    /// Classifies the text, starts the editor and runs it through services.modal unless it
    /// closed itself. True when the editor window ran.
    static bool RunEditor(Services& services, SharedState& state, EditorCompanions& companions,
                          std::u16string_view argumentText);
};
