/*
 * Builds menu bars from resource ids and checks their buttons, their popups and the commands they
 * send. InsertMenuBar makes the drop-down buttons, and toolbar buttons and soft keys can be added
 * after it. Whatever the user picks comes out through the one signal commandTriggered, which the
 * tests record with a spy. Buttons, popups, actions and submenus are looked up by their numbers;
 * where a test wants the widget itself, it uses the object name, which is a prefix and the
 * button's number in decimal.
 */
#include "platform/ui/menu_bar.h"

#include <gmock/gmock.h>

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "resources/resource_ids.h"
#include "tests/support/fakes.h"

namespace {

using testing::ElementsAre;

// Texts of a menu's actions by position, "-" for separators, as the windows address them.
std::vector<QString> Texts(const QMenu* menu) {
    // A submenu appears as its title only; its own items need a call of their own.
    std::vector<QString> texts;
    for (const QAction* action : menu->actions()) {
        texts.push_back(action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return texts;
}

// The first argument of each signal is the command, so this gives the commands in the order they
// were sent.
std::vector<int> Emitted(const QSignalSpy& spy) {
    std::vector<int> commands;
    for (const auto& arguments : spy) {
        commands.push_back(arguments.at(0).toInt());
    }
    return commands;
}

TEST(MenuBarTest, EditorBarKeepsTheResourcePositionsAndStates) {
    MenuBar bar;
    bar.InsertMenuBar(IDR_EDITOR_MENU);

    // These names hold the numbers of ID_MENUBAR_FILE and ID_MENUBAR_MENU written out, so a change
    // to the constants has to be made here as well.
    auto* fileButton = bar.findChild<QToolButton*>(QStringLiteral("menubar-32793"));
    auto* menuButton = bar.findChild<QToolButton*>(QStringLiteral("menubar-32794"));
    ASSERT_TRUE(fileButton && menuButton);
    EXPECT_EQ(fileButton->text(), QStringLiteral("File"));
    EXPECT_EQ(menuButton->text(), QStringLiteral("Menu"));
    EXPECT_EQ(bar.ButtonFor(ID_MENUBAR_MENU), menuButton);
    // A number the bar has no button for gives a null pointer, which callers can test.
    EXPECT_EQ(bar.ButtonMenu(ID_MENUBAR_TOOLS), nullptr);

    QMenu* file = bar.ButtonMenu(ID_MENUBAR_FILE);
    ASSERT_NE(file, nullptr);
    EXPECT_THAT(Texts(file),
                ElementsAre("New Playlist", "-", "Open Playlist", "Search Playlists",
                            "Recent Playlists", "-", "Save Playlist", "Save Playlist As ...", "-",
                            "HTC Audio Manager", "-", "Exit"));
    // Submenus are found by their numbers.
    QAction* recent = ActionFor(file, ID_SUBMENU_RECENT);
    ASSERT_TRUE(recent && recent->menu());
    EXPECT_EQ(recent->text(), QStringLiteral("Recent Playlists"));
    // With no recent playlist the submenu cannot be opened; it holds one blank item with a number
    // of its own.
    EXPECT_FALSE(recent->isEnabled());
    EXPECT_THAT(Texts(recent->menu()), ElementsAre(" "));
    EXPECT_EQ(CommandOf(recent->menu()->actions()[0]), ID_RECENT_PLACEHOLDER);
    QAction* audioManager = ActionFor(file, ID_SUBMENU_AUDIO_MANAGER);
    ASSERT_TRUE(audioManager && audioManager->menu());
    EXPECT_TRUE(audioManager->isEnabled());
    EXPECT_THAT(Texts(audioManager->menu()),
                ElementsAre("Search Playlists", "-", "Save Playlist As ..."));
    // Exit carries IDCANCEL, the same number a Close soft key sends.
    EXPECT_EQ(ActionFor(file, IDCANCEL), file->actions().back());

    QMenu* menu = bar.ButtonMenu(ID_MENUBAR_MENU);
    ASSERT_NE(menu, nullptr);
    EXPECT_THAT(Texts(menu), ElementsAre("Undo", "Redo", "-", "Add Media", "-", "Tools", "Mode",
                                         "-", "File Association", "-", "Podcast", "-", "About"));
    QMenu* mode = ActionFor(menu, ID_SUBMENU_MODE)->menu();
    ASSERT_NE(mode, nullptr);
    QAction* showToolbar = ActionFor(mode, ID_SHOW_TOOLBAR);
    QAction* useSoftkeys = ActionFor(mode, ID_USE_SOFTKEYS);
    // The two items are the whole submenu, so they form one radio group with nothing else in it.
    EXPECT_EQ(mode->actions(), (QList<QAction*>{showToolbar, useSoftkeys}));
    EXPECT_TRUE(showToolbar->isChecked());
    EXPECT_FALSE(useSoftkeys->isChecked());
    // The radio mark moves: checking one item clears the other.
    useSoftkeys->setChecked(true);
    EXPECT_FALSE(showToolbar->isChecked());
    // Items outside a radio group carry no mark.
    EXPECT_FALSE(ActionFor(menu, ID_ABOUT)->isCheckable());
}

TEST(MenuBarTest, EveryItemSendsItsCommand) {
    MenuBar bar;
    bar.InsertMenuBar(IDR_EDITOR_MENU);
    bar.AddToolbarButton(ID_ADD_FILE, QIcon(), QStringLiteral("Add File"));
    bar.AddToolbarSeparator();
    bar.AddSoftKey(IDCANCEL, QStringLiteral("Close"));
    QSignalSpy spy(&bar, &MenuBar::commandTriggered);

    ActionFor(bar.ButtonMenu(ID_MENUBAR_FILE), ID_OPEN_PLAYLIST)->trigger();
    ActionFor(bar.ButtonMenu(ID_MENUBAR_MENU), ID_ADD_URL)->trigger();  // two levels down
    // Items a window adds later, such as the recent playlists, send theirs as well.
    QMenu* recent = ActionFor(bar.ButtonMenu(ID_MENUBAR_FILE), ID_SUBMENU_RECENT)->menu();
    QAction* added = recent->addAction(QStringLiteral("1 Mix.asx"));
    // The number in the action's data is all the bar needs; nobody connects the new action, and
    // its command still comes out.
    added->setData(ID_RECENT_FIRST);
    added->trigger();
    auto* toolbarButton = bar.findChild<QToolButton*>(QStringLiteral("toolbar-1002"));
    ASSERT_NE(toolbarButton, nullptr);
    EXPECT_EQ(toolbarButton->toolTip(), QStringLiteral("Add File"));
    QTest::mouseClick(toolbarButton, Qt::LeftButton);
    // IDCANCEL is 2, and a soft key is named with the same prefix as the drop-down buttons.
    auto* close = bar.findChild<QToolButton*>(QStringLiteral("menubar-2"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(bar.ButtonFor(IDCANCEL), close);
    QTest::mouseClick(close, Qt::LeftButton);
    // The drop-down buttons open popups and send nothing themselves, nor do submenus.
    ActionFor(bar.ButtonMenu(ID_MENUBAR_FILE), ID_SUBMENU_RECENT)->trigger();

    // Five commands from six triggers: the last one, on the submenu's own action, adds nothing.
    EXPECT_THAT(Emitted(spy),
                ElementsAre(ID_OPEN_PLAYLIST, ID_ADD_URL, ID_RECENT_FIRST, ID_ADD_FILE, IDCANCEL));
}

TEST(MenuBarTest, DropDownOpensItsPopupAboveTheButton) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // The stretch pushes the bar to the bottom of the window, which leaves room for the popup
    // above it.
    layout->addStretch(1);
    auto* bar = new MenuBar(&window);
    layout->addWidget(bar);
    window.setGeometry(100, 200, 300, 400);
    bar->InsertMenuBar(IDR_EDITOR_MENU);
    window.show();
    // The popup is placed by the button's position on the screen, which holds only once the window
    // is up.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    auto* fileButton = bar->findChild<QToolButton*>(QStringLiteral("menubar-32793"));
    QTest::mouseClick(fileButton, Qt::LeftButton);
    QMenu* file = bar->ButtonMenu(ID_MENUBAR_FILE);
    ASSERT_TRUE(QTest::qWaitFor([file] { return file->isVisible(); }));
    // A popup's geometry is in screen coordinates, so the button's top edge is mapped to the same
    // before the two are compared.
    EXPECT_LE(file->geometry().bottom(), fileButton->mapToGlobal(QPoint(0, 0)).y());
    file->close();
}

// Switching the mode rebuilds the bar from inside the command the bar is sending.
TEST(MenuBarTest, ClearWhileSendingRebuildsSafely) {
    MenuBar bar;
    bar.InsertMenuBar(IDR_EDITOR_MENU);
    bar.AddToolbarButton(ID_ADD_FILE, QIcon(), QString());
    // The handler runs inside trigger() of an action that Clear removes. Deleting that action at
    // once would pull it away while it is still sending, so the old items may only be deleted
    // later.
    QObject::connect(&bar, &MenuBar::commandTriggered, &bar, [&bar](int command) {
        if (command == ID_USE_SOFTKEYS) {
            bar.Clear();
            bar.InsertMenuBar(IDR_EDITOR_MENU);
        }
    });
    QMenu* before = bar.ButtonMenu(ID_MENUBAR_MENU);
    ActionFor(before, ID_USE_SOFTKEYS)->trigger();
    // No event loop runs in the test, so the postponed deletions are carried out here. Any use of
    // the old menu after this would touch freed memory.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_NE(bar.ButtonMenu(ID_MENUBAR_MENU), nullptr);
    EXPECT_EQ(bar.ButtonMenu(ID_MENUBAR_TOOLS), nullptr);
    // Clear drops the toolbar button too, and InsertMenuBar brings back only the File and Menu
    // buttons; whoever rebuilds the bar adds the toolbar again.
    EXPECT_EQ(bar.ButtonFor(ID_ADD_FILE), nullptr);
    EXPECT_EQ(bar.findChildren<QToolButton*>().size(), 2);
    QSignalSpy spy(&bar, &MenuBar::commandTriggered);
    ActionFor(bar.ButtonMenu(ID_MENUBAR_MENU), ID_ABOUT)->trigger();
    // Exactly one signal: a connection made twice by the rebuild would send the command twice.
    EXPECT_THAT(Emitted(spy), ElementsAre(ID_ABOUT));
}

TEST(MenuBarTest, BarsOfTheOtherWindowsHaveOneToolsButton) {
    for (int id : {IDR_PODCAST_MENU, IDR_BROWSER_MENU, IDR_AUDIO_MANAGER_MENU}) {
        MenuBar bar;
        bar.InsertMenuBar(id);
        // 32771 is ID_MENUBAR_TOOLS written out, as the two numbers of the editor's bar are above.
        auto* tools = bar.findChild<QToolButton*>(QStringLiteral("menubar-32771"));
        ASSERT_NE(tools, nullptr) << id;
        EXPECT_EQ(tools->text(), QStringLiteral("Tools"));
        ASSERT_NE(bar.ButtonMenu(ID_MENUBAR_TOOLS), nullptr);
        EXPECT_EQ(bar.ButtonMenu(ID_MENUBAR_FILE), nullptr);
    }
}

}  // namespace

namespace {

// Without a toolbar the two buttons are the soft keys, at the two ends of the bar; with it the
// image buttons follow the menu buttons from the left.
TEST(MenuBarTest, SoftKeysStandAtBothEndsUnlessAToolbarFollows) {
    for (bool toolbar : {false, true}) {
        QWidget window;
        window.resize(480, 60);
        auto* layout = new QVBoxLayout(&window);
        auto* bar = new MenuBar(&window);
        layout->addWidget(bar);
        bar->InsertMenuBar(IDR_EDITOR_MENU);
        if (toolbar) {
            bar->AddToolbarButton(ID_ADD_FILE, QIcon(), QStringLiteral("Add File"));
        }
        window.show();
        // The layout sets the positions while events are handled; before that the geometries below
        // are not the final ones.
        QApplication::processEvents();
        QAbstractButton* menu = bar->ButtonFor(ID_MENUBAR_MENU);
        QAbstractButton* file = bar->ButtonFor(ID_MENUBAR_FILE);
        // right() is the last pixel inside the button, so at a bar width of 460 a button flush
        // with the end has 459. One comparison serves both rounds: it must hold without a toolbar
        // and fail with one.
        EXPECT_EQ(menu->geometry().right() == bar->width() - 1, !toolbar) << toolbar;
        // File starts at the left in both rounds; the few pixels allow for the style's margin.
        EXPECT_LT(file->geometry().left(), 10) << toolbar;
    }
}

}  // namespace
