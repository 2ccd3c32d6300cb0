/*
 * Decides from plain strings whether the arguments ask for the editor, for help or for the
 * version, or hold an unknown option, and prints the two texts. PlaylistApp::Run calls
 * StartRequestOf twice: before the QApplication is made, with Qt's options still present, and
 * afterwards on what Qt left.
 */
#include "app/start_options.h"

#include <algorithm>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "core/playlist_formats.h"
#include "core/text.h"
#include "core/version.h"

namespace {

// Qt's documented options on Linux (QGuiApplication, QApplication), with one "-" or two. They are
// known before QApplication is made, so that an unknown option is refused without a display.
// "display" and "geometry" are the X11 platform's: another platform leaves them in place.
constexpr std::string_view QtOptionsWithValue[] = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "display",         "geometry",           "style",         "stylesheet"};
constexpr std::string_view QtFlags[] = {"reverse", "widgetcount"};
// The first two are also in the table of options with a value, as "-style fusion" and
// "-style=fusion" are both accepted.
constexpr std::string_view QtOptionsWithEquals[] = {"style", "stylesheet", "qmljsdebugger"};

bool IsOneOf(std::string_view name, std::span<const std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

StartRequest StartRequestOf(const std::vector<std::string>& arguments, QtOptions qtOptions) {
    StartRequest request = StartRequest::Editor;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string& argument = arguments[at];
        if (argument == "--help") {
            return StartRequest::Help;
        }
        if (argument == "--version") {
            return StartRequest::Version;
        }
        const bool quickLaunch = argument.size() == 2 && (argument[1] == 'p' || argument[1] == 'P');
        // Skips empty arguments, a lone "-", plain names and "-p". The test for "p" looks at the
        // second character only, which does no harm, as "ap" is skipped as a name anyway.
        if (argument.size() <= 1 || argument[0] != '-' || quickLaunch) {
            continue;
        }
        if (qtOptions == QtOptions::TakenOut) {
            // Goes on instead of returning, so that a later --help still wins: "--foo --help"
            // gives Help.
            request = StartRequest::UnknownOption;
            continue;
        }
        const std::string_view name =
            std::string_view(argument).substr(argument.starts_with("--") ? 2 : 1);
        const std::size_t equals = name.find('=');
        // "-platform offscreen" skips both words. As the last argument "-platform" has no value,
        // falls through to the flags, is not among them and counts as unknown.
        if (equals == std::string_view::npos && IsOneOf(name, QtOptionsWithValue) &&
            at + 1 < arguments.size()) {
            ++at;  // its value, whatever it looks like
            continue;
        }
        // "style=fusion" is looked up as "style" and accepted; "reverse=1" is refused, because
        // "reverse" is known only without a value.
        const bool known = equals == std::string_view::npos
                               ? IsOneOf(name, QtFlags)
                               : IsOneOf(name.substr(0, equals), QtOptionsWithEquals);
        if (!known) {
            request = StartRequest::UnknownOption;
        }
    }
    return request;
}

// The caller picks the stream: Run prints to standard output for --help and to standard error when
// it refuses an option.
void PrintEditorUsage(std::ostream& out) {
    out << "usage: tunewright [-p | PLAYLIST]\n"
           "Edits a playlist. PLAYLIST is a file inside the device (the home folder and the\n"
           "mounted cards) or a device path such as \\My Documents\\list.asx, of the types\n"
        << PlaylistTypesText()
        << ".\n"
           "Options:\n"
           "  -p         start the podcast quick launch\n"
           "  --help     print this help and exit\n"
           "  --version  print the version and exit\n"
           "Qt's own options (-platform NAME, -style NAME, ...) are accepted as well.\n";
}

void PrintEditorVersion(std::ostream& out) {
    out << "tunewright " << AppVersionUtf8 << '\n';
}
