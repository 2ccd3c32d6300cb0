#pragma once
// Geometry of the full-screen dialogs: control rectangles in dialog units, as on the handheld
// (a quarter of the dialog font's average character width across, an eighth of its height
// down), and the client area above the bottom menu bar.

#include <QRect>

class QWidget;

QRect DialogUnitsToPixels(const QWidget& dialog, const QRect& units);
/// Puts bar along the window's bottom edge and client over the rest.
void PlaceClientAboveBar(QWidget& window, QWidget& client, QWidget& bar);
