#include "editor/gesture_list_ctrl.h"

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

struct RowOrder {
    std::vector<QString> texts;  // the sort column
    std::vector<int> from;       // the row each entry came from
};

void Exchange(RowOrder& rows, int a, int b) {
    std::swap(rows.texts[a], rows.texts[b]);
    std::swap(rows.from[a], rows.from[b]);
}

// QString compares UTF-16 code units as unsigned numbers, a proper prefix first.
void QuickSort(RowOrder& rows, bool ascending, int low, int high) {
    const auto& text = rows.texts;
    // The two parts are sorted independently, so taking the smaller one by recursion and the
    // larger one in this loop gives the same order while the stack stays logarithmic.
    while (low < high) {
        const QString pivot = text[(low + high) / 2];
        int lo = low;
        int hi = high;
        while (lo <= hi) {
            if (ascending) {
                while (lo < high && text[lo] < pivot) {
                    ++lo;
                }
                while (hi > low && text[hi] > pivot) {
                    --hi;
                }
            } else {
                while (lo < high && text[lo] > pivot) {
                    ++lo;
                }
                while (hi > low && text[hi] < pivot) {
                    --hi;
                }
            }
            if (lo <= hi) {
                if (text[lo] != text[hi]) {
                    Exchange(rows, lo, hi);
                }
                ++lo;
                --hi;
            }
        }
        if (hi - low < high - lo) {
            if (low < hi) {
                QuickSort(rows, ascending, low, hi);
            }
            low = lo;
        } else {
            if (lo < high) {
                QuickSort(rows, ascending, lo, high);
            }
            high = hi;
        }
    }
}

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

int GestureListCtrl::InsertRow(int row, const std::vector<std::u16string>& texts) {
    auto* item = new QTreeWidgetItem;
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    for (std::size_t column = 0; column < texts.size(); ++column) {
        item->setText(static_cast<int>(column), ToQString(texts[column]));
    }
    row = std::clamp(row, 0, RowCount());
    insertTopLevelItem(row, item);
    return row;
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
    // The quicksort runs on a copy of the column and a record of where each row came from;
    // both follow every exchange, so the copy always reads as the control would. The rows are
    // then put into that order in one pass instead of being copied at every exchange.
    RowOrder rows;
    for (int row = low; row <= high; ++row) {
        rows.texts.push_back(topLevelItem(row)->text(column));
        rows.from.push_back(row);
    }
    QuickSort(rows, ascending, 0, high - low);
    ArrangeRows(low, rows.from);
    return true;
}

void GestureListCtrl::ArrangeRows(int low, const std::vector<int>& from) {
    bool moved = false;
    for (std::size_t at = 0; at < from.size() && !moved; ++at) {
        moved = from[at] != low + static_cast<int>(at);
    }
    if (!moved) {
        return;
    }
    QTreeWidgetItem* mark = currentItem();
    const QList<QTreeWidgetItem*> selected = selectedItems();
    const int scroll = verticalScrollBar()->value();
    const QList<QTreeWidgetItem*> before = invisibleRootItem()->takeChildren();
    QList<QTreeWidgetItem*> after = before;
    for (std::size_t at = 0; at < from.size(); ++at) {
        after[low + static_cast<qsizetype>(at)] = before[from[at]];
    }
    addTopLevelItems(after);
    // The selection and the mark travel with their rows, so the row that looks selected is the
    // one the commands act on.
    if (mark) {
        setCurrentItem(mark, 0, QItemSelectionModel::NoUpdate);
    }
    for (QTreeWidgetItem* item : selected) {
        item->setSelected(true);
    }
    verticalScrollBar()->setValue(scroll);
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
