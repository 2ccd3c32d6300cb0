#include "app/start_options.h"

#include <ostream>
#include <string>

#include "core/playlist_formats.h"
#include "core/text.h"
#include "core/version.h"

StartRequest StartRequestOf(const std::vector<std::string>& arguments) {
    StartRequest request = StartRequest::Editor;
    for (const std::string& argument : arguments) {
        if (argument == "--help") {
            return StartRequest::Help;
        }
        if (argument == "--version") {
            return StartRequest::Version;
        }
        const bool quickLaunch = argument.size() == 2 && (argument[1] == 'p' || argument[1] == 'P');
        if (argument.size() > 1 && argument[0] == '-' && !quickLaunch) {
            request = StartRequest::UnknownOption;
        }
    }
    return request;
}

void PrintEditorUsage(std::ostream& out) {
    std::string types;
    for (const PlaylistFormat& format : PlaylistFormats()) {
        types += (types.empty() ? "" : ", ") + ToUtf8(format.type);
    }
    out << "usage: tunewright [-p | PLAYLIST]\n"
           "Edits a playlist. PLAYLIST is a file inside the device (the home folder and the\n"
           "mounted cards) or a device path such as \\My Documents\\list.asx, of the types\n"
        << types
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
