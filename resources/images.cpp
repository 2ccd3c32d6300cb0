/*
 * Paints the toolbar pictures and the application icon in code. Each picture is a function that
 * draws in grid units; Render runs it on a transparent image of the wanted size, and IconAt pairs
 * two such images into one toolbar icon. ToolbarIcon looks up size and drawing separately and
 * needs both. Nothing is cached here, so each call paints again.
 */
#include "resources/images.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <functional>

#include "resources/resource_ids.h"

namespace {

// Every picture is drawn on a 32 x 32 grid and scaled to the size asked for.
using Drawing = std::function<void(QPainter&)>;

QImage Render(const Drawing& draw, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before anything is painted.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The scale applies to pen widths too: at size 16 the factor is 0.5 and a 1.5 outline becomes
    // 0.75 pixels wide.
    painter.scale(size / 32.0, size / 32.0);
    draw(painter);
    return image;
}

QPen Outline(const char* color, double width = 1.5) {
    return QPen(QColor(color), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void DrawAddFile(QPainter& p) {
    p.setPen(Outline("#505a64"));
    p.setBrush(QColor("#ffffff"));
    p.drawPolygon(QPolygonF({{6, 2.5}, {19, 2.5}, {25.5, 9}, {25.5, 29.5}, {6, 29.5}}));
    p.setBrush(QColor("#cfd8dc"));
    p.drawPolygon(QPolygonF({{19, 2.5}, {19, 9}, {25.5, 9}}));
    p.setPen(Outline("#1b5e20"));
    p.setBrush(QColor("#43a047"));
    // The badge stays on the grid: its right edge is 22 + 8 = 30, plus half the outline, 30.75.
    p.drawEllipse(QPointF(22, 22.5), 8, 8);
    p.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(22, 18), QPointF(22, 27));
    p.drawLine(QPointF(17.5, 22.5), QPointF(26.5, 22.5));
}

void DrawSelectFolder(QPainter& p) {
    p.setPen(Outline("#8d6e0f"));
    p.setBrush(QColor("#d99a16"));
    p.drawPolygon(QPolygonF({{2.5, 6}, {12, 6}, {15, 9}, {29.5, 9}, {29.5, 27}, {2.5, 27}}));
    // The front is drawn after the back, so it covers the back's lower part.
    p.setBrush(QColor("#fbc94a"));
    p.drawPolygon(QPolygonF({{2.5, 27}, {6, 13}, {31, 13}, {27.5, 27}}));
}

void DrawRemove(QPainter& p) {
    // Both dark strokes come before both red ones, so no dark edge cuts through the crossing. The
    // border left visible is (7 - 4.5) / 2 = 1.25 units wide.
    p.setPen(QPen(QColor("#8e1b1b"), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 8), QPointF(24, 24));
    p.drawLine(QPointF(24, 8), QPointF(8, 24));
    p.setPen(QPen(QColor("#e53935"), 4.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 8), QPointF(24, 24));
    p.drawLine(QPointF(24, 8), QPointF(8, 24));
}

void DrawArrow(QPainter& p, bool up) {
    QPolygonF arrow(
        {{16, 3}, {29, 16.5}, {21.5, 16.5}, {21.5, 29}, {10.5, 29}, {10.5, 16.5}, {3, 16.5}});
    if (!up) {
        for (QPointF& point : arrow) {
            // Mirrors the arrow within the grid: the tip at y 3 goes to 29, and the shoulders at
            // 16.5 go to 15.5.
            point.setY(32 - point.y());
        }
    }
    p.setPen(Outline("#0d3c8c"));
    p.setBrush(QColor("#2f7de1"));
    p.drawPolygon(arrow);
}

// A playlist (three lines) beside an eighth note on a blue tile.
void DrawAppIcon(QPainter& p) {
    QLinearGradient tile(0, 0, 0, 32);
    tile.setColorAt(0, QColor("#42a5f5"));
    tile.setColorAt(1, QColor("#0d47a1"));
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);

    p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
    for (double y : {9.0, 14.5, 20.0}) {
        p.drawLine(QPointF(6, y), QPointF(15, y));
    }

    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // Only the note's head is tilted; the restore brings back plain grid coordinates for the stem
    // and the flag.
    p.save();
    p.translate(20, 23.5);
    p.rotate(-20);
    p.drawEllipse(QPointF(0, 0), 4.2, 3.1);
    p.restore();
    p.drawRect(QRectF(22.6, 6, 2, 17));
    QPainterPath flag;
    flag.moveTo(24.6, 6);
    flag.cubicTo(25.5, 9.5, 29.5, 10, 28.5, 15.5);
    flag.cubicTo(28, 12.5, 26.5, 11.5, 24.6, 11);
    flag.closeSubpath();
    p.drawPath(flag);
}

Drawing ToolbarDrawing(int command) {
    switch (command) {
        case ID_ADD_FILE:
            return DrawAddFile;
        case ID_ADD_FOLDER:
            return DrawSelectFolder;
        case ID_REMOVE:
            return DrawRemove;
        case ID_MOVE_UP:
            return [](QPainter& p) { DrawArrow(p, true); };
        case ID_MOVE_DOWN:
            return [](QPainter& p) { DrawArrow(p, false); };
        default:
            // An empty function tests as false, which ToolbarIcon turns into a null icon.
            return {};
    }
}

int ImageSetSize(int imageSetId) {
    switch (imageSetId) {
        case IDB_TOOLBAR_32:
            return 32;
        case IDB_TOOLBAR_16:
            return 16;
        case IDB_TOOLBAR_24:
            return 24;
        default:
            return 0;
    }
}

// The set's size, and twice that for screens with two device pixels per pixel.
QIcon IconAt(const Drawing& draw, int size) {
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(Render(draw, size)));
    QPixmap sharp = QPixmap::fromImage(Render(draw, 2 * size));
    // The ratio makes this pixmap count as the same logical size: for 24 it has 48 x 48 pixels but
    // still stands for a 24 x 24 icon.
    sharp.setDevicePixelRatio(2);
    icon.addPixmap(sharp);
    return icon;
}

}  // namespace

QIcon ToolbarIcon(int imageSetId, int command) {
    const int size = ImageSetSize(imageSetId);
    const Drawing draw = ToolbarDrawing(command);
    if (size == 0 || !draw) {
        return {};
    }
    return IconAt(draw, size);
}

QImage AppIconImage(int size) {
    return Render(DrawAppIcon, size);
}

QIcon AppIcon() {
    QIcon icon;
    for (int size : AppIconSizes) {
        icon.addPixmap(QPixmap::fromImage(AppIconImage(size)));
    }
    return icon;
}
