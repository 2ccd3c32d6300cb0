#include "platform/ui/gesture_list_ctrl.h"

#include <QHeaderView>
#include <algorithm>

#include "platform/ui/qt_text.h"

namespace {

// One row's sort text: a view into one contiguous copy of the column, so that comparing keys
// reads memory in few places, whatever the list's own storage looks like.
struct RowSortKey {
    std::u16string_view text;
    int from;  // the row the key came from
};

}  // namespace

GestureListCtrl::GestureListCtrl(ModalRunner& modal, QWidget* parent)
    : GestureView<QTreeWidget>(modal, parent) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    // Every row has the same height; without this Qt measures rows one by one, which makes
    // long lists slow to fill and scroll.
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAllColumnsShowFocus(true);
    setSortingEnabled(false);
    header()->setSectionsClickable(false);
    header()->setSortIndicatorShown(false);
}

int GestureListCtrl::RowCount() const {
    return topLevelItemCount();
}

std::u16string GestureListCtrl::Text(int row, int column) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? FromQString(item->text(column)) : std::u16string();
}

void GestureListCtrl::SetText(int row, int column, std::u16string_view text) {
    if (QTreeWidgetItem* item = topLevelItem(row)) {
        item->setText(column, ToQString(text));
    }
}

namespace {

QTreeWidgetItem* RowItem(const std::vector<std::u16string>& texts) {
    auto* item = new QTreeWidgetItem;
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    for (std::size_t column = 0; column < texts.size(); ++column) {
        item->setText(static_cast<int>(column), ToQString(texts[column]));
    }
    return item;
}

}  // namespace

int GestureListCtrl::InsertRow(int row, const std::vector<std::u16string>& texts) {
    row = std::clamp(row, 0, RowCount());
    insertTopLevelItem(row, RowItem(texts));
    return row;
}

void GestureListCtrl::AppendRows(const std::vector<std::vector<std::u16string>>& rows) {
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    for (const auto& texts : rows) {
        items.append(RowItem(texts));
    }
    addTopLevelItems(items);
}

void GestureListCtrl::DeleteRow(int row) {
    delete takeTopLevelItem(row);
}

void GestureListCtrl::DeleteAllRows() {
    clear();
}

bool GestureListCtrl::SortRowsByColumn(int column, bool ascending, int low, int high) {
    if (column >= columnCount()) {
        return false;
    }
    if (high == -1) {
        high = RowCount() - 1;
    }
    if (high <= low) {
        return false;
    }
    // The texts are copied into one buffer and sorted there; the rows then take their new
    // places in one pass. A stable sort: rows with equal texts keep their order.
    const int count = high - low + 1;
    std::vector<int> offsets;
    offsets.reserve(static_cast<std::size_t>(count) + 1);
    std::u16string buffer;
    for (int row = low; row <= high; ++row) {
        offsets.push_back(static_cast<int>(buffer.size()));
        const QString text = topLevelItem(row)->text(column);
        buffer.append(reinterpret_cast<const char16_t*>(text.utf16()),
                      static_cast<std::size_t>(text.size()));
    }
    offsets.push_back(static_cast<int>(buffer.size()));
    std::vector<RowSortKey> keys;
    keys.reserve(static_cast<std::size_t>(count));
    for (int at = 0; at < count; ++at) {
        keys.push_back(
            {std::u16string_view(buffer).substr(offsets[at], offsets[at + 1] - offsets[at]),
             low + at});
    }
    // u16string_view compares code units as unsigned numbers, a proper prefix first.
    if (ascending) {
        std::stable_sort(keys.begin(), keys.end(),
                         [](const RowSortKey& a, const RowSortKey& b) { return a.text < b.text; });
    } else {
        std::stable_sort(keys.begin(), keys.end(),
                         [](const RowSortKey& a, const RowSortKey& b) { return a.text > b.text; });
    }
    std::vector<int> from;
    from.reserve(keys.size());
    for (const RowSortKey& key : keys) {
        from.push_back(key.from);
    }
    ArrangeRows(low, from);
    return true;
}

void GestureListCtrl::ArrangeRows(int low, const std::vector<int>& from) {
    const int count = static_cast<int>(from.size());
    std::vector<int> placeOf(static_cast<std::size_t>(count));  // new index of each old row
    bool moved = false;
    for (int at = 0; at < count; ++at) {
        placeOf[from[at] - low] = low + at;
        moved = moved || from[at] != low + at;
    }
    if (!moved) {
        return;
    }
    const auto newIndex = [&](int row) {
        return row >= low && row < low + count ? placeOf[row - low] : row;
    };
    const int mark = SelectionMark();
    std::vector<int> selected;
    for (const QModelIndex& index : selectionModel()->selectedRows()) {
        selected.push_back(newIndex(index.row()));
    }
    // The items stay where they are and take their new contents along the permutation's
    // cycles; assigning an item shares its data instead of copying it and tells the view
    // nothing, so one change notice covers the range.
    std::vector<bool> done(static_cast<std::size_t>(count));
    for (int start = 0; start < count; ++start) {
        if (done[start] || from[start] == low + start) {
            continue;
        }
        const QTreeWidgetItem saved(*topLevelItem(low + start));
        for (int at = start;;) {
            done[at] = true;
            const int source = from[at] - low;
            if (source == start) {
                *topLevelItem(low + at) = saved;
                break;
            }
            *topLevelItem(low + at) = *topLevelItem(low + source);
            at = source;
        }
    }
    emit model()->dataChanged(model()->index(low, 0),
                              model()->index(low + count - 1, std::max(columnCount() - 1, 0)));
    // The selection and the mark travel with their rows, so the row that looks selected is the
    // one the commands act on.
    clearSelection();
    if (mark >= 0) {
        selectionModel()->setCurrentIndex(model()->index(newIndex(mark), 0),
                                          QItemSelectionModel::NoUpdate);
    }
    for (int row : selected) {
        topLevelItem(row)->setSelected(true);
    }
}
