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
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>
#include <random>

#include "core/text.h"
#include "editor/entry_list_ctrl.h"
#include "platform/ui/qt_text.h"
#include "resources/resource_ids.h"
#include "tests/support/fakes.h"

namespace {

void AddRows(GestureListCtrl& list, const std::vector<std::u16string>& names) {
    for (const auto& name : names) {
        list.InsertRow(list.RowCount(), {name, u"\\" + name});
    }
}

std::vector<std::u16string> Column(const GestureListCtrl& list, int column) {
    std::vector<std::u16string> texts;
    for (int row = 0; row < list.RowCount(); ++row) {
        texts.push_back(list.Text(row, column));
    }
    return texts;
}

std::vector<std::u16string> Numbered(int count) {
    std::vector<std::u16string> names;
    for (int n = 0; n < count; ++n) {
        names.push_back(u"r" + DecimalText(n));
    }
    return names;
}

void SendMouse(QWidget* target, QEvent::Type type, QPoint point, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QMouseEvent event(type, point, target->mapToGlobal(point), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

const std::vector<QString> AddItems = {"Add File", "Add Folder", "Add URL"};

std::vector<QString> Concat(std::vector<QString> a, const std::vector<QString>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class EntryListTest : public ::testing::Test {
  protected:
    TestDevice device;
    EntryListCtrl list{device.modal, nullptr};

    void Show(int height) {
        list.resize(300, height);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }
    QPoint RowPoint(int row) { return list.visualItemRect(list.topLevelItem(row)).center(); }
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
        list.DeleteAllRows();
        AddRows(list, Numbered(c.rows));
        if (c.mark >= 0) {
            list.SelectRow(c.mark);
            list.topLevelItem(c.mark)->setSelected(c.selected);
        }
        list.OpenContextMenu(QPoint(10, 10));
        ASSERT_FALSE(device.modal.menusShown.empty());
        EXPECT_EQ(device.modal.menusShown.back(), c.items) << c.rows << " rows, mark " << c.mark;
    }
}

TEST_F(EntryListTest, ChosenItemIsSentAsCommand) {
    AddRows(list, Numbered(2));
    list.SelectRow(1);
    QSignalSpy commands(&list, &GestureListCtrl::menuCommand);
    device.modal.menuAnswers = {ID_LIST_MOVE_TOP, 0};
    list.OpenContextMenu(QPoint(5, 5));
    list.OpenContextMenu(QPoint(5, 5));  // dismissed
    ASSERT_EQ(commands.size(), 1);
    EXPECT_EQ(commands[0][0].toInt(), ID_LIST_MOVE_TOP);
}

TEST_F(EntryListTest, HoldRightClickAndMenuKeyOpenTheMenu) {
    QGuiApplication::styleHints()->setMousePressAndHoldInterval(30);
    AddRows(list, Numbered(3));
    Show(200);
    QWidget* view = list.viewport();
    const QPoint onRow = RowPoint(1);

    // Held still: the press selects the row, the hold opens its menu.
    SendMouse(view, QEvent::MouseButtonPress, onRow, Qt::LeftButton, Qt::LeftButton);
    QTest::qWait(150);
    ASSERT_EQ(device.modal.menusShown.size(), 1u);
    EXPECT_EQ(device.modal.menusShown[0][4], "Remove");
    SendMouse(view, QEvent::MouseButtonRelease, onRow, Qt::LeftButton, Qt::NoButton);

    // Released or moved away before the hold time: no menu.
    SendMouse(view, QEvent::MouseButtonPress, onRow, Qt::LeftButton, Qt::LeftButton);
    SendMouse(view, QEvent::MouseButtonRelease, onRow, Qt::LeftButton, Qt::NoButton);
    SendMouse(view, QEvent::MouseButtonPress, onRow, Qt::LeftButton, Qt::LeftButton);
    SendMouse(view, QEvent::MouseMove, onRow + QPoint(QApplication::startDragDistance() + 1, 0),
              Qt::NoButton, Qt::LeftButton);
    QTest::qWait(150);
    SendMouse(view, QEvent::MouseButtonRelease, onRow, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(device.modal.menusShown.size(), 1u);

    for (auto reason : {QContextMenuEvent::Mouse, QContextMenuEvent::Keyboard}) {
        QContextMenuEvent event(reason, onRow, view->mapToGlobal(onRow));
        QApplication::sendEvent(view, &event);
    }
    EXPECT_EQ(device.modal.menusShown.size(), 3u);
}

TEST_F(EntryListTest, DoubleClickActivatesAndEnterDoesNot) {
    AddRows(list, Numbered(2));
    Show(300);
    QSignalSpy activated(&list, &GestureListCtrl::rowActivated);
    list.SelectRow(0);
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(activated.size(), 0);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, RowPoint(1));
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 280));
    ASSERT_EQ(activated.size(), 2);
    EXPECT_EQ(activated[0][0].toInt(), 1);
    EXPECT_EQ(activated[1][0].toInt(), -1);
}

TEST_F(EntryListTest, SortOrdersByCodeUnitsAndMovesRowsWhole) {
    AddRows(list, {u"b", u"B", u"a", u"<Remote>", u"10.mp3"});
    ASSERT_TRUE(list.SortRowsByColumn(0, true, 0, -1));
    EXPECT_EQ(Column(list, 0),
              (std::vector<std::u16string>{u"10.mp3", u"<Remote>", u"B", u"a", u"b"}));
    EXPECT_EQ(Column(list, 1),
              (std::vector<std::u16string>{u"\\10.mp3", u"\\<Remote>", u"\\B", u"\\a", u"\\b"}));
    ASSERT_TRUE(list.SortRowsByColumn(0, false, 0, -1));
    EXPECT_EQ(Column(list, 0),
              (std::vector<std::u16string>{u"b", u"a", u"B", u"<Remote>", u"10.mp3"}));
}

TEST_F(EntryListTest, RowsWithEqualNamesKeepTheirOrder) {
    const std::vector<std::pair<std::u16string, std::u16string>> rows = {{u"b", u"\\1\\b"},
                                                                         {u"a", u"\\2\\a"},
                                                                         {u"b", u"\\3\\b"},
                                                                         {u"a", u"\\4\\a"},
                                                                         {u"a", u"\\5\\a"}};
    for (const auto& [name, location] : rows) {
        list.InsertRow(list.RowCount(), {name, location});
    }
    ASSERT_TRUE(list.SortRowsByColumn(0, true, 0, -1));
    EXPECT_EQ(Column(list, 1),
              (std::vector<std::u16string>{u"\\2\\a", u"\\4\\a", u"\\5\\a", u"\\1\\b", u"\\3\\b"}));
    ASSERT_TRUE(list.SortRowsByColumn(0, false, 0, -1));
    EXPECT_EQ(Column(list, 1),
              (std::vector<std::u16string>{u"\\1\\b", u"\\3\\b", u"\\2\\a", u"\\4\\a", u"\\5\\a"}));
}

TEST_F(EntryListTest, SortRefusesShortRangesAndMissingColumns) {
    EXPECT_FALSE(list.SortRowsByColumn(0, true, 0, -1));
    AddRows(list, {u"b"});
    EXPECT_FALSE(list.SortRowsByColumn(0, true, 0, -1));
    AddRows(list, {u"a"});
    EXPECT_FALSE(list.SortRowsByColumn(2, true, 0, -1));
    EXPECT_EQ(Column(list, 0), (std::vector<std::u16string>{u"b", u"a"}));
}

TEST_F(EntryListTest, SelectionAndMarkMoveWithTheirRow) {
    AddRows(list, {u"c", u"a", u"b"});
    list.SelectRow(0);
    list.SortRowsByColumn(0, true, 0, -1);
    EXPECT_EQ(list.SelectionMark(), 2);
    EXPECT_EQ(list.SelectedRow(), 2);
    EXPECT_EQ(list.Text(2, 0), u"c");
    EXPECT_EQ(list.selectedItems().size(), 1);
}

TEST_F(EntryListTest, SortAgreesWithAnOrdinalSortOnManyRows) {
    std::mt19937 random(7);
    std::vector<std::u16string> names;
    const std::u16string letters = u"aAbB<1z\u00e9";
    for (int n = 0; n < 2000; ++n) {
        std::u16string name;
        for (int length = 1 + static_cast<int>(random() % 3); length > 0; --length) {
            name.push_back(letters[random() % letters.size()]);
        }
        names.push_back(name);
    }
    AddRows(list, names);
    ASSERT_TRUE(list.SortRowsByColumn(0, true, 0, -1));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(Column(list, 0), names);
    for (int row = 0; row < list.RowCount(); ++row) {
        ASSERT_EQ(list.Text(row, 1), u"\\" + list.Text(row, 0)) << row;
    }
}

TEST_F(EntryListTest, DragStepsMoveTheSelectedRow) {
    AddRows(list, Numbered(8));
    Show(600);
    QSignalSpy moved(&list, &EntryListCtrl::rowsMoved);
    list.SelectRow(2);
    list.BeginDrag(2);
    list.DragStep(RowPoint(5));
    EXPECT_EQ(Column(list, 0), (std::vector<std::u16string>{u"r0", u"r1", u"r3", u"r4", u"r5",
                                                            u"r2", u"r6", u"r7"}));
    EXPECT_EQ(list.SelectedRow(), 5);
    EXPECT_EQ(list.DragIndex(), 5);
    list.DragStep(RowPoint(5));  // same row: nothing moves
    list.DragStep(RowPoint(0));
    EXPECT_EQ(Column(list, 0), (std::vector<std::u16string>{u"r2", u"r0", u"r1", u"r3", u"r4",
                                                            u"r5", u"r6", u"r7"}));
    EXPECT_EQ(list.SelectedRow(), 0);
    EXPECT_EQ(moved.size(), 2);

    // The empty area under the last row and the space beside the columns do nothing.
    const int width = list.header()->length();
    list.DragStep(QPoint(10, list.viewport()->height() - 2));
    list.DragStep(QPoint(width + 5, RowPoint(4).y()));
    list.EndDrag();
    EXPECT_FALSE(list.Dragging());
    EXPECT_EQ(list.Text(0, 0), u"r2");
    EXPECT_EQ(moved.size(), 2);
}

TEST_F(EntryListTest, APointerRestingBelowOrAboveTheListKeepsCarryingTheRow) {
    AddRows(list, Numbered(40));
    Show(list.header()->height() + 4 * list.visualItemRect(list.topLevelItem(0)).height() + 8);
    QSignalSpy moved(&list, &EntryListCtrl::rowsMoved);
    list.SelectRow(0);
    list.BeginDrag(0);
    list.DragStep(QPoint(10, list.viewport()->height() + 20));  // one move, then the pointer rests
    const int first = list.SelectedRow();
    QTRY_VERIFY_WITH_TIMEOUT(list.SelectedRow() >= first + 3, 3000);
    EXPECT_EQ(list.Text(list.SelectedRow(), 0), u"r0");

    // Back over the rows the row follows the pointer only; above the list it climbs again.
    list.DragStep(RowPoint(list.TopVisibleRow() + 1));
    const int resting = list.SelectedRow();
    QTest::qWait(300);
    EXPECT_EQ(list.SelectedRow(), resting);
    list.DragStep(QPoint(10, -5));
    QTRY_VERIFY_WITH_TIMEOUT(list.SelectedRow() <= resting - 4, 3000);

    list.EndDrag();  // the release ends it
    const int released = list.SelectedRow();
    const int steps = moved.size();
    QTest::qWait(300);
    EXPECT_EQ(list.SelectedRow(), released);
    EXPECT_EQ(moved.size(), steps);
}

TEST_F(EntryListTest, TheKeyboardKeepsTheCurrentRowInView) {
    AddRows(list, Numbered(40));
    Show(200);
    list.setFocus();
    list.SelectRow(0);
    for (Qt::Key key : {Qt::Key_End, Qt::Key_Home, Qt::Key_PageDown}) {
        QTest::keyClick(&list, key);
        const QRect row = list.visualRect(list.currentIndex());
        EXPECT_TRUE(list.viewport()->rect().contains(row.center())) << key;
    }
}

TEST_F(EntryListTest, BelowTheListEachMoveCarriesTheRowOneFurther) {
    AddRows(list, Numbered(12));
    Show(list.header()->height() + 4 * list.visualItemRect(list.topLevelItem(0)).height() + 8);
    const int page = list.RowsPerPage();
    ASSERT_GE(page, 2);
    ASSERT_EQ(list.TopVisibleRow(), 0);
    QSignalSpy moved(&list, &EntryListCtrl::rowsMoved);
    list.SelectRow(0);
    list.BeginDrag(0);
    const QPoint below(10, list.viewport()->height() + 20);
    list.DragStep(below);  // to the first row below the visible ones
    EXPECT_EQ(list.SelectedRow(), page);
    for (int row = page + 1; row < 12; ++row) {
        list.DragStep(below);
        ASSERT_EQ(list.SelectedRow(), row);
        EXPECT_EQ(list.Text(row, 0), u"r0");
    }
    const int steps = moved.size();
    list.DragStep(below);  // at the end: nothing further
    list.DragStep(below);
    EXPECT_EQ(moved.size(), steps);
    EXPECT_EQ(list.Text(11, 0), u"r0");

    list.EndDrag();

    // Above the list a dragged row goes to the row above the visible ones, then climbs one
    // row per move, until row 0.
    const int top = list.TopVisibleRow();
    ASSERT_GE(top, 3);
    list.SelectRow(top + 1);
    const std::u16string dragged = list.Text(top + 1, 0);
    list.BeginDrag(top + 1);
    const QPoint above(10, -5);
    for (int row = top - 1; row >= 0; --row) {
        list.DragStep(above);
        ASSERT_EQ(list.Text(row, 0), dragged) << row;
        ASSERT_EQ(list.TopVisibleRow(), row);
    }
    list.DragStep(above);
    EXPECT_EQ(list.Text(0, 0), dragged);
    list.EndDrag();
}

TEST_F(EntryListTest, MouseDragMovesTheRowAndSignalsOnlyWhenItMoved) {
    AddRows(list, Numbered(6));
    Show(400);
    QSignalSpy moved(&list, &EntryListCtrl::rowsMoved);
    QWidget* view = list.viewport();
    const QPoint start = RowPoint(1);
    SendMouse(view, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    SendMouse(view, QEvent::MouseMove, start + QPoint(0, QApplication::startDragDistance() + 1),
              Qt::NoButton, Qt::LeftButton);
    ASSERT_TRUE(list.Dragging());
    SendMouse(view, QEvent::MouseMove, RowPoint(1), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(moved.size(), 0);
    SendMouse(view, QEvent::MouseMove, RowPoint(4), Qt::NoButton, Qt::LeftButton);
    SendMouse(view, QEvent::MouseButtonRelease, RowPoint(4), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(list.Dragging());
    EXPECT_EQ(Column(list, 0),
              (std::vector<std::u16string>{u"r0", u"r2", u"r3", u"r4", u"r1", u"r5"}));
    EXPECT_EQ(list.SelectedRow(), 4);
    EXPECT_EQ(moved.size(), 1);

    // A drag that begins on the selected row and ends outside the rows keeps the row selected.
    SendMouse(view, QEvent::MouseButtonPress, RowPoint(4), Qt::LeftButton, Qt::LeftButton);
    SendMouse(view, QEvent::MouseMove,
              RowPoint(4) - QPoint(0, QApplication::startDragDistance() + 1), Qt::NoButton,
              Qt::LeftButton);
    SendMouse(view, QEvent::MouseMove, RowPoint(2), Qt::NoButton, Qt::LeftButton);
    const QPoint outside(10, view->height() + 30);
    SendMouse(view, QEvent::MouseMove, outside, Qt::NoButton, Qt::LeftButton);
    SendMouse(view, QEvent::MouseButtonRelease, outside, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(list.Text(2, 0), u"r1");
    EXPECT_EQ(list.SelectedRow(), 2);
}

TEST_F(EntryListTest, DeleteRowsKeepsOrderAndTheSurvivingMark) {
    AddRows(list, Numbered(5));
    list.SelectRow(2);
    list.DeleteRows({false, true, false, true});
    EXPECT_EQ(Column(list, 0), (std::vector<std::u16string>{u"r0", u"r2", u"r4"}));
    EXPECT_EQ(list.SelectedRow(), 1);
    list.DeleteRows({false, true});
    EXPECT_EQ(Column(list, 0), (std::vector<std::u16string>{u"r0", u"r4"}));
    EXPECT_EQ(list.SelectedRow(), -1);
}

TEST_F(EntryListTest, DroppedLocalFilesAreReported) {
    Show(200);
    QSignalSpy dropped(&list, &EntryListCtrl::filesDropped);
    auto drop = [this](const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &enter);
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &event);
        return event.isAccepted();
    };
    EXPECT_FALSE(drop({QUrl("https://example.org/a.mp3")}));
    EXPECT_TRUE(drop({QUrl::fromLocalFile("/tmp/a b.mp3"), QUrl("https://example.org/c.mp3")}));
    ASSERT_EQ(dropped.size(), 1);
    EXPECT_EQ(dropped[0][0].toStringList(), QStringList{"/tmp/a b.mp3"});
}

}  // namespace
