#pragma once
// The editor's own options (--help, --version) and the test for options it does not know.

#include <iosfwd>
#include <string>
#include <vector>

enum class StartRequest { Editor, Help, Version, UnknownOption };

/// --help or --version anywhere asks for that text (the first of them wins). Any other argument
/// that begins with "-", except "-p" in any case and a lone "-", is an unknown option; Qt's own
/// options must be taken out first, as QApplication does.
StartRequest StartRequestOf(const std::vector<std::string>& arguments);

/// The usage text of `tunewright`, as --help prints it.
void PrintEditorUsage(std::ostream& out);
/// "tunewright VERSION".
void PrintEditorVersion(std::ostream& out);
