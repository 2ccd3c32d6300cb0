#include "platform/ui/window_geometry.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLayout>
#include <QWidget>
#include <algorithm>

namespace {

// Before the window manager has framed a window its frame is unknown; this is a little more
// than common title bars and borders take, so that the first placement already fits.
constexpr QMargins EstimatedFrame(4, 28, 4, 6);
// Beside the caption a title bar holds the window's icon and its buttons.
constexpr int TitleBarButtonsWidth = 132;

}  // namespace

QRect AvailableArea(const ScreenMetrics& screen) {
    if (screen.availableWidth > 0 && screen.availableHeight > 0) {
        return {screen.availableX, screen.availableY, screen.availableWidth,
                screen.availableHeight};
    }
    return {0, 0, screen.width, screen.height};
}

QSize HandheldClientSize(const ScreenMetrics& screen, const QMargins& frame) {
    const QRect area = AvailableArea(screen);
    if (area.isEmpty()) {
        return HandheldSize;
    }
    return HandheldSize.boundedTo(QSize(area.width() - frame.left() - frame.right(),
                                        area.height() - frame.top() - frame.bottom()));
}

QRect FitIntoArea(const QRect& client, const QMargins& frame, const QRect& area) {
    if (area.isEmpty()) {
        return client;
    }
    const QRect inner = area.marginsRemoved(frame);
    QRect fitted(client.topLeft(), client.size().boundedTo(inner.size()));
    fitted.moveLeft(std::clamp(fitted.left(), inner.left(), inner.right() - fitted.width() + 1));
    fitted.moveTop(std::clamp(fitted.top(), inner.top(), inner.bottom() - fitted.height() + 1));
    return fitted;
}

QMargins WindowFrame(const QWidget& window) {
    if (!window.isVisible()) {
        return EstimatedFrame;
    }
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    // Some window managers report no frame until they have drawn one.
    return frame.isNull() ? EstimatedFrame : frame;
}

void FitIntoScreen(QWidget& window, const ScreenMetrics& screen) {
    const QRect fitted = FitIntoArea(window.geometry(), WindowFrame(window), AvailableArea(screen));
    if (fitted != window.geometry()) {
        window.setGeometry(fitted);
    }
}

QPoint UpwardPopupCorner(const QRect& button, const QSize& popup, const QRect& window) {
    const int x =
        std::max(std::min(button.left(), window.right() + 1 - popup.width()), window.left());
    return {x, button.top() - popup.height()};
}

void GiveCaptionRoom(QWidget& dialog) {
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    const int needed =
        QFontMetrics(titleFont).horizontalAdvance(dialog.windowTitle()) + TitleBarButtonsWidth;
    // A layout decides the size of its window (a fixed-size one even overrides the minimum),
    // so the room goes into the layout.
    if (QLayout* layout = dialog.layout()) {
        layout->addItem(new QSpacerItem(
            needed - layout->contentsMargins().left() - layout->contentsMargins().right(), 0,
            QSizePolicy::Minimum, QSizePolicy::Fixed));
    } else {
        dialog.setMinimumWidth(std::max(dialog.minimumWidth(), needed));
    }
}
