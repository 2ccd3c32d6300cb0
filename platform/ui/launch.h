#pragma once
// Handing a file to the desktop from a window.

#include <string_view>

class QWidget;
struct Services;

/// Opens the file through the shell. When nothing could open it, says "No program could open
/// this file." and answers false. A window that launches while it opens passes reportWhenShown:
/// the message then waits until the window is on the screen, so that it stands over it.
bool LaunchFile(Services& services, QWidget* parent, std::u16string_view devicePath,
                std::u16string_view verb, bool reportWhenShown = false);
