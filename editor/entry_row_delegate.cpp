#include "editor/entry_row_delegate.h"

#include "editor/entry_rules.h"
#include "platform/device_file_system.h"
#include "platform/ui/qt_text.h"

EntryRowDelegate::EntryRowDelegate(const DeviceFileSystem& files, int locationColumn,
                                   QObject* parent)
    : TallRowDelegate(parent), files(files), locationColumn(locationColumn) {}

bool EntryRowDelegate::IsMissing(const QModelIndex& index) const {
    const QString location = index.sibling(index.row(), locationColumn).data().toString();
    const auto path = PlayablePath(FromQString(location));
    return path && !files.Exists(*path);
}

void EntryRowDelegate::initStyleOption(QStyleOptionViewItem* option,
                                       const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (IsMissing(index)) {
        option->palette.setColor(QPalette::Text,
                                 option->palette.color(QPalette::Disabled, QPalette::Text));
    }
}
