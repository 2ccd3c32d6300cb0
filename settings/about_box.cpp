/*
 * Builds the About text in one function and passes it to the message service in another; the web
 * address is appended after translation, so it stays out of the translatable text.
 */
#include "settings/about_box.h"

#include "core/version.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/qt_text.h"

std::u16string AboutText() {
    return FromQString(QCoreApplication::translate("AboutBox",
                                                   "Version %1\nDeveloped by the "
                                                   "Tunewright developers")
                           .arg(ToQString(AppVersion))) +
           u"\nhttps://tunewright.invalid/";
}

void ShowAboutBox(MessageBoxes& messages, QWidget* parent) {
    messages.Show(parent, AboutText(), MessageKind::Information);
}
