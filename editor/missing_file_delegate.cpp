/*
 * Greys a row while it is painted if its entry gives a local path that the device does not have.
 * The answer comes from the row's location column, whichever cell is drawn.
 */
#include "editor/missing_file_delegate.h"

#include "editor/entry_rules.h"
#include "platform/device_file_system.h"
#include "platform/ui/qt_text.h"

MissingFileDelegate::MissingFileDelegate(const DeviceFileSystem& files, int locationColumn,
                                         QObject* parent)
    : QStyledItemDelegate(parent), files(files), locationColumn(locationColumn) {}

bool MissingFileDelegate::IsMissing(const QModelIndex& index) const {
    const QString location = index.sibling(index.row(), locationColumn).data().toString();
    const auto path = PlayablePath(FromQString(location));
    // No path means a stream or other entry without a local file, which is not looked up.
    return path && !files.Exists(*path);
}

void MissingFileDelegate::initStyleOption(QStyleOptionViewItem* option,
                                          const QModelIndex& index) const {
    // This must come first, as it sets the palette changed below.
    QStyledItemDelegate::initStyleOption(option, index);
    if (IsMissing(index)) {
        option->palette.setColor(QPalette::Text,
                                 option->palette.color(QPalette::Disabled, QPalette::Text));
    }
}
