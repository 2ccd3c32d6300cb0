#pragma once
// Handing a file to the desktop from a window.

#include <string_view>

class QWidget;
struct Services;

/// Opens the file through the shell. When nothing could open it, says "No program could open
/// this file." and answers false.
bool LaunchFile(Services& services, QWidget* parent, std::u16string_view devicePath,
                std::u16string_view verb);
