// With the desktop's font at 150% (and, run again by ctest, with QT_SCALE_FACTOR=2) every
// window fits a 1920x1080 screen and shows its texts whole, in English, German and French.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <cmath>
#include <string>

#include "tests/app/every_window.h"

namespace {

// Labels and buttons get at least the room their text needs.
void ExpectTextsWhole(const std::string& name, QWidget& window) {
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window) ||
            !(qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget))) {
            continue;
        }
        const std::string what = name + " " + widget->metaObject()->className() + " " +
                                 widget->objectName().toStdString();
        const QSize needed = widget->minimumSizeHint();
        auto* label = qobject_cast<QLabel*>(widget);
        if (label && label->wordWrap()) {
            EXPECT_GE(widget->height(), label->heightForWidth(widget->width())) << what;
            continue;
        }
        EXPECT_GE(widget->width(), needed.width()) << what;
        EXPECT_GE(widget->height(), needed.height()) << what;
    }
}

TEST(WindowFitTest, EveryWindowFitsTheScreenWithLargeTextAndShowsItsTextsWhole) {
    const QFont normal = QApplication::font();
    QFont large = normal;
    large.setPointSizeF(normal.pointSizeF() * 1.5);
    QApplication::setFont(large);

    // The screen in the windows' pixels: a scale factor makes each of them several.
    const qreal ratio = qApp->devicePixelRatio();
    const QSize screen(static_cast<int>(1920 / ratio), static_cast<int>(1080 / ratio));
    // English, and the translations whose texts run longer.
    for (const char* language : {"en", "de", "fr"}) {
        InstallTranslations(*qApp, {QLatin1String(language)});
        WindowsOverDevice windows;
        windows.device.screen.metrics = {screen.width(), screen.height(),
                                         static_cast<int>(std::lround(96 * ratio))};
        const auto check = [&](const char* window, QWidget& shown) {
            const std::string name = std::string(language) + " " + window;
            ShowWindow(shown);
            const QRect frame = shown.frameGeometry();
            EXPECT_LE(frame.width(), screen.width()) << name;
            EXPECT_LE(frame.height(), screen.height()) << name;
            ExpectTextsWhole(name, shown);
            for (QMenu* menu : shown.findChildren<QMenu*>()) {
                EXPECT_LE(menu->sizeHint().height(), screen.height()) << name;
                EXPECT_LE(menu->sizeHint().width(), screen.width()) << name;
            }
        };
        auto editor = windows.Editor(false);
        check("editor with the toolbar", *editor);
        for (const auto& window : WindowsOverDevice::All()) {
            std::unique_ptr<QWidget> opened = window.open(windows, editor.get());
            check(window.name, *opened);
            opened->hide();
        }
        ResetTranslations();
    }
    QApplication::setFont(normal);
}

}  // namespace
