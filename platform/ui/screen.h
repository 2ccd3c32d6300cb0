#pragma once

class QWidget;

struct ScreenMetrics {
    int width = 0;
    int height = 0;
    int dpiX = 96;  // horizontal pixel density: logical dots per inch times device pixel ratio
    // The part of the screen that windows may cover (without the desktop's panels); a width of
    // 0 means the whole screen.
    int availableX = 0;
    int availableY = 0;
    int availableWidth = 0;
    int availableHeight = 0;
};

class Screen {
  public:
    virtual ~Screen() = default;
    /// The screen the window is on (the primary screen without a window).
    virtual ScreenMetrics Metrics(const QWidget* window) const = 0;
};

class QtScreen final : public Screen {
  public:
    ScreenMetrics Metrics(const QWidget* window) const override;
};

/// 2.0 on screens of at least 480 x 480, 1.333 on exactly 320 x 320, else 1.0.
double ScreenScale(const ScreenMetrics& screen);
/// The scale times a base width, truncated to whole pixels.
int ScaledWidth(const ScreenMetrics& screen, int baseWidth);
/// The rotation rule: lay out again only when both dimensions changed since the last layout.
inline bool ScreenRotated(const ScreenMetrics& last, const ScreenMetrics& now) {
    return last.width != now.width && last.height != now.height;
}
