#pragma once
// The report-style list of the browsers and the podcast manager: rows of texts kept as items,
// one selected at a time, with the gestures every list shares (gesture_view.h) and a stable sort
// of the rows by one column. Rows are top-level items; the selection mark is the current item.

#include <QTreeWidget>
#include <string>
#include <vector>

#include "platform/ui/gesture_view.h"

class GestureListCtrl : public GestureView<QTreeWidget> {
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
    /// Orders rows low..high (high -1: the last row) by the column's UTF-16 code units, a proper
    /// prefix first; rows with equal texts keep their order. A row's selection and the selection
    /// mark move with it. False when the column does not exist or the range holds fewer than
    /// two rows.
    bool SortRowsByColumn(int column, bool ascending, int low, int high);

  signals:
    /// An item of the tap-and-hold menu was chosen.
    void menuCommand(int command);
    /// A double tap (row -1 when not on a row) or Enter (the selected row, or -1) on the list.
    void rowActivated(int row);

  protected:
    void MenuChosen(int command) override { emit menuCommand(command); }
    void RowActivated(int row) override { emit rowActivated(row); }

  private:
    /// Puts the rows from[0], from[1], ... at low, low + 1, ... in one pass; selection and mark
    /// follow.
    void ArrangeRows(int low, const std::vector<int>& from);
};
