/*
 * Sets one application-wide override cursor and takes that same one back, provided a
 * QGuiApplication existed at construction.
 */
#include "platform/ui/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

WaitCursor::WaitCursor() : shown(qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    if (shown) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
}

WaitCursor::~WaitCursor() {
    if (shown) {
        QGuiApplication::restoreOverrideCursor();
    }
}
