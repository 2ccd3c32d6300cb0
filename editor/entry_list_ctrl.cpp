#include "editor/entry_list_ctrl.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QItemSelection>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

#include "core/playlist_document.h"
#include "platform/ui/dialog_controls.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/qt_text.h"
#include "resources/resource_ids.h"

namespace {

// How often dragged rows move on while the pointer rests above or below the list.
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

EntryListCtrl::EntryListCtrl(ModalRunner& modal, QWidget* parent)
    : GestureView<QTableView>(modal, parent) {
    setObjectName(ControlName(u"list", IDC_LIST));
    setAccessibleName(tr("Playlist entries"));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTextElideMode(Qt::ElideRight);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // A list, not a grid: no row numbers, rows of one height (so a long list costs no measuring).
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + RowPadding);
    verticalHeader()->setMinimumSectionSize(1);
    QHeaderView* columns = horizontalHeader();
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    columns->setHighlightSections(false);
    columns->setStretchLastSection(true);
    columns->setSectionsClickable(true);
    columns->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(columns, &QHeaderView::sectionClicked, this, &EntryListCtrl::sortRequested);
    connect(columns, &QWidget::customContextMenuRequested, this, &EntryListCtrl::ShowHeaderMenu);
    // Rows are moved by the list's own drag; Qt's item dragging and its edge scrolling would
    // fight it.
    setDragEnabled(false);
    setAutoScroll(false);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    dragScrollTimer.setInterval(DragScrollInterval);
    connect(&dragScrollTimer, &QTimer::timeout, this, [this] { DragStep(lastDragPoint); });
}

int EntryListCtrl::RowCount() const {
    return model() ? model()->rowCount() : 0;
}

std::u16string EntryListCtrl::Text(int row, int column) const {
    return model() ? FromQString(model()->index(row, column).data().toString()) : std::u16string();
}

RowSet EntryListCtrl::SelectedRows() const {
    std::vector<RowSet::Run> runs;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        runs.push_back(
            {static_cast<std::size_t>(range.top()), static_cast<std::size_t>(range.bottom()) + 1});
    }
    return RowSet::OfRuns(std::move(runs));
}

RowSet EntryListCtrl::CommandRows() const {
    RowSet rows = SelectedRows();
    if (rows.Count() == 1 && SelectedRow() < 0) {
        return {};
    }
    return rows;
}

void EntryListCtrl::SelectRows(const RowSet& rows, int mark) {
    QItemSelection selection;
    const int lastColumn = model()->columnCount() - 1;
    for (const RowSet::Run& run : rows.Runs()) {
        selection.select(model()->index(static_cast<int>(run.begin), 0),
                         model()->index(static_cast<int>(run.end - 1), lastColumn));
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (mark >= 0 && mark < RowCount()) {
        selectionModel()->setCurrentIndex(model()->index(mark, 0), QItemSelectionModel::NoUpdate);
        MakeRowVisible(mark);
    } else {
        selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
    }
}

std::vector<MenuItemData> EntryListCtrl::ContextMenuItems() const {
    std::vector<MenuItemData> items = {
        MenuItem(ID_LIST_ADD_FILE, TRANSLATABLE("Menu", "Add File")),
        MenuItem(ID_LIST_ADD_FOLDER, TRANSLATABLE("Menu", "Add Folder")),
        MenuItem(ID_LIST_ADD_URL, TRANSLATABLE("Menu", "Add URL"))};
    const RowSet selected = CommandRows();
    if (selected.Empty()) {
        return items;
    }
    items.push_back(MenuSeparator());
    items.push_back(MenuItem(ID_LIST_REMOVE, TRANSLATABLE("Menu", "Remove")));
    const auto rows = static_cast<std::size_t>(RowCount());
    if (rows > 1) {
        items.push_back(MenuSeparator());
        if (selected != RowsAtTop(selected)) {
            items.push_back(MenuItem(ID_LIST_MOVE_TOP, TRANSLATABLE("Menu", "Move to Top")));
        }
        if (selected != RowsAtBottom(selected, rows)) {
            items.push_back(MenuItem(ID_LIST_MOVE_BOTTOM, TRANSLATABLE("Menu", "Move to Bottom")));
        }
        items.push_back(MenuSeparator());
        items.push_back(MenuItem(ID_LIST_MOVE_UP, TRANSLATABLE("Menu", "Move Up")));
        items.push_back(MenuItem(ID_LIST_MOVE_DOWN, TRANSLATABLE("Menu", "Move Down")));
    }
    return items;
}

void EntryListCtrl::ShowHeaderMenu(const QPoint& point) {
    QMenu menu(this);
    QHeaderView* columns = horizontalHeader();
    for (int column = 0; column < columns->count(); ++column) {
        QAction* item = menu.addAction(model()->headerData(column, Qt::Horizontal).toString());
        item->setCheckable(true);
        item->setChecked(!columns->isSectionHidden(column));
        item->setData(ID_SHOW_COLUMN_FIRST + column);
    }
    if (const QAction* chosen = modal.RunMenu(menu, columns->mapToGlobal(point))) {
        const int column = CommandOf(chosen) - ID_SHOW_COLUMN_FIRST;
        const bool hide = !columns->isSectionHidden(column);
        // The last shown column stays: a list without columns could not be brought back.
        if (!hide || columns->count() - columns->hiddenSectionCount() > 1) {
            columns->setSectionHidden(column, hide);
            emit columnsChanged();
        }
    }
}

int EntryListCtrl::TopVisibleRow() const {
    const int top = rowAt(0);
    return top >= 0 ? top : 0;
}

int EntryListCtrl::RowsPerPage() const {
    const int rowHeight = verticalHeader()->defaultSectionSize();
    return RowCount() > 0 && rowHeight > 0 ? viewport()->height() / rowHeight : 0;
}

void EntryListCtrl::BeginDrag(int row) {
    CancelHold();
    dragging = true;
    dragIndex = row;
    emit dragStarted();
}

void EntryListCtrl::EndDrag() {
    if (dragging) {
        dragging = false;
        dragScrollTimer.stop();
        emit dragEnded();
    }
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
    // rowAt also finds the rows scrolled out of view; only the visible ones count.
    int target = viewport()->rect().contains(point) ? rowAt(point.y()) : -1;
    if (target < 0) {
        if (point.y() >= viewport()->height()) {
            target = TopVisibleRow() + RowsPerPage();
        } else if (point.y() < 0) {
            target = TopVisibleRow() - 1;
        }
    }
    const int delta = target - dragIndex;
    if (target < 0 || delta == 0) {
        return;
    }
    const RowSet rows = SelectedRows();
    const RowSet to = RowsMovedBy(rows, delta, static_cast<std::size_t>(RowCount()));
    if (!to.Empty()) {
        emit moveRequested(rows, to);
        MakeRowVisible(delta > 0 ? static_cast<int>(to.Last()) : static_cast<int>(to.First()));
    }
    dragIndex = target;
}

void EntryListCtrl::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    pressRow = event->button() == Qt::LeftButton && index.isValid() ? index.row() : -1;
    // A press on a row of several selected ones may begin dragging them all, so the press leaves
    // the selection as it is until it turns out to be a click.
    if (pressRow >= 0 && event->modifiers() == Qt::NoModifier &&
        selectionModel()->isRowSelected(pressRow, {}) && SelectedRows().Count() > 1) {
        StartHold(event);
        return;
    }
    GestureView<QTableView>::mousePressEvent(event);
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
    GestureView<QTableView>::mouseMoveEvent(event);
}

void EntryListCtrl::mouseReleaseEvent(QMouseEvent* event) {
    const bool wasDragging = dragging;
    const RowSet carried = SelectedRows();
    const int mark = SelectionMark();
    const bool clickOnSelection = !dragging && pressRow >= 0 && carried.Count() > 1 &&
                                  carried.Contains(static_cast<std::size_t>(pressRow)) &&
                                  event->modifiers() == Qt::NoModifier;
    EndDrag();
    const int pressed = pressRow;
    pressRow = -1;
    GestureView<QTableView>::mouseReleaseEvent(event);
    if (wasDragging) {
        // The view's own release selects what lies under the pointer, or nothing outside the
        // rows; the dragged rows stay selected where they were carried.
        SelectRows(carried, mark);
    } else if (clickOnSelection) {
        SelectRow(pressed);  // a plain click on one of several selected rows selects it alone
    }
}

void EntryListCtrl::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    GestureView<QTableView>::currentChanged(current, previous);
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
