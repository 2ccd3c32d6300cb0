#pragma once
// The editor's own options (--help, --version) and the test for options it does not know.

#include <iosfwd>
#include <string>
#include <vector>

enum class StartRequest { Editor, Help, Version, UnknownOption };
/// Whether the arguments still hold Qt's own options (and their values), or QApplication has
/// taken out those that its platform knows.
enum class QtOptions { Present, TakenOut };

/// --help or --version anywhere asks for that text (the first of them wins). Any other argument
/// that begins with "-", except "-p" in any case, a lone "-" and, while present, Qt's documented
/// options, is an unknown option.
StartRequest StartRequestOf(const std::vector<std::string>& arguments, QtOptions qtOptions);

/// The usage text of `tunewright`, as --help prints it.
void PrintEditorUsage(std::ostream& out);
/// "tunewright VERSION".
void PrintEditorVersion(std::ostream& out);
