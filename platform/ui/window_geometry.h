#pragma once
// Where windows go on a desktop screen: the editor at the handheld's portrait size unless the
// screen is smaller, every window with its frame inside the screen's available area, popups
// inside their window, and small dialogs wide enough for their captions.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include "platform/ui/screen.h"

class QWidget;

/// The handheld's screen, which the editor's layout was made for.
inline constexpr QSize HandheldSize(480, 640);

/// The available area of the screen; the whole screen when the platform names none.
QRect AvailableArea(const ScreenMetrics& screen);
/// The editor's client size: the handheld's, or what the available area leaves beside the frame.
QSize HandheldClientSize(const ScreenMetrics& screen, const QMargins& frame);
/// A window's client geometry moved, and shrunk where it must be, so that the window with its
/// frame lies inside area.
QRect FitIntoArea(const QRect& client, const QMargins& frame, const QRect& area);
/// The frame the window manager puts around a top-level window: the real one once the window is
/// shown, an estimate before.
QMargins WindowFrame(const QWidget& window);
/// Moves and shrinks a top-level window into the available area of its screen.
void FitIntoScreen(QWidget& window, const ScreenMetrics& screen);
/// The top-left corner of a popup that opens upward from a button: above it, moved left as far
/// as needed to end at the window's right edge, never left of the window.
QPoint UpwardPopupCorner(const QRect& button, const QSize& popup, const QRect& window);
/// Makes a dialog at least as wide as its caption needs in the window manager's title bar. Call
/// it once its layout is in place.
void GiveCaptionRoom(QWidget& dialog);
