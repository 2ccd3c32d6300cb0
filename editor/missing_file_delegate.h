#pragma once
// Draws a row whose local file does not exist in grey. Only the painted rows are tested, so the
// cost follows the visible rows, not the length of the playlist.

#include <QStyledItemDelegate>

class DeviceFileSystem;

class MissingFileDelegate final : public QStyledItemDelegate {
    Q_OBJECT
  public:
    /// locationColumn: the column whose text is the entry.
    MissingFileDelegate(const DeviceFileSystem& files, int locationColumn, QObject* parent);

    /// True when the index's row names a local file that does not exist (streams never are).
    bool IsMissing(const QModelIndex& index) const;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

  private:
    const DeviceFileSystem& files;
    int locationColumn;
};
