#include "platform/ui/gesture_list_ctrl.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleHints>
#include <algorithm>
#include <memory>

#include "platform/ui/menu_bar.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/qt_text.h"

namespace {

// One row's sort text: a view into one contiguous copy of the column, so that comparing keys
// reads memory in few places, whatever the list's own storage looks like.
struct SortKey {
    std::u16string_view text;
    int from;  // the row the key came from
};

}  // namespace

QSize TallRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    constexpr int RowPadding = 12;  // pixels added to the text height
    return QStyledItemDelegate::sizeHint(option, index) + QSize(0, RowPadding);
}

GestureListCtrl::GestureListCtrl(ModalRunner& modal, QWidget* parent)
    : QTreeWidget(parent), modal(modal) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    // Every row has the same height; without this Qt measures rows one by one, which makes
    // long lists slow to fill and scroll.
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    header()->setSectionsClickable(false);
    header()->setSortIndicatorShown(false);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    setItemDelegate(new TallRowDelegate(this));

    // The selection stays visible while another control has the focus.
    QPalette colors = palette();
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText}) {
        colors.setColor(QPalette::Inactive, role, colors.color(QPalette::Active, role));
    }
    setPalette(colors);

    holdTimer.setSingleShot(true);
    connect(&holdTimer, &QTimer::timeout, this, [this] {
        // The menu takes the pointer; the press it came from must not go on selecting.
        setState(QAbstractItemView::NoState);
        OpenContextMenu(holdScreenPoint);
    });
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
        // A row may be drawn by another column's text (the editor's grey rows): redraw it whole.
        RowsChanged(row, row);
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

void GestureListCtrl::DeleteRows(const std::vector<bool>& doomed) {
    QTreeWidgetItem* mark = currentItem();
    const bool markSelected = mark && mark->isSelected();
    const QList<QTreeWidgetItem*> rows = invisibleRootItem()->takeChildren();
    QList<QTreeWidgetItem*> kept;
    kept.reserve(rows.size());
    for (qsizetype row = 0; row < rows.size(); ++row) {
        if (static_cast<std::size_t>(row) < doomed.size() && doomed[row]) {
            if (rows[row] == mark) {
                mark = nullptr;
            }
            delete rows[row];
        } else {
            kept.push_back(rows[row]);
        }
    }
    addTopLevelItems(kept);
    if (mark) {
        setCurrentItem(mark, 0,
                       markSelected
                           ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                           : QItemSelectionModel::NoUpdate);
    }
}

int GestureListCtrl::SelectionMark() const {
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

int GestureListCtrl::SelectedRow() const {
    const QTreeWidgetItem* item = currentItem();
    return item && item->isSelected() ? indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item))
                                      : -1;
}

void GestureListCtrl::SelectRow(int row) {
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item) {
        return;
    }
    setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void GestureListCtrl::MakeRowVisible(int row) {
    if (QTreeWidgetItem* item = topLevelItem(row)) {
        scrollToItem(item, QAbstractItemView::EnsureVisible);
    }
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
    std::vector<SortKey> keys;
    keys.reserve(static_cast<std::size_t>(count));
    for (int at = 0; at < count; ++at) {
        keys.push_back(
            {std::u16string_view(buffer).substr(offsets[at], offsets[at + 1] - offsets[at]),
             low + at});
    }
    // u16string_view compares code units as unsigned numbers, a proper prefix first.
    if (ascending) {
        std::stable_sort(keys.begin(), keys.end(),
                         [](const SortKey& a, const SortKey& b) { return a.text < b.text; });
    } else {
        std::stable_sort(keys.begin(), keys.end(),
                         [](const SortKey& a, const SortKey& b) { return a.text > b.text; });
    }
    std::vector<int> from;
    from.reserve(keys.size());
    for (const SortKey& key : keys) {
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
    RowsChanged(low, low + count - 1);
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

void GestureListCtrl::ExchangeRows(int a, int b) {
    QTreeWidgetItem* first = topLevelItem(a);
    QTreeWidgetItem* second = topLevelItem(b);
    if (!first || !second || first == second) {
        return;
    }
    // Item assignment copies every column's data at once and sends no change notice per
    // column; RowsChanged sends one for the whole batch.
    const QTreeWidgetItem saved(*first);
    *first = *second;
    *second = saved;
}

void GestureListCtrl::RowsChanged(int first, int last) {
    if (first > last || RowCount() == 0) {
        return;
    }
    emit model()->dataChanged(model()->index(first, 0),
                              model()->index(last, std::max(columnCount() - 1, 0)));
}

void GestureListCtrl::CancelHold() {
    holdTimer.stop();
}

void GestureListCtrl::OpenContextMenu(const QPoint& screenPoint) {
    MenuItemData popup;
    popup.kind = MenuItemData::Submenu;
    popup.children = ContextMenuItems();
    if (popup.children.empty()) {
        return;
    }
    const std::unique_ptr<QMenu> menu(BuildMenu(popup, this));
    ShowShortcuts(*menu, menuShortcuts);
    if (const QAction* chosen = modal.RunMenu(*menu, screenPoint)) {
        emit menuCommand(CommandOf(chosen));
    }
}

void GestureListCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressPoint = event->position().toPoint();
        holdScreenPoint = event->globalPosition().toPoint();
        holdTimer.start(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    }
    QTreeWidget::mousePressEvent(event);
}

void GestureListCtrl::mouseMoveEvent(QMouseEvent* event) {
    if (holdTimer.isActive() && (event->position().toPoint() - pressPoint).manhattanLength() >=
                                    QApplication::startDragDistance()) {
        holdTimer.stop();
    }
    QTreeWidget::mouseMoveEvent(event);
}

void GestureListCtrl::mouseReleaseEvent(QMouseEvent* event) {
    holdTimer.stop();
    QTreeWidget::mouseReleaseEvent(event);
}

void GestureListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    holdTimer.stop();
    QTreeWidget::mouseDoubleClickEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    emit rowActivated(index.isValid() ? index.row() : -1);
}

void GestureListCtrl::keyPressEvent(QKeyEvent* event) {
    if (activateOnEnter && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();
        emit rowActivated(SelectedRow());
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void GestureListCtrl::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    OpenContextMenu(event->globalPos());
}
