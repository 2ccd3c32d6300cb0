/*
 * Drives the list widget over a real document and model, without the editor, and checks the menu
 * it builds, the signals it sends and how it carries a dragged row. A drag is BeginDrag, any
 * number of DragStep calls and EndDrag, called directly or caused by mouse events. For a step that
 * changes the row, the list sends moveRequested; the fixture answers by moving the rows in the
 * document and selecting them at their new place. The tests then read the order back through the
 * list's own text. Those that aim at pixels or count visible rows must show the list first, as the
 * geometry is settled only then.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <random>

#include "core/playlist_document.h"
#include "core/text.h"
#include "editor/entry_list_ctrl.h"
#include "editor/playlist_model.h"
#include "platform/ui/qt_text.h"
#include "resources/resource_ids.h"
#include "tests/support/fakes.h"

namespace {

// Each name n is the entry \n.mp3.
void AddRows(PlaylistDocument& document, const std::vector<std::u16string>& names) {
    std::vector<PlaylistEntry> entries;
    for (const auto& name : names) {
        entries.emplace_back(u"\\" + name + u".mp3");
    }
    // Inserting at Size() appends, so the rows keep the order of the names.
    document.Insert(document.Size(), std::move(entries), 0);
}

// The names of the rows, top first.
std::vector<std::u16string> Names(const EntryListCtrl& list) {
    std::vector<std::u16string> names;
    for (int row = 0; row < list.RowCount(); ++row) {
        const std::u16string name = list.Text(row, FilenameColumn);
        // Cuts the four characters of ".mp3", so r5.mp3 reads as r5. This holds only for rows made
        // by AddRows above.
        names.push_back(name.substr(0, name.size() - 4));
    }
    return names;
}

// Numbered(3) gives r0, r1, r2. The number is the starting row, so a name shows later where the
// row came from.
std::vector<std::u16string> Numbered(int count) {
    std::vector<std::u16string> names;
    for (int n = 0; n < count; ++n) {
        names.push_back(u"r" + DecimalText(n));
    }
    return names;
}

// button is the one that changed and buttons are those held afterwards: a left press is Left/Left,
// a move with it held None/Left, the release Left/None. sendEvent delivers at once, so the effect
// can be checked on return.
void SendMouse(QWidget* target, QEvent::Type type, QPoint point, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QMouseEvent event(type, point, target->mapToGlobal(point), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// These three head each expected menu, whatever is selected.
const std::vector<QString> AddItems = {"Add File", "Add Folder", "Add URL"};

std::vector<QString> Concat(std::vector<QString> a, const std::vector<QString>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The list over a document, its drags applied as the editor applies them.
class EntryListTest : public ::testing::Test {
  protected:
    // The order of these members matters: list is built from device.modal and model from document,
    // so both must be constructed earlier and destroyed later.
    TestDevice device;
    PlaylistDocument document;
    EntryListCtrl list{device.modal, nullptr};
    PlaylistModel model{document, nullptr};

    EntryListTest() {
        list.setModel(&model);
        // The connection is direct, so the document has moved and the selection has followed
        // before DragStep returns. Tests can therefore read names and selection right after each
        // step.
        QObject::connect(&list, &EntryListCtrl::moveRequested,
                         [this](const RowSet& rows, const RowSet& to) {
                             document.Move(rows, to, 0);
                             list.SelectRows(to, static_cast<int>(to.First()));
                         });
    }
    void AddRows(const std::vector<std::u16string>& names) { ::AddRows(document, names); }

    void Show(int height) {
        list.resize(300, height);
        list.show();
        // Row rectangles are reliable only once the window is exposed. A failing ASSERT here
        // leaves this helper but not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }
    // The point is in viewport coordinates and depends on the scroll position, so it has to be
    // taken anew after the list has scrolled.
    QPoint RowPoint(int row) { return list.visualRect(model.index(row, 0)).center(); }
    int RowHeight() { return list.visualRect(model.index(0, 0)).height(); }
};

TEST_F(EntryListTest, MenuItemsFollowTheSelectedRow) {
    const std::vector<QString> remove = {"-", "Remove"};
    const std::vector<QString> moves = {"-", "Move Up", "Move Down"};
    struct Case {
        int rows;
        int mark;  // -1: none
        bool selected;
        std::vector<QString> items;
    };
    // A single row has nowhere to go, so its menu has no move items. Otherwise the top row lacks
    // Move to Top and the bottom row lacks Move to Bottom, while Move Up and Move Down stay in the
    // menu even at the edges.
    const Case cases[] = {
        {0, -1, false, AddItems},
        {3, 1, false, AddItems},  // a mark on a row that is not selected is no selected row
        {1, 0, true, Concat(AddItems, remove)},
        {3, 0, true, Concat(Concat(AddItems, remove), Concat({"-", "Move to Bottom"}, moves))},
        {3, 1, true,
         Concat(Concat(AddItems, remove), Concat({"-", "Move to Top", "Move to Bottom"}, moves))},
        {3, 2, true, Concat(Concat(AddItems, remove), Concat({"-", "Move to Top"}, moves))},
    };
    for (const Case& c : cases) {
        document.Replace({});
        AddRows(Numbered(c.rows));
        if (c.mark >= 0) {
            list.SelectRow(c.mark);
            if (!c.selected) {
                // Clears the selection but keeps the current index, which is how a row gets marked
                // without being selected.
                list.selectionModel()->clearSelection();
            }
        }
        list.OpenContextMenu(QPoint(10, 10));
        ASSERT_FALSE(device.modal.menusShown.empty());
        // Menus pile up over the cases, so the newest is the one to compare.
        EXPECT_EQ(device.modal.menusShown.back(), c.items) << c.rows << " rows, mark " << c.mark;
    }
}

TEST_F(EntryListTest, ChosenItemIsSentAsCommand) {
    AddRows(Numbered(2));
    list.SelectRow(1);
    QSignalSpy commands(&list, &EntryListCtrl::menuCommand);
    // 0 is the answer of a dismissed menu and must send no command, so two menus yield one signal.
    device.modal.menuAnswers = {ID_LIST_MOVE_TOP, 0};
    list.OpenContextMenu(QPoint(5, 5));
    list.OpenContextMenu(QPoint(5, 5));  // dismissed
    ASSERT_EQ(commands.size(), 1);
    EXPECT_EQ(commands[0][0].toInt(), ID_LIST_MOVE_TOP);
}

TEST_F(EntryListTest, HoldRightClickAndMenuKeyOpenTheMenu) {
    // Shortens the hold to 30 ms; each wait of 150 ms below is five times that, which leaves room
    // for a late timer.
    QGuiApplication::styleHints()->setMousePressAndHoldInterval(30);
    AddRows(Numbered(3));
    Show(200);
    QWidget* view = list.viewport();
    const QPoint onRow = RowPoint(1);

    // Held still: the press selects the row, the hold opens its menu.
    SendMouse(view, QEvent::MouseButtonPress, onRow, Qt::LeftButton, Qt::LeftButton);
    QTest::qWait(150);
    ASSERT_EQ(device.modal.menusShown.size(), 1u);
    // Items 0 to 2 add entries and 3 is the separator, so 4 is Remove. Nothing was selected
    // beforehand, so its presence proves that the press selected the row before the menu was
    // built.
    EXPECT_EQ(device.modal.menusShown[0][4], "Remove");
    SendMouse(view, QEvent::MouseButtonRelease, onRow, Qt::LeftButton, Qt::NoButton);

    // Released or moved away before the hold time: no menu.
    SendMouse(view, QEvent::MouseButtonPress, onRow, Qt::LeftButton, Qt::LeftButton);
    SendMouse(view, QEvent::MouseButtonRelease, onRow, Qt::LeftButton, Qt::NoButton);
    SendMouse(view, QEvent::MouseButtonPress, onRow, Qt::LeftButton, Qt::LeftButton);
    // One pixel beyond the drag distance turns the press into a drag, which has to cancel the
    // hold.
    SendMouse(view, QEvent::MouseMove, onRow + QPoint(QApplication::startDragDistance() + 1, 0),
              Qt::NoButton, Qt::LeftButton);
    QTest::qWait(150);
    SendMouse(view, QEvent::MouseButtonRelease, onRow, Qt::LeftButton, Qt::NoButton);
    // The single wait covers both attempts: neither the early release nor the drag may have added
    // a menu.
    EXPECT_EQ(device.modal.menusShown.size(), 1u);

    for (auto reason : {QContextMenuEvent::Mouse, QContextMenuEvent::Keyboard}) {
        QContextMenuEvent event(reason, onRow, view->mapToGlobal(onRow));
        QApplication::sendEvent(view, &event);
    }
    EXPECT_EQ(device.modal.menusShown.size(), 3u);
}

TEST_F(EntryListTest, DoubleClickAndEnterActivate) {
    AddRows(Numbered(2));
    Show(300);
    QSignalSpy activated(&list, &EntryListCtrl::rowActivated);
    list.SelectRow(0);
    QTest::keyClick(&list, Qt::Key_Return);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, RowPoint(1));
    // Two rows end far above y = 280, so this double click hits no row and is reported as -1.
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 280));
    ASSERT_EQ(activated.size(), 3);
    EXPECT_EQ(activated[0][0].toInt(), 0);
    EXPECT_EQ(activated[1][0].toInt(), 1);
    EXPECT_EQ(activated[2][0].toInt(), -1);
}

TEST_F(EntryListTest, DragStepsMoveTheSelectedRow) {
    AddRows(Numbered(8));
    Show(600);
    QSignalSpy moved(&list, &EntryListCtrl::moveRequested);
    list.SelectRow(2);
    list.BeginDrag(2);
    // The row takes the place of the one under the pointer: r2 goes from 2 to 5, and r3, r4 and r5
    // each move up by one.
    list.DragStep(RowPoint(5));
    EXPECT_EQ(Names(list), (std::vector<std::u16string>{u"r0", u"r1", u"r3", u"r4", u"r5", u"r2",
                                                        u"r6", u"r7"}));
    EXPECT_EQ(list.SelectedRow(), 5);
    EXPECT_EQ(list.DragIndex(), 5);
    list.DragStep(RowPoint(5));  // same row: nothing moves
    list.DragStep(RowPoint(0));
    EXPECT_EQ(Names(list), (std::vector<std::u16string>{u"r2", u"r0", u"r1", u"r3", u"r4", u"r5",
                                                        u"r6", u"r7"}));
    EXPECT_EQ(list.SelectedRow(), 0);
    // Three steps but two signals, because the step onto the row's own place sends none.
    EXPECT_EQ(moved.size(), 2);

    // The empty area under the last row and the space beside the columns do nothing.
    const int width = list.horizontalHeader()->length();
    // This point is still inside the viewport. Only a pointer beyond its edge carries the row on,
    // as the next tests show.
    list.DragStep(QPoint(10, list.viewport()->height() - 2));
    list.DragStep(QPoint(width + 5, RowPoint(4).y()));
    list.EndDrag();
    EXPECT_FALSE(list.Dragging());
    EXPECT_EQ(Names(list)[0], u"r2");
    EXPECT_EQ(moved.size(), 2);
}

TEST_F(EntryListTest, APointerRestingBelowOrAboveTheListKeepsCarryingTheRow) {
    AddRows(Numbered(40));
    // Room for the header and about four rows, so that most of the forty lie outside the view and
    // there is something to scroll to.
    Show(list.horizontalHeader()->height() + 4 * RowHeight() + 8);
    QSignalSpy moved(&list, &EntryListCtrl::moveRequested);
    list.SelectRow(0);
    list.BeginDrag(0);
    list.DragStep(QPoint(10, list.viewport()->height() + 20));  // one move, then the pointer rests
    const int first = list.SelectedRow();
    // No further DragStep is called, so these three rows can come only from the list repeating the
    // step by itself while the event loop runs.
    QTRY_VERIFY_WITH_TIMEOUT(list.SelectedRow() >= first + 3, 3000);
    EXPECT_EQ(Names(list)[static_cast<std::size_t>(list.SelectedRow())], u"r0");

    // Back over the rows the row follows the pointer only; above the list it climbs again.
    list.DragStep(RowPoint(list.TopVisibleRow() + 1));
    const int resting = list.SelectedRow();
    // Long enough for a repeat to show if one were still running; the row must stay where the
    // pointer put it.
    QTest::qWait(300);
    EXPECT_EQ(list.SelectedRow(), resting);
    list.DragStep(QPoint(10, -5));
    QTRY_VERIFY_WITH_TIMEOUT(list.SelectedRow() <= resting - 4, 3000);

    list.EndDrag();  // the release ends it
    const int released = list.SelectedRow();
    // The signals are counted as well as the position, so a repeat that goes on after EndDrag is
    // noticed even if the row ends up in the same place.
    const int steps = moved.size();
    QTest::qWait(300);
    EXPECT_EQ(list.SelectedRow(), released);
    EXPECT_EQ(moved.size(), steps);
}

TEST_F(EntryListTest, TheKeyboardKeepsTheCurrentRowInView) {
    AddRows(Numbered(40));
    Show(200);
    list.setFocus();
    list.SelectRow(0);
    for (Qt::Key key : {Qt::Key_End, Qt::Key_Home, Qt::Key_PageDown}) {
        QTest::keyClick(&list, key);
        // For a row scrolled out of view this rectangle lies outside the viewport, so testing its
        // centre shows whether the list scrolled along with the key.
        const QRect row = list.visualRect(list.currentIndex());
        EXPECT_TRUE(list.viewport()->rect().contains(row.center())) << key;
    }
}

TEST_F(EntryListTest, BelowTheListEachMoveCarriesTheRowOneFurther) {
    AddRows(Numbered(12));
    Show(list.horizontalHeader()->height() + 4 * RowHeight() + 8);
    // Taken before the drag, while the top row is 0, so that page is also the index of the first
    // row below the visible ones.
    const int page = list.RowsPerPage();
    ASSERT_GE(page, 2);
    ASSERT_EQ(list.TopVisibleRow(), 0);
    QSignalSpy moved(&list, &EntryListCtrl::moveRequested);
    list.SelectRow(0);
    list.BeginDrag(0);
    const QPoint below(10, list.viewport()->height() + 20);
    // With a page of 4, the first step takes row 0 to 4 and the following ones to 5, 6 and so on
    // up to 11. No event loop runs between the calls, so each move comes from a DragStep and not
    // from the repeat.
    list.DragStep(below);  // to the first row below the visible ones
    EXPECT_EQ(list.SelectedRow(), page);
    for (int row = page + 1; row < 12; ++row) {
        list.DragStep(below);
        ASSERT_EQ(list.SelectedRow(), row);
        EXPECT_EQ(Names(list)[static_cast<std::size_t>(row)], u"r0");
    }
    const int steps = moved.size();
    list.DragStep(below);  // at the end: nothing further
    list.DragStep(below);
    EXPECT_EQ(moved.size(), steps);
    EXPECT_EQ(Names(list)[11], u"r0");

    list.EndDrag();

    // Above the list a dragged row goes to the row above the visible ones, then climbs one
    // row per move, until row 0.
    const int top = list.TopVisibleRow();
    // The climb needs several rows above the view, or the loop below would prove little.
    ASSERT_GE(top, 3);
    list.SelectRow(top + 1);
    const std::u16string dragged = Names(list)[static_cast<std::size_t>(top + 1)];
    list.BeginDrag(top + 1);
    const QPoint above(10, -5);
    // The drag begins at top + 1, but the first step already lands on top - 1, passing over the
    // visible top row. After each step the list has scrolled so that the dragged row is the
    // topmost visible one.
    for (int row = top - 1; row >= 0; --row) {
        list.DragStep(above);
        ASSERT_EQ(Names(list)[static_cast<std::size_t>(row)], dragged) << row;
        ASSERT_EQ(list.TopVisibleRow(), row);
    }
    // The row is already at 0, so one more step must leave it there.
    list.DragStep(above);
    EXPECT_EQ(Names(list)[0], dragged);
    list.EndDrag();
}

TEST_F(EntryListTest, MouseDragMovesTheRowAndSignalsOnlyWhenItMoved) {
    AddRows(Numbered(6));
    Show(400);
    QSignalSpy moved(&list, &EntryListCtrl::moveRequested);
    QWidget* view = list.viewport();
    const QPoint start = RowPoint(1);
    SendMouse(view, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    // Passing the drag distance starts the drag. The next move stays on row 1, where the row
    // already is, so nothing is signalled until the pointer reaches row 4.
    SendMouse(view, QEvent::MouseMove, start + QPoint(0, QApplication::startDragDistance() + 1),
              Qt::NoButton, Qt::LeftButton);
    ASSERT_TRUE(list.Dragging());
    SendMouse(view, QEvent::MouseMove, RowPoint(1), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(moved.size(), 0);
    SendMouse(view, QEvent::MouseMove, RowPoint(4), Qt::NoButton, Qt::LeftButton);
    SendMouse(view, QEvent::MouseButtonRelease, RowPoint(4), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(list.Dragging());
    // r1 went from 1 to 4 in one move, and r2, r3 and r4 closed the gap.
    EXPECT_EQ(Names(list), (std::vector<std::u16string>{u"r0", u"r2", u"r3", u"r4", u"r1", u"r5"}));
    EXPECT_EQ(list.SelectedRow(), 4);
    EXPECT_EQ(moved.size(), 1);

    // A drag that begins on the selected row and ends outside the rows keeps the row selected.
    SendMouse(view, QEvent::MouseButtonPress, RowPoint(4), Qt::LeftButton, Qt::LeftButton);
    SendMouse(view, QEvent::MouseMove,
              RowPoint(4) - QPoint(0, QApplication::startDragDistance() + 1), Qt::NoButton,
              Qt::LeftButton);
    SendMouse(view, QEvent::MouseMove, RowPoint(2), Qt::NoButton, Qt::LeftButton);
    const QPoint outside(10, view->height() + 30);
    // In this short list the pointer below the viewport has no hidden rows to carry towards, so r1
    // must stay at 2, and the release out there must not clear the selection.
    SendMouse(view, QEvent::MouseMove, outside, Qt::NoButton, Qt::LeftButton);
    SendMouse(view, QEvent::MouseButtonRelease, outside, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(Names(list)[2], u"r1");
    EXPECT_EQ(list.SelectedRow(), 2);
}

TEST_F(EntryListTest, DroppedLocalFilesAreReported) {
    Show(200);
    QSignalSpy dropped(&list, &EntryListCtrl::filesDropped);
    auto drop = [this](const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        // A drop is preceded by a drag enter, as in a real drag. Both events only point to data,
        // which therefore has to outlive them.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &enter);
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &event);
        return event.isAccepted();
    };
    EXPECT_FALSE(drop({QUrl("https://example.org/a.mp3")}));
    // One local file is enough for the drop to be accepted. The web address beside it is left out,
    // and the file arrives as a plain path with its space intact.
    EXPECT_TRUE(drop({QUrl::fromLocalFile("/tmp/a b.mp3"), QUrl("https://example.org/c.mp3")}));
    // The refused drop before it must not have sent a signal, so there is one in all.
    ASSERT_EQ(dropped.size(), 1);
    EXPECT_EQ(dropped[0][0].toStringList(), QStringList{"/tmp/a b.mp3"});
}

}  // namespace
