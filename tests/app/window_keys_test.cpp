// The companions from the keyboard alone: the folder picker's tree and check boxes, the
// browsers' Delete and F2.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTest>

#include "folderimport/folder_tree.h"
#include "platform/ui/gesture_list_ctrl.h"
#include "platform/ui/qt_text.h"
#include "tests/app/every_window.h"

namespace {

// Works the folder picker and the two browsers with simulated keys and then checks what they
// chose, asked or opened. Key sends each press to the widget that has the focus inside the window,
// or to the window itself when none has, so a Tab or an arrow key decides where the next press
// lands. Each window must therefore be shown and active before the first key.
void Key(QWidget& window, Qt::Key key) {
    QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, key);
}

TEST(WindowKeysTest, FolderPickerIsChosenAndAnsweredFromTheKeyboard) {
    WindowsOverDevice windows;
    // Joins the Jazz folder that the device already holds, so the second Down has another row to
    // move to.
    windows.device.MakeFolder(u"\\Music\\Rock");
    FolderPickerDialog dialog(*windows.device.services, u"\\Music\\", nullptr);
    ShowWindow(dialog);
    dialog.activateWindow();
    // QApplication::focusWidget gives null while no window of the program is active, so the focus
    // checks have to wait for this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* tree = dialog.findChild<FolderTree*>();
    tree->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), tree);

    Key(dialog, Qt::Key_Right);  // opens \Music\ ...
    Key(dialog, Qt::Key_Down);   // ... and goes down into it
    ASSERT_NE(tree->SelectedItem(), nullptr);
    EXPECT_EQ(FolderTree::ItemPath(*tree->SelectedItem()), u"\\Music\\Jazz\\");
    Key(dialog, Qt::Key_Down);
    EXPECT_EQ(FolderTree::ItemPath(*tree->SelectedItem()), u"\\Music\\Rock\\");

    // Tab follows the layout: the tree, the two check boxes, then the soft keys.
    Key(dialog, Qt::Key_Tab);
    auto* addToTop = qobject_cast<QCheckBox*>(QApplication::focusWidget());
    ASSERT_NE(addToTop, nullptr);
    Key(dialog, Qt::Key_Space);
    EXPECT_TRUE(addToTop->isChecked());
    Key(dialog, Qt::Key_Tab);
    auto* subfolders = qobject_cast<QCheckBox*>(QApplication::focusWidget());
    ASSERT_NE(subfolders, nullptr);
    // If Tab had not moved on, the next Space would clear the first box again instead of setting
    // the second.
    EXPECT_NE(subfolders, addToTop);
    Key(dialog, Qt::Key_Space);
    EXPECT_EQ(subfolders->isChecked(), true);
    Key(dialog, Qt::Key_Tab);  // the Ok soft key
    // Space presses the focused button; the dialog's answers are read only after this has closed
    // it.
    Key(dialog, Qt::Key_Space);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Folder(), u"\\Music\\Rock\\");
    EXPECT_TRUE(dialog.AddToTop());
    EXPECT_TRUE(dialog.IncludeSubfolders());
}

TEST(WindowKeysTest, BrowsersDeleteWithDeleteAndRenameWithF2) {
    WindowsOverDevice windows;
    TestDevice& device = windows.device;
    struct Case {
        const char* name;
        // The browsers take different constructor arguments, so each case brings its own way to
        // build one.
        std::function<std::unique_ptr<QWidget>(WindowsOverDevice&)> open;
    };
    const Case cases[] = {
        {"playlist browser",
         [](WindowsOverDevice& d) -> std::unique_ptr<QWidget> {
             return std::make_unique<PlaylistBrowserDialog>(*d.device.services, d.device.state,
                                                            nullptr);
         }},
        {"Audio Manager browser",
         [](WindowsOverDevice& d) -> std::unique_ptr<QWidget> {
             return std::make_unique<AudioManagerBrowserDialog>(*d.device.services, nullptr);
         }},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QWidget> window = c.open(windows);
        ShowWindow(*window);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get())) << c.name;
        auto* list = window->findChild<GestureListCtrl*>();
        ASSERT_GT(list->RowCount(), 0) << c.name;
        list->setFocus();
        // Delete and F2 act on the selected row, so one is selected before either key.
        SelectListRow(*list, 0);

        device.messages.shown.clear();
        // The answer must be waiting before the key is pressed, because the question is asked and
        // answered while the press is handled. No keeps the row, which F2 needs afterwards.
        device.messages.answers = {IDNO};
        Key(*window, Qt::Key_Delete);
        ASSERT_EQ(device.messages.shown.size(), 1u) << c.name;
        EXPECT_EQ(device.messages.shown[0].text,
                  u"Are you sure you want to delete the selected playlist?")
            << c.name;
        EXPECT_EQ(list->RowCount(), 1) << c.name;  // answered No

        // Emptied so that the check below sees only what F2 opened.
        device.modal.dialogsRun.clear();
        Key(*window, Qt::Key_F2);
        EXPECT_THAT(device.modal.dialogsRun, ::testing::ElementsAre("dialog157")) << c.name;
    }
}

}  // namespace
