#include "app/start_options.h"

#include <ostream>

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
    out << "usage: tunewright [-p | PLAYLIST]\n"
           "Edits a playlist. PLAYLIST (asx, m3u or pls) is a file inside the device (the home\n"
           "folder and the mounted cards) or a device path such as \\My Documents\\list.asx.\n"
           "Options:\n"
           "  -p         start the podcast quick launch\n"
           "  --help     print this help and exit\n"
           "  --version  print the version and exit\n"
           "Qt's own options (-platform NAME, -style NAME, ...) are accepted as well.\n";
}

void PrintEditorVersion(std::ostream& out) {
    out << "tunewright " << AppVersionUtf8 << '\n';
}
