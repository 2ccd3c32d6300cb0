#pragma once
// The editor's list (control 1017): columns "Filename" and "Location", the tap-and-hold menu of
// the editing commands, drag-and-drop reordering of rows, and files dropped from a file manager.

#include <QStringList>

#include "platform/ui/gesture_list_ctrl.h"

/// The columns: the name shown, and the entry as the playlist holds it.
inline constexpr int FilenameColumn = 0;
inline constexpr int LocationColumn = 1;

class EntryListCtrl final : public GestureListCtrl {
    Q_OBJECT
  public:
    EntryListCtrl(ModalRunner& modal, QWidget* parent);

    bool Dragging() const { return dragging; }
    int DragIndex() const { return dragIndex; }
    /// Starts dragging a row. The press that began it holds the pointer, so moves and the
    /// release outside the list still reach it.
    void BeginDrag(int row);
    /// One drag step with the pointer at a point in viewport coordinates: the selected row
    /// follows the pointer; above or below the visible rows it moves one row past them, and
    /// goes on doing so at a steady pace while the pointer rests there.
    void DragStep(const QPoint& point);
    void EndDrag();

    /// The first row in view (0 when there are no rows).
    int TopVisibleRow() const;
    /// How many whole rows the view shows.
    int RowsPerPage() const;

  signals:
    /// A drag step moved at least one row.
    void rowsMoved();
    /// Local files dropped from outside, as host paths.
    void filesDropped(const QStringList& hostPaths);

  protected:
    std::vector<MenuItemData> ContextMenuItems() const override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

  private:
    bool dragging = false;
    int dragIndex = 0;
    QTimer dragScrollTimer;  // repeats the last step while the pointer is above or below
    QPoint lastDragPoint;
    int pressRow = -1;  // the row a left press went down on, -1 when none
};
