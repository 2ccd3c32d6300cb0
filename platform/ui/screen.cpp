/*
 * Reads a screen's size, density and usable area from Qt, and picks a layout scale from the pixel
 * size.
 */
#include "platform/ui/screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

ScreenMetrics QtScreen::Metrics(const QWidget* window) const {
    QScreen* screen = window ? window->screen() : nullptr;
    // primaryScreen needs a GUI application; under a plain QCoreApplication, or none, the defaults
    // are returned: size 0 and 96 dpi.
    if (!screen && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        screen = QGuiApplication::primaryScreen();
    }
    if (!screen) {
        return {};
    }
    const QRect geometry = screen->geometry();
    const QRect available = screen->availableGeometry();
    return {
        geometry.width(),
        geometry.height(),
        static_cast<int>(std::lround(screen->logicalDotsPerInchX() * screen->devicePixelRatio())),
        available.x(),
        available.y(),
        available.width(),
        available.height()};
}

double ScreenScale(const ScreenMetrics& screen) {
    if (screen.width >= 480 && screen.height >= 480) {
        return 2.0;
    }
    if (screen.width == 320 && screen.height == 320) {
        return 1.333;
    }
    return 1.0;
}

int ScaledWidth(const ScreenMetrics& screen, int baseWidth) {
    // On a 320 x 320 screen a base width of 50 gives 66.65, so 66.
    return static_cast<int>(ScreenScale(screen) * baseWidth);
}
