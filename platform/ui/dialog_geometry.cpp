#include "platform/ui/dialog_geometry.h"

#include <QFontMetrics>
#include <QWidget>

QRect DialogUnitsToPixels(const QWidget& dialog, const QRect& units) {
    QFontMetrics metrics = dialog.fontMetrics();
    // As the handheld counts it: the average width of the 52 Latin letters, rounded. The font's
    // own average character width is narrower and would cut the texts sized for the handheld.
    int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    int baseX = (letters / 26 + 1) / 2;
    int baseY = metrics.height();
    return {units.x() * baseX / 4, units.y() * baseY / 8, units.width() * baseX / 4,
            units.height() * baseY / 8};
}

void PlaceClientAboveBar(QWidget& window, QWidget& client, QWidget& bar) {
    int barHeight = bar.sizeHint().height();
    bar.setGeometry(0, window.height() - barHeight, window.width(), barHeight);
    client.setGeometry(0, 0, window.width(), window.height() - barHeight);
}
