#pragma once
// The editor's list (control 1017): a view of the open playlist's document (its model is
// PlaylistModel), the tap-and-hold menu of the editing commands, several selected rows,
// drag-and-drop reordering of the selected rows, files dropped from a file manager, and a header
// whose click asks for a sort and whose menu shows or hides columns.

#include <QStringList>
#include <QTableView>

#include "core/playlist_document.h"
#include "editor/playlist_model.h"
#include "platform/ui/gesture_view.h"

class EntryListCtrl final : public GestureView<QTableView> {
    Q_OBJECT
  public:
    EntryListCtrl(ModalRunner& modal, QWidget* parent);

    int RowCount() const;
    /// What a row shows in a column.
    std::u16string Text(int row, int column) const;

    /// The selected rows (the selection mark aside).
    RowSet SelectedRows() const;
    /// The rows Remove and the moves act on: every selected row, but a single one only while
    /// it is at the selection mark.
    RowSet CommandRows() const;
    /// Selects exactly the rows, puts the mark on `mark` and brings it into view; no rows and a
    /// mark of -1 leave nothing selected.
    void SelectRows(const RowSet& rows, int mark);

    bool Dragging() const { return dragging; }
    int DragIndex() const { return dragIndex; }
    /// Starts dragging the selected rows from a row. The press that began it holds the pointer,
    /// so moves and the release outside the list still reach it.
    void BeginDrag(int row);
    /// One drag step with the pointer at a point in viewport coordinates: the selected rows
    /// follow the pointer; above or below the visible rows they move one row past them, and go
    /// on doing so at a steady pace while the pointer rests there.
    void DragStep(const QPoint& point);
    void EndDrag();

    /// The first row in view (0 when there are no rows).
    int TopVisibleRow() const;
    /// How many whole rows the view shows.
    int RowsPerPage() const;

  signals:
    void menuCommand(int command);
    void rowActivated(int row);
    /// A drag began and ended: the moves between are one step.
    void dragStarted();
    void dragEnded();
    /// A drag step asks to move the rows to the places `to`.
    void moveRequested(const RowSet& rows, const RowSet& to);
    /// Local files dropped from outside, as host paths.
    void filesDropped(const QStringList& hostPaths);
    /// A click on a column's header.
    void sortRequested(int column);
    /// The header's menu showed or hid a column.
    void columnsChanged();

  protected:
    std::vector<MenuItemData> ContextMenuItems() const override;
    void MenuChosen(int command) override { emit menuCommand(command); }
    void RowActivated(int row) override { emit rowActivated(row); }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

  private:
    void ShowHeaderMenu(const QPoint& point);

    bool dragging = false;
    int dragIndex = 0;
    QTimer dragScrollTimer;  // repeats the last step while the pointer is above or below
    QPoint lastDragPoint;
    int pressRow = -1;  // the row a left press went down on, -1 when none
};
