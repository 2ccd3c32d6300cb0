#include "editor/entry_list_ctrl.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <algorithm>

#include "platform/ui/dialog_controls.h"
#include "resources/resource_ids.h"

namespace {

// How often a dragged row moves on while the pointer rests above or below the list.
constexpr int DragScrollInterval = 80;  // milliseconds

QStringList LocalFiles(const QMimeData* data) {
    QStringList paths;
    if (!data || !data->hasUrls()) {
        return paths;
    }
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) {
            paths.push_back(url.toLocalFile());
        }
    }
    return paths;
}

}  // namespace

EntryListCtrl::EntryListCtrl(ModalRunner& modal, QWidget* parent) : GestureListCtrl(modal, parent) {
    setObjectName(ControlName(u"list", IDC_LIST));
    setHeaderLabels({QStringLiteral("Filename"), QStringLiteral("Location")});
    activateOnEnter = false;
    // Rows are moved by the list's own drag; Qt's item dragging and its edge scrolling would
    // fight it.
    setDragEnabled(false);
    setAutoScroll(false);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    dragScrollTimer.setInterval(DragScrollInterval);
    connect(&dragScrollTimer, &QTimer::timeout, this, [this] { DragStep(lastDragPoint); });
}

std::vector<MenuItemData> EntryListCtrl::ContextMenuItems() const {
    std::vector<MenuItemData> items = {MenuItem(ID_LIST_ADD_FILE, u"Add File"),
                                       MenuItem(ID_LIST_ADD_FOLDER, u"Add Folder"),
                                       MenuItem(ID_LIST_ADD_URL, u"Add URL")};
    const int selected = SelectedRow();
    if (selected < 0) {
        return items;
    }
    items.push_back(MenuSeparator());
    items.push_back(MenuItem(ID_LIST_REMOVE, u"Remove"));
    if (RowCount() > 1) {
        items.push_back(MenuSeparator());
        if (selected != 0) {
            items.push_back(MenuItem(ID_LIST_MOVE_TOP, u"Move to Top"));
        }
        if (selected != RowCount() - 1) {
            items.push_back(MenuItem(ID_LIST_MOVE_BOTTOM, u"Move to Bottom"));
        }
        items.push_back(MenuSeparator());
        items.push_back(MenuItem(ID_LIST_MOVE_UP, u"Move Up"));
        items.push_back(MenuItem(ID_LIST_MOVE_DOWN, u"Move Down"));
    }
    return items;
}

int EntryListCtrl::TopVisibleRow() const {
    const QModelIndex top = indexAt(QPoint(0, 0));
    return top.isValid() ? top.row() : 0;
}

int EntryListCtrl::RowsPerPage() const {
    if (RowCount() == 0) {
        return 0;
    }
    const int rowHeight = visualRect(model()->index(0, 0)).height();
    return rowHeight > 0 ? viewport()->height() / rowHeight : 0;
}

void EntryListCtrl::BeginDrag(int row) {
    CancelHold();
    dragging = true;
    dragIndex = row;
}

void EntryListCtrl::EndDrag() {
    dragging = false;
    dragScrollTimer.stop();
}

void EntryListCtrl::DragStep(const QPoint& point) {
    if (!dragging) {
        return;
    }
    // A pointer held still above or below the rows sends no moves; the timer stands in for
    // them, as desktop lists keep scrolling then.
    lastDragPoint = point;
    if (point.y() < 0 || point.y() >= viewport()->height()) {
        if (!dragScrollTimer.isActive()) {
            dragScrollTimer.start();
        }
    } else {
        dragScrollTimer.stop();
    }
    setUpdatesEnabled(false);
    // indexAt also finds the rows scrolled out of view; only the visible ones count.
    const QModelIndex hit = viewport()->rect().contains(point) ? indexAt(point) : QModelIndex();
    int target = hit.isValid() ? hit.row() : -1;
    if (!hit.isValid()) {
        if (point.y() >= viewport()->height()) {
            target = TopVisibleRow() + RowsPerPage();
        } else if (point.y() < 0) {
            target = TopVisibleRow() - 1;
        }
    }
    int firstMoved = RowCount();
    int lastMoved = -1;
    const int delta = target - dragIndex;
    if (target >= 0 && delta != 0) {
        std::vector<int> rows;
        for (const QModelIndex& index : selectionModel()->selectedRows()) {
            rows.push_back(index.row());
        }
        std::sort(rows.begin(), rows.end());
        if (delta > 0) {
            std::reverse(rows.begin(), rows.end());
        }
        for (int row : rows) {
            const int moved = row + delta;
            if (moved < 0 || moved >= RowCount()) {
                break;
            }
            topLevelItem(row)->setSelected(false);
            const int step = delta > 0 ? 1 : -1;
            for (int at = row; at != moved; at += step) {
                ExchangeRows(at, at + step);
            }
            firstMoved = std::min({firstMoved, row, moved});
            lastMoved = std::max({lastMoved, row, moved});
            MakeRowVisible(moved);
            SelectRow(moved);
        }
        dragIndex = target;
    }
    setUpdatesEnabled(true);
    if (lastMoved >= 0) {
        RowsChanged(firstMoved, lastMoved);
        emit rowsMoved();
    }
}

void EntryListCtrl::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    pressRow = event->button() == Qt::LeftButton && index.isValid() ? index.row() : -1;
    GestureListCtrl::mousePressEvent(event);
}

void EntryListCtrl::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (dragging) {
        // Qt's own handling would select the rows under the pointer as it passes them.
        DragStep(point);
        return;
    }
    if (pressRow >= 0 && (event->buttons() & Qt::LeftButton) &&
        (point - pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
        BeginDrag(pressRow);
        return;
    }
    GestureListCtrl::mouseMoveEvent(event);
}

void EntryListCtrl::mouseReleaseEvent(QMouseEvent* event) {
    const bool wasDragging = dragging;
    const int carried = SelectedRow();
    EndDrag();
    pressRow = -1;
    GestureListCtrl::mouseReleaseEvent(event);
    // The view's own release selects what lies under the pointer, or nothing outside the rows;
    // the dragged row stays selected where it was carried.
    if (wasDragging && carried >= 0 && SelectedRow() != carried) {
        SelectRow(carried);
    }
}

void EntryListCtrl::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    GestureListCtrl::currentChanged(current, previous);
    // With the view's own drag scrolling off, the view no longer follows the keyboard by itself.
    if (current.isValid() && !dragging && isVisible()) {
        scrollTo(current);
    }
}

void EntryListCtrl::dragEnterEvent(QDragEnterEvent* event) {
    if (LocalFiles(event->mimeData()).isEmpty()) {
        event->ignore();
    } else {
        event->acceptProposedAction();
    }
}

void EntryListCtrl::dragMoveEvent(QDragMoveEvent* event) {
    if (LocalFiles(event->mimeData()).isEmpty()) {
        event->ignore();
    } else {
        event->acceptProposedAction();
    }
}

void EntryListCtrl::dropEvent(QDropEvent* event) {
    const QStringList paths = LocalFiles(event->mimeData());
    if (paths.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit filesDropped(paths);
}
