#pragma once
// Draws the editor's rows tall (TallRowDelegate) and in a softer colour, with the tooltip "File
// not found", when the row's local file does not exist. Only painted rows are tested, so the
// cost follows the visible rows, not the length of the playlist; nothing is cached, so a file
// that comes back turns its row normal again.

#include <QColor>
#include <QPalette>

#include "platform/ui/gesture_view.h"

class DeviceFileSystem;

/// The contrast of two colours as the accessibility guidelines count it (1 to 21).
double ContrastRatio(const QColor& a, const QColor& b);
/// The text colour of a missing file's row: the text colour mixed towards the background as far
/// as a contrast of 4.5:1 to both row backgrounds allows, so it reads as softer but stays legible.
QColor MissingTextColor(const QPalette& palette);

class EntryRowDelegate final : public TallRowDelegate {
    Q_OBJECT
  public:
    /// locationColumn: the column whose text is the entry.
    EntryRowDelegate(const DeviceFileSystem& files, int locationColumn, QObject* parent);

    /// True when the index's row names a local file that does not exist (streams never are).
    bool IsMissing(const QModelIndex& index) const;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

  private:
    const DeviceFileSystem& files;
    int locationColumn;
};
