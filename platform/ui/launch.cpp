/*
 * Tries the shell first; on failure the user is told at once or from the event loop, and the
 * caller gets false either way, possibly before the message appears.
 */
#include "platform/ui/launch.h"

#include <QTimer>
#include <QWidget>

#include "platform/ui/qt_text.h"
#include "platform/ui/services.h"

bool LaunchFile(Services& services, QWidget* parent, std::u16string_view devicePath,
                std::u16string_view verb, bool reportWhenShown) {
    if (services.shell.OpenFile(devicePath, verb)) {
        return true;
    }
    // Services is held by reference, so it must outlive a queued report. The parent is the timer's
    // context: if it is destroyed first, the report is dropped.
    auto report = [&services, parent] {
        services.messages.Show(parent, Translated("Launch", "No program could open this file."),
                               MessageKind::Plain);
    };
    if (reportWhenShown) {
        // The window's run shows it before its event loop takes the queued report.
        QTimer::singleShot(0, parent, report);
    } else {
        report();
    }
    return false;
}
