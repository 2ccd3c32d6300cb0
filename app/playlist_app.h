#pragma once
// Start-up: the argument text, the mode, the real services and the modal run of the editor.

#include <QStringList>
#include <string>
#include <string_view>

#include "core/shared_state.h"
#include "resources/menus.h"

class DeviceFileSystem;
class EditorCompanions;
struct Services;
struct SharedState;

/// What start-up takes from the arguments: the text to classify, and whether they named more
/// playlists than that one (one playlist is opened at a time).
struct StartArguments {
    std::u16string text;
    bool morePlaylists = false;
};

/// Said when the arguments named more playlists than the one opened.
inline constexpr std::u16string_view OnlyFirstPlaylistText =
    TRANSLATABLE("PlaylistApp", "Only the first playlist was opened.");

class PlaylistApp final {
  public:
    /// The program: the process ends when the editor window closes. Returns 0, or 2 after the
    /// usage for an option it does not know (--help and --version print and return 0 at once).
    static int Run(int argc, char** argv);

    /// The argument text for the arguments Qt left over, as a desktop passes them: an absolute
    /// or relative host path or a local file:// URL (file:///... or file://localhost/...) inside
    /// the device becomes its device path. The arguments joined by blanks are taken when they
    /// name a playlist file; else, of several, the first that names one, and morePlaylists tells
    /// whether another one is of a playlist type. Otherwise one argument of a playlist type is
    /// taken as it converts (opening it then says why it cannot be read), and anything else stays
    /// as it was given.
    static StartArguments ArgumentText(const QStringList& arguments, const DeviceFileSystem& files);

    /// Classifies the text, starts the editor and runs it through services.modal unless it
    /// closed itself. True when the editor window ran. A text that starts no mode is named in a
    /// message over the shown editor, and so are playlists left unopened (OnlyFirstPlaylistText).
    static bool RunEditor(Services& services, SharedState& state, EditorCompanions& companions,
                          const StartArguments& start);
};
