#include "platform/ui/launch.h"

#include "platform/ui/services.h"

bool LaunchFile(Services& services, QWidget* parent, std::u16string_view devicePath,
                std::u16string_view verb) {
    if (services.shell.OpenFile(devicePath, verb)) {
        return true;
    }
    services.messages.Show(parent, u"No program could open this file.", MessageKind::Plain);
    return false;
}
