#pragma once
// Draws the editor's rows tall (TallRowDelegate) and grey when the row's local file does
// not exist. Only painted rows are tested, so the cost follows the visible rows, not the length
// of the playlist; nothing is cached, so a file that comes back turns its row normal again.

#include "platform/ui/gesture_list_ctrl.h"

class DeviceFileSystem;

class EntryRowDelegate final : public TallRowDelegate {
    Q_OBJECT
  public:
    /// locationColumn: the column whose text is the entry.
    EntryRowDelegate(const DeviceFileSystem& files, int locationColumn, QObject* parent);

    /// True when the index's row names a local file that does not exist (streams never are).
    bool IsMissing(const QModelIndex& index) const;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

  private:
    const DeviceFileSystem& files;
    int locationColumn;
};
