/*
 * Checks that a WaitCursor sets the override cursor while it lives and that none is left after an
 * early return or a nested use.
 */
#include "platform/ui/wait_cursor.h"

#include <gmock/gmock.h>

#include <QCursor>
#include <QGuiApplication>

namespace {

TEST(WaitCursorTest, RestoredOnEveryWayOut) {
    auto walk = [](bool early) {
        WaitCursor wait;
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        if (early) {
            return;
        }
        WaitCursor nested;
    };
    walk(true);
    // Qt stacks override cursors, so null means that each one set was also taken off.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    walk(false);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
