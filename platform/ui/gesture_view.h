#pragma once
// What every list of the program does, whatever view shows its rows: a tap-and-hold menu built
// afresh from the list's state (also on a right click and the context-menu key), a double tap and
// Enter that activate a row, tall rows, the selection kept visible without the focus, and the
// selection mark (the current index) with the rule for "the selected row".

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPoint>
#include <QStyleHints>
#include <QStyledItemDelegate>
#include <QTimer>
#include <optional>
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

/// The pixels a row is taller than its text.
inline constexpr int RowPadding = 12;

/// Row selection, no editing, the selection drawn alike with and without the focus.
void PrepareListView(QAbstractItemView& view);
/// The row of the last selection (-1 for none).
int ListSelectionMark(const QAbstractItemView& view);
/// The row at the selection mark when it is also selected; -1 otherwise.
int ListSelectedRow(const QAbstractItemView& view);
/// Sets the mark and makes the row the only selected one.
void SelectListRow(QAbstractItemView& view, int row);
void MakeListRowVisible(QAbstractItemView& view, int row);
/// Shows a list's menu at a screen point and waits; the chosen command, if any.
std::optional<int> RunListMenu(ModalRunner& modal, QWidget& list, std::vector<MenuItemData> items,
                               const std::vector<MenuShortcut>& shortcuts,
                               const QPoint& screenPoint);

template <typename View>
class GestureView : public View {
  public:
    GestureView(ModalRunner& modal, QWidget* parent) : View(parent), modal(modal) {
        PrepareListView(*this);
        holdTimer.setSingleShot(true);
        QObject::connect(&holdTimer, &QTimer::timeout, this, [this] {
            // The menu takes the pointer; the press it came from must not go on selecting.
            this->setState(QAbstractItemView::NoState);
            OpenContextMenu(holdScreenPoint);
        });
    }

    int SelectionMark() const { return ListSelectionMark(*this); }
    int SelectedRow() const { return ListSelectedRow(*this); }
    void SelectRow(int row) { SelectListRow(*this, row); }
    void MakeRowVisible(int row) { MakeListRowVisible(*this, row); }

    /// Opens the tap-and-hold menu at a screen point, as the gesture does.
    void OpenContextMenu(const QPoint& screenPoint) {
        if (const auto command =
                RunListMenu(modal, *this, ContextMenuItems(), menuShortcuts, screenPoint)) {
            MenuChosen(*command);
        }
    }
    /// Keys the menu shows beside its items.
    void SetMenuShortcuts(std::vector<MenuShortcut> shortcuts) {
        menuShortcuts = std::move(shortcuts);
    }

  protected:
    /// The menu's items for the list's current state; empty means no menu.
    virtual std::vector<MenuItemData> ContextMenuItems() const = 0;
    /// An item of the menu was chosen.
    virtual void MenuChosen(int command) = 0;
    /// A double tap (row -1 when not on a row) or Enter (the selected row, or -1).
    virtual void RowActivated(int row) = 0;

    /// Forgets a pending tap-and-hold (the pointer moved away or a drag began).
    void CancelHold() { holdTimer.stop(); }

    /// Notes a left press, which opens the menu when it is held long enough in place.
    void StartHold(const QMouseEvent* event) {
        if (event->button() == Qt::LeftButton) {
            pressPoint = event->position().toPoint();
            holdScreenPoint = event->globalPosition().toPoint();
            holdTimer.start(QGuiApplication::styleHints()->mousePressAndHoldInterval());
        }
    }

    void mousePressEvent(QMouseEvent* event) override {
        StartHold(event);
        View::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (holdTimer.isActive() && (event->position().toPoint() - pressPoint).manhattanLength() >=
                                        QApplication::startDragDistance()) {
            holdTimer.stop();
        }
        View::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        holdTimer.stop();
        View::mouseReleaseEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        holdTimer.stop();
        View::mouseDoubleClickEvent(event);
        const QModelIndex index = this->indexAt(event->position().toPoint());
        RowActivated(index.isValid() ? index.row() : -1);
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (activateOnEnter && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
            event->accept();
            RowActivated(SelectedRow());
            return;
        }
        View::keyPressEvent(event);
    }
    void contextMenuEvent(QContextMenuEvent* event) override {
        event->accept();
        OpenContextMenu(event->globalPos());
    }

    ModalRunner& modal;
    /// Enter and Return activate the selected row.
    bool activateOnEnter = true;
    /// Where the left button went down, in viewport coordinates.
    QPoint pressPoint;

  private:
    QTimer holdTimer;
    QPoint holdScreenPoint;
    std::vector<MenuShortcut> menuShortcuts;
};
