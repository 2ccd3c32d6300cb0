#pragma once
// The report-style list shared by the four list windows: a tap-and-hold menu built afresh from
// the list's state (also on a right click and the context-menu key), and a quicksort of the rows
// by one column. Rows are top-level items; the selection mark is the current item.

#include <QPoint>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidget>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/menu_bar.h"
#include "resources/menus.h"

class ModalRunner;

/// Draws rows tall enough for a fingertip: the text height and a padding. Every list starts
/// with it; a list that draws its rows otherwise derives its delegate from it.
class TallRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class GestureListCtrl : public QTreeWidget {
    Q_OBJECT
  public:
    GestureListCtrl(ModalRunner& modal, QWidget* parent);

    int RowCount() const;
    std::u16string Text(int row, int column) const;
    void SetText(int row, int column, std::u16string_view text);
    /// Inserts an unselected row with one text per column; returns its index.
    int InsertRow(int row, const std::vector<std::u16string>& texts);
    /// Adds many rows after the last at once, far faster than one by one.
    void AppendRows(const std::vector<std::vector<std::u16string>>& rows);
    void DeleteRow(int row);
    void DeleteAllRows();
    /// Deletes every row whose flag is set, in one pass (deleting rows one by one costs O(n)
    /// each). The rows left keep their order and contents; the row at the selection mark keeps
    /// the mark and its selection when it stays, otherwise there is no mark afterwards.
    void DeleteRows(const std::vector<bool>& doomed);

    /// The row of the last selection (-1 for none).
    int SelectionMark() const;
    /// The row at the selection mark when it is also selected; -1 otherwise.
    int SelectedRow() const;
    /// Sets the mark and puts the row into the selected and focused state.
    void SelectRow(int row);
    void MakeRowVisible(int row);

    /// Orders rows low..high (high -1: the last row) by the column's UTF-16 code units, a proper
    /// prefix first; rows with equal texts keep their order. A row's selection and the selection
    /// mark move with it. False when the column does not exist or the range holds fewer than
    /// two rows.
    bool SortRowsByColumn(int column, bool ascending, int low, int high);

    /// Opens the tap-and-hold menu at a screen point, as the gesture does.
    void OpenContextMenu(const QPoint& screenPoint);
    /// Keys the menu shows beside its items.
    void SetMenuShortcuts(std::vector<MenuShortcut> shortcuts) {
        menuShortcuts = std::move(shortcuts);
    }

  signals:
    /// An item of the tap-and-hold menu was chosen.
    void menuCommand(int command);
    /// A double tap (row -1 when not on a row) or Enter (the selected row, or -1) on the list.
    void rowActivated(int row);

  protected:
    /// The menu's items for the list's current state; empty means no menu.
    virtual std::vector<MenuItemData> ContextMenuItems() const = 0;

    /// Exchanges everything two rows hold (texts, images, data) but not their state.
    /// Repainting is left to the caller (see RowsChanged).
    void ExchangeRows(int a, int b);
    /// Tells the view that rows first..last changed after ExchangeRows.
    void RowsChanged(int first, int last);
    /// Forgets a pending tap-and-hold (the pointer moved away or a drag began).
    void CancelHold();

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    ModalRunner& modal;
    /// Enter and Return activate the selected row; the editor's list has no Enter handling.
    bool activateOnEnter = true;
    /// Where the left button went down, in viewport coordinates.
    QPoint pressPoint;

  private:
    /// Puts the rows from[0], from[1], ... at low, low + 1, ... in one pass; selection and mark
    /// follow.
    void ArrangeRows(int low, const std::vector<int>& from);

    QTimer holdTimer;
    QPoint holdScreenPoint;
    std::vector<MenuShortcut> menuShortcuts;
};
