// The list control the list windows share, with the browsers' rule for its menu.
#include "platform/ui/gesture_list_ctrl.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <random>

#include "core/text.h"
#include "tests/support/fakes.h"

namespace {

// A list with the browsers' rule: a menu only while there is a selected row, Enter activates.
class BrowserList final : public GestureListCtrl {
  public:
    explicit BrowserList(ModalRunner& modal) : GestureListCtrl(modal, nullptr) {
        // Two headings give the list two columns, 0 and 1, which makes column 2 the first missing
        // one in the tests below.
        setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Folder")});
    }

  protected:
    std::vector<MenuItemData> ContextMenuItems() const override {
        // An empty list of items means no menu at all, not an empty popup.
        if (SelectedRow() < 0) {
            return {};
        }
        MenuItemData play;
        play.command = 10003;
        play.text = u"Play";
        return {play};
    }
};

// Appends rows "r0", "r1" and so on; only the first column gets a text.
void AddRows(GestureListCtrl& list, int count) {
    for (int n = 0; n < count; ++n) {
        list.InsertRow(list.RowCount(), {u"r" + DecimalText(n)});
    }
}

// Rows of a name and the name's folder.
void AddNamedRows(GestureListCtrl& list, const std::vector<std::u16string>& names) {
    for (const auto& name : names) {
        list.InsertRow(list.RowCount(), {name, u"\\" + name});
    }
}

// Reads a column from top to bottom, so a test can compare the order of the rows as a whole.
std::vector<std::u16string> Column(const GestureListCtrl& list, int column) {
    std::vector<std::u16string> texts;
    for (int row = 0; row < list.RowCount(); ++row) {
        texts.push_back(list.Text(row, column));
    }
    return texts;
}

class BrowserSortTest : public ::testing::Test {
  protected:
    // The list takes a reference to the device's modal runner, so the device has to be declared
    // first: it is then built before the list and destroyed after it.
    TestDevice device;
    BrowserList list{device.modal};
};

TEST(BrowserListTest, NoMenuWithoutSelectedRowAndEnterActivates) {
    TestDevice device;
    BrowserList list(device.modal);
    AddRows(list, 2);
    list.OpenContextMenu(QPoint(1, 1));
    EXPECT_TRUE(device.modal.menusShown.empty());

    QSignalSpy activated(&list, &GestureListCtrl::rowActivated);
    // No row is selected yet, and Enter still sends the signal, with -1 for the row. Whoever
    // receives it has to expect that.
    QTest::keyClick(&list, Qt::Key_Return);
    list.SelectRow(1);
    list.OpenContextMenu(QPoint(1, 1));
    // One menu in total, so the first call added none.
    EXPECT_EQ(device.modal.menusShown.size(), 1u);
    QTest::keyClick(&list, Qt::Key_Enter);
    ASSERT_EQ(activated.size(), 2);
    EXPECT_EQ(activated[0][0].toInt(), -1);
    EXPECT_EQ(activated[1][0].toInt(), 1);
}

TEST(BrowserListTest, RowsAreTallerThanTheToolkitsForAFingertip) {
    TestDevice device;
    BrowserList list(device.modal);
    AddRows(list, 1);
    QTreeWidget plain;
    plain.addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("0")}));
    // Measured against a plain tree in the same style and font, so the check does not depend on
    // the machine's own row height.
    EXPECT_GE(list.sizeHintForRow(0), plain.sizeHintForRow(0) + 10);
}

TEST_F(BrowserSortTest, SortOrdersByCodeUnitsAndMovesRowsWhole) {
    AddNamedRows(list, {u"b", u"B", u"a", u"<Remote>", u"10.mp3"});
    ASSERT_TRUE(list.SortRowsByColumn(0, true, 0, -1));
    // By code unit "1" is 0x31, "<" 0x3C, "B" 0x42 and "a" 0x61, so capitals come before all small
    // letters and no language's order plays a part.
    EXPECT_EQ(Column(list, 0),
              (std::vector<std::u16string>{u"10.mp3", u"<Remote>", u"B", u"a", u"b"}));
    // The second column shows that whole rows moved and not just the texts of the sorted column.
    EXPECT_EQ(Column(list, 1),
              (std::vector<std::u16string>{u"\\10.mp3", u"\\<Remote>", u"\\B", u"\\a", u"\\b"}));
    ASSERT_TRUE(list.SortRowsByColumn(0, false, 0, -1));
    EXPECT_EQ(Column(list, 0),
              (std::vector<std::u16string>{u"b", u"a", u"B", u"<Remote>", u"10.mp3"}));
}

TEST_F(BrowserSortTest, RowsWithEqualNamesKeepTheirOrder) {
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
    // Descending is not the ascending order read backwards: the b rows come first, but 1 still
    // stands before 3, and 2, 4, 5 keep their order too.
    ASSERT_TRUE(list.SortRowsByColumn(0, false, 0, -1));
    EXPECT_EQ(Column(list, 1),
              (std::vector<std::u16string>{u"\\1\\b", u"\\3\\b", u"\\2\\a", u"\\4\\a", u"\\5\\a"}));
}

TEST_F(BrowserSortTest, SortRefusesShortRangesAndMissingColumns) {
    // With no row or one there is nothing to sort, and the call says so by returning false.
    EXPECT_FALSE(list.SortRowsByColumn(0, true, 0, -1));
    AddNamedRows(list, {u"b"});
    EXPECT_FALSE(list.SortRowsByColumn(0, true, 0, -1));
    AddNamedRows(list, {u"a"});
    EXPECT_FALSE(list.SortRowsByColumn(2, true, 0, -1));
    // A refused sort leaves the rows as they were inserted.
    EXPECT_EQ(Column(list, 0), (std::vector<std::u16string>{u"b", u"a"}));
}

TEST_F(BrowserSortTest, SelectionAndMarkMoveWithTheirRow) {
    AddNamedRows(list, {u"c", u"a", u"b"});
    list.SelectRow(0);
    list.SortRowsByColumn(0, true, 0, -1);
    // "c" goes from row 0 to row 2, and both the mark and the selection have to go with it rather
    // than stay at their old number.
    EXPECT_EQ(list.SelectionMark(), 2);
    EXPECT_EQ(list.SelectedRow(), 2);
    EXPECT_EQ(list.Text(2, 0), u"c");
    // Row 0 must not stay selected beside the moved one.
    EXPECT_EQ(list.selectedItems().size(), 1);
}

TEST_F(BrowserSortTest, SortAgreesWithAnOrdinalSortOnManyRows) {
    // The fixed seed gives the same names on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<std::u16string> names;
    // Eight letters in names of one to three make 8 + 64 + 512 = 584 different names, so 2000 rows
    // are sure to hold duplicates. The last letter lies outside ASCII.
    const std::u16string letters = u"aAbB<1z\u00e9";
    for (int n = 0; n < 2000; ++n) {
        std::u16string name;
        for (int length = 1 + static_cast<int>(random() % 3); length > 0; --length) {
            name.push_back(letters[random() % letters.size()]);
        }
        names.push_back(name);
    }
    AddNamedRows(list, names);
    ASSERT_TRUE(list.SortRowsByColumn(0, true, 0, -1));
    // Strings of char16_t compare by code unit, the order the list promises. Equal names are the
    // same text, so it does not matter that std::sort may swap them.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(Column(list, 0), names);
    for (int row = 0; row < list.RowCount(); ++row) {
        // Each folder was made from its name, so a row torn apart by the sort shows here; ASSERT
        // stops at the first.
        ASSERT_EQ(list.Text(row, 1), u"\\" + list.Text(row, 0)) << row;
    }
}

}  // namespace
