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
    std::vector<QString> texts;
    for (const QAction* action : menu->actions()) {
        texts.push_back(action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return texts;
}

std::vector<int> Emitted(const QSignalSpy& spy) {
    std::vector<int> commands;
    for (const auto& arguments : spy) {
        commands.push_back(arguments.at(0).toInt());
    }
    return commands;
}

QAction* ActionFor(const QMenu* menu, int command) {
    for (QAction* action : menu->findChildren<QAction*>()) {
        if (CommandOf(action) == command) {
            return action;
        }
    }
    return nullptr;
}

TEST(MenuBarTest, EditorBarKeepsTheResourcePositionsAndStates) {
    MenuBar bar;
    bar.InsertMenuBar(IDR_EDITOR_MENU);

    auto* fileButton = bar.findChild<QToolButton*>(QStringLiteral("menubar-32793"));
    auto* menuButton = bar.findChild<QToolButton*>(QStringLiteral("menubar-32794"));
    ASSERT_TRUE(fileButton && menuButton);
    EXPECT_EQ(fileButton->text(), QStringLiteral("File"));
    EXPECT_EQ(menuButton->text(), QStringLiteral("Menu"));
    EXPECT_EQ(bar.ButtonFor(ID_MENUBAR_MENU), menuButton);
    EXPECT_EQ(bar.ButtonMenu(2), nullptr);

    QMenu* file = bar.ButtonMenu(0);
    ASSERT_NE(file, nullptr);
    EXPECT_THAT(Texts(file),
                ElementsAre("New Playlist", "-", "Open Playlist", "Search Playlists",
                            "Recent Playlists", "-", "Save Playlist", "Save Playlist As ...", "-",
                            "HTC Audio Manager", "-", "Exit"));
    QAction* recent = file->actions()[4];
    ASSERT_NE(recent->menu(), nullptr);
    EXPECT_FALSE(recent->isEnabled());
    EXPECT_THAT(Texts(recent->menu()), ElementsAre(" "));
    EXPECT_EQ(CommandOf(recent->menu()->actions()[0]), ID_RECENT_PLACEHOLDER);
    EXPECT_TRUE(file->actions()[9]->isEnabled());
    EXPECT_THAT(Texts(file->actions()[9]->menu()),
                ElementsAre("Search Playlists", "-", "Save Playlist As ..."));
    EXPECT_EQ(CommandOf(file->actions()[11]), IDCANCEL);

    // Removing position 9 twice drops the Audio Manager submenu and its separator.
    file->removeAction(file->actions()[9]);
    file->removeAction(file->actions()[9]);
    EXPECT_EQ(Texts(file).back(), QStringLiteral("Exit"));
    EXPECT_EQ(Texts(file)[8], QStringLiteral("-"));
    EXPECT_EQ(file->actions().size(), 10);

    QMenu* menu = bar.ButtonMenu(1);
    ASSERT_NE(menu, nullptr);
    EXPECT_THAT(Texts(menu), ElementsAre("Add Media", "-", "Tools", "Mode", "-", "File Association",
                                         "-", "Podcast", "-", "About"));
    QMenu* mode = menu->actions()[3]->menu();
    ASSERT_NE(mode, nullptr);
    QAction* showToolbar = mode->actions()[0];
    QAction* useSoftkeys = mode->actions()[1];
    EXPECT_EQ(CommandOf(showToolbar), ID_SHOW_TOOLBAR);
    EXPECT_EQ(CommandOf(useSoftkeys), ID_USE_SOFTKEYS);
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

    ActionFor(bar.ButtonMenu(0), ID_OPEN_PLAYLIST)->trigger();
    ActionFor(bar.ButtonMenu(1), ID_ADD_URL)->trigger();  // two levels down
    // Items a window adds later, such as the recent playlists, send theirs as well.
    QMenu* recent = bar.ButtonMenu(0)->actions()[4]->menu();
    QAction* added = recent->addAction(QStringLiteral("1 Mix.asx"));
    added->setData(ID_RECENT_FIRST);
    added->trigger();
    auto* toolbarButton = bar.findChild<QToolButton*>(QStringLiteral("toolbar-1002"));
    ASSERT_NE(toolbarButton, nullptr);
    EXPECT_EQ(toolbarButton->toolTip(), QStringLiteral("Add File"));
    QTest::mouseClick(toolbarButton, Qt::LeftButton);
    auto* close = bar.findChild<QToolButton*>(QStringLiteral("menubar-2"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(bar.ButtonFor(IDCANCEL), close);
    QTest::mouseClick(close, Qt::LeftButton);
    // The drop-down buttons open popups and send nothing themselves.
    bar.ButtonMenu(0)->actions()[4]->trigger();

    EXPECT_THAT(Emitted(spy),
                ElementsAre(ID_OPEN_PLAYLIST, ID_ADD_URL, ID_RECENT_FIRST, ID_ADD_FILE, IDCANCEL));
}

TEST(MenuBarTest, DropDownOpensItsPopupAboveTheButton) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addStretch(1);
    auto* bar = new MenuBar(&window);
    layout->addWidget(bar);
    window.setGeometry(100, 200, 300, 400);
    bar->InsertMenuBar(IDR_EDITOR_MENU);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    auto* fileButton = bar->findChild<QToolButton*>(QStringLiteral("menubar-32793"));
    QTest::mouseClick(fileButton, Qt::LeftButton);
    QMenu* file = bar->ButtonMenu(0);
    ASSERT_TRUE(QTest::qWaitFor([file] { return file->isVisible(); }));
    EXPECT_LE(file->geometry().bottom(), fileButton->mapToGlobal(QPoint(0, 0)).y());
    file->close();
}

// Switching the mode rebuilds the bar from inside the command the bar is sending.
TEST(MenuBarTest, ClearWhileSendingRebuildsSafely) {
    MenuBar bar;
    bar.InsertMenuBar(IDR_EDITOR_MENU);
    bar.AddToolbarButton(ID_ADD_FILE, QIcon(), QString());
    QObject::connect(&bar, &MenuBar::commandTriggered, &bar, [&bar](int command) {
        if (command == ID_USE_SOFTKEYS) {
            bar.Clear();
            bar.InsertMenuBar(IDR_EDITOR_MENU);
        }
    });
    QMenu* before = bar.ButtonMenu(1);
    ActionFor(before, ID_USE_SOFTKEYS)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_NE(bar.ButtonMenu(1), nullptr);
    EXPECT_EQ(bar.ButtonMenu(2), nullptr);
    EXPECT_EQ(bar.ButtonFor(ID_ADD_FILE), nullptr);
    EXPECT_EQ(bar.findChildren<QToolButton*>().size(), 2);
    QSignalSpy spy(&bar, &MenuBar::commandTriggered);
    ActionFor(bar.ButtonMenu(1), ID_ABOUT)->trigger();
    EXPECT_THAT(Emitted(spy), ElementsAre(ID_ABOUT));
}

TEST(MenuBarTest, BarsOfTheOtherWindowsHaveOneToolsButton) {
    for (int id : {IDR_PODCAST_MENU, IDR_BROWSER_MENU, IDR_AUDIO_MANAGER_MENU}) {
        MenuBar bar;
        bar.InsertMenuBar(id);
        auto* tools = bar.findChild<QToolButton*>(QStringLiteral("menubar-32771"));
        ASSERT_NE(tools, nullptr) << id;
        EXPECT_EQ(tools->text(), QStringLiteral("Tools"));
        ASSERT_NE(bar.ButtonMenu(0), nullptr);
        EXPECT_EQ(bar.ButtonMenu(1), nullptr);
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
        QApplication::processEvents();
        QAbstractButton* menu = bar->ButtonFor(ID_MENUBAR_MENU);
        QAbstractButton* file = bar->ButtonFor(ID_MENUBAR_FILE);
        EXPECT_EQ(menu->geometry().right() == bar->width() - 1, !toolbar) << toolbar;
        EXPECT_LT(file->geometry().left(), 10) << toolbar;
    }
}

}  // namespace
