#pragma once
// The "About" command's message.

#include <string>

class MessageBoxes;
class QWidget;

/// Three lines joined by LF: "Version " + AppVersion, the credit line and the web address.
std::u16string AboutText();
/// Shows AboutText with the information icon and an OK button; changes nothing.
void ShowAboutBox(MessageBoxes& messages, QWidget* parent);
