// The list control the list windows share, with the browsers' rule for its menu.
#include "platform/ui/gesture_list_ctrl.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include "core/text.h"
#include "tests/support/fakes.h"

namespace {

// A list with the browsers' rule: a menu only while there is a selected row, Enter activates.
class BrowserList final : public GestureListCtrl {
  public:
    explicit BrowserList(ModalRunner& modal) : GestureListCtrl(modal, nullptr) {
        setHeaderLabels({QStringLiteral("Name")});
    }

  protected:
    std::vector<MenuItemData> ContextMenuItems() const override {
        if (SelectedRow() < 0) {
            return {};
        }
        MenuItemData play;
        play.command = 10003;
        play.text = u"Play";
        return {play};
    }
};

void AddRows(GestureListCtrl& list, int count) {
    for (int n = 0; n < count; ++n) {
        list.InsertRow(list.RowCount(), {u"r" + DecimalText(n)});
    }
}

TEST(BrowserListTest, NoMenuWithoutSelectedRowAndEnterActivates) {
    TestDevice device;
    BrowserList list(device.modal);
    AddRows(list, 2);
    list.OpenContextMenu(QPoint(1, 1));
    EXPECT_TRUE(device.modal.menusShown.empty());

    QSignalSpy activated(&list, &GestureListCtrl::rowActivated);
    QTest::keyClick(&list, Qt::Key_Return);
    list.SelectRow(1);
    list.OpenContextMenu(QPoint(1, 1));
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
    EXPECT_GE(list.sizeHintForRow(0), plain.sizeHintForRow(0) + 10);
}

}  // namespace
