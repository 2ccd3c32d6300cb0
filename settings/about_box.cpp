#include "settings/about_box.h"

#include "core/version.h"
#include "platform/ui/message_boxes.h"

std::u16string AboutText() {
    return u"Version " + std::u16string(AppVersion) +
           u"\nDeveloped by the Tunewright developers\nhttps://tunewright.invalid/";
}

void ShowAboutBox(MessageBoxes& messages, QWidget* parent) {
    messages.Show(parent, AboutText(), MessageKind::Information);
}
