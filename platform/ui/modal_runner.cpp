/*
 * Hands dialogs and popups to Qt's exec, which blocks until they close.
 */
#include "platform/ui/modal_runner.h"

#include <QDialog>
#include <QMenu>

int QtModalRunner::RunDialog(QDialog& dialog) {
    return dialog.exec();
}

QAction* QtModalRunner::RunMenu(QMenu& menu, const QPoint& screenPoint) {
    return menu.exec(screenPoint);
}
