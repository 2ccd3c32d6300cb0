/*
 * Holds the list behaviour that does not depend on the view's class, as free functions that the
 * GestureView template calls with itself. PrepareListView runs once from that template's
 * constructor; the row functions then work on the view's current index and selection model, so no
 * row state is kept here. RunListMenu blocks in the modal runner and hands the chosen command back
 * to the caller.
 */
#include "platform/ui/gesture_view.h"

#include <QItemSelectionModel>
#include <QMenu>
#include <memory>

#include "platform/ui/modal_runner.h"

QSize TallRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    return QStyledItemDelegate::sizeHint(option, index) + QSize(0, RowPadding);
}

void PrepareListView(QAbstractItemView& view) {
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setContextMenuPolicy(Qt::DefaultContextMenu);
    // The view does not take ownership of a delegate, so the parent deletes it.
    view.setItemDelegate(new TallRowDelegate(&view));
    // The selection stays visible while another control has the focus.
    QPalette colors = view.palette();
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText}) {
        colors.setColor(QPalette::Inactive, role, colors.color(QPalette::Active, role));
    }
    view.setPalette(colors);
}

int ListSelectionMark(const QAbstractItemView& view) {
    return view.currentIndex().isValid() ? view.currentIndex().row() : -1;
}

// The current index can stay on a row whose selection was cleared, so the mark alone is not
// enough. Without a model the mark is invalid and the selection model is not touched.
int ListSelectedRow(const QAbstractItemView& view) {
    const QModelIndex mark = view.currentIndex();
    return mark.isValid() && view.selectionModel()->isRowSelected(mark.row(), mark.parent())
               ? mark.row()
               : -1;
}

void SelectListRow(QAbstractItemView& view, int row) {
    // With 5 rows, -1 and 5 leave mark and selection unchanged.
    if (!view.model() || row < 0 || row >= view.model()->rowCount()) {
        return;
    }
    view.selectionModel()->setCurrentIndex(
        view.model()->index(row, 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void MakeListRowVisible(QAbstractItemView& view, int row) {
    if (view.model() && row >= 0 && row < view.model()->rowCount()) {
        view.scrollTo(view.model()->index(row, 0), QAbstractItemView::EnsureVisible);
    }
}

std::optional<int> RunListMenu(ModalRunner& modal, QWidget& list, std::vector<MenuItemData> items,
                               const std::vector<MenuShortcut>& shortcuts,
                               const QPoint& screenPoint) {
    MenuItemData popup;
    popup.kind = MenuItemData::Submenu;
    popup.children = std::move(items);
    // Tests the moved-to children, since items has been moved from.
    if (popup.children.empty()) {
        return std::nullopt;
    }
    const std::unique_ptr<QMenu> menu(BuildMenu(popup, &list));
    ShowShortcuts(*menu, shortcuts);
    if (const QAction* chosen = modal.RunMenu(*menu, screenPoint)) {
        // The command is read before the menu is destroyed on return.
        return CommandOf(chosen);
    }
    return std::nullopt;
}
