// The window itself: rows, columns and toolbar by screen, the menu bar and its modes, the save
// question, closing, shortcuts, dropped files and the rows drawn grey.

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMimeData>
#include <QPaintEvent>
#include <QRegion>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "core/audio_manager_list.h"
#include "core/playlist_document.h"
#include "core/playlist_file.h"
#include "core/shared_state.h"
#include "core/text.h"
#include "core/version.h"
#include "editor/entry_row_delegate.h"
#include "editor/entry_rules.h"
#include "headless/settings_store.h"
#include "tests/editor/editor_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// StartUp returning true tells the caller to run the window. The start also makes the editor the
// owner window in the shared state. The cast there only gives both sides of the comparison the
// same pointer type.
TEST_F(EditorTest, StartUpLeavesAnEmptyUnmodifiedWindowThatOwnsTheChoosers) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(editor->objectName(), "dialog102");
    EXPECT_EQ(editor->windowTitle(), "Tunewright");
    EXPECT_EQ(List().objectName(), "list1017");
    EXPECT_EQ(editor->RowCount(), 0);
    EXPECT_FALSE(editor->Modified());
    EXPECT_EQ(device.state.ownerWindow, static_cast<const QWidget*>(editor.get()));
    const auto heading = [&](int column) {
        return List().model()->headerData(column, Qt::Horizontal).toString();
    };
    EXPECT_EQ(heading(FilenameColumn), "Filename");
    EXPECT_EQ(heading(LocationColumn), "Location");
    EXPECT_EQ(heading(TitleColumn), "Title");
    EXPECT_EQ(heading(LengthColumn), "Length");
    // Without titles or lengths the list shows the two columns of the handheld.
    EXPECT_FALSE(List().isColumnHidden(FilenameColumn));
    EXPECT_FALSE(List().isColumnHidden(LocationColumn));
    EXPECT_TRUE(List().isColumnHidden(TitleColumn));
    EXPECT_TRUE(List().isColumnHidden(LengthColumn));
}

// The caption is built from the file name of the playlist path, with a star in front while there
// are unsaved changes. Traced here: "mix.m3u" after opening, "*mix.m3u" after a sort, "Best
// of.asx" after Save As, and the bare program name once New Playlist has cleared the path.
TEST_F(EditorTest, CaptionNamesThePlaylistAndMarksUnsavedChanges) {
    device.Write(u"\\My Documents\\mix.m3u", "\\a.mp3\r\n");
    ASSERT_TRUE(Start(StartOpenPlaylist, u"\\My Documents\\mix.m3u"));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("mix.m3u \u2013 Tunewright"));
    // The list holds a single row, so its order can't change, yet the sort still marks the list as
    // modified.
    editor->OnCommand(ID_SORT);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("*mix.m3u \u2013 Tunewright"));
    device.chooser.answers = {u"\\My Documents\\Best of.asx"};
    editor->OnCommand(ID_SAVE_AS);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Best of.asx \u2013 Tunewright"));
    device.messages.answers = {IDNO};
    editor->OnCommand(ID_NEW_PLAYLIST);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Tunewright"));
    // AddRows puts the modified mark back as it found it, so the star expected below can come only
    // from the sort that follows.
    AddRows(U({u"\\b.mp3"}));
    editor->OnCommand(ID_SORT);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("*Tunewright"));
}

TEST_F(EditorTest, MenusShowTheKeysOfTheirCommands) {
    ASSERT_TRUE(Start());
    // findChildren searches the whole tree below the menu, so commands inside submenus are found
    // as well. The first action with the command decides the result.
    auto keysOf = [](QMenu* menu, int command) {
        for (QAction* action : menu->findChildren<QAction*>()) {
            if (CommandOf(action) == command) {
                return action->shortcut().toString();
            }
        }
        // A missing command gives "(none)", while a command without a key gives an empty text. The
        // "" expected for ID_ADD_URL therefore also proves that its menu item exists.
        return QStringLiteral("(none)");
    };
    EXPECT_EQ(keysOf(Popup(ID_MENUBAR_FILE), ID_NEW_PLAYLIST), "Ctrl+N");
    EXPECT_EQ(keysOf(Popup(ID_MENUBAR_FILE), ID_OPEN_PLAYLIST), "Ctrl+O");
    EXPECT_EQ(keysOf(Popup(ID_MENUBAR_FILE), ID_SAVE_PLAYLIST), "Ctrl+S");
    EXPECT_EQ(keysOf(Popup(ID_MENUBAR_FILE), ID_SAVE_AS), "Ctrl+Shift+S");
    EXPECT_EQ(keysOf(Popup(ID_MENUBAR_MENU), ID_ADD_FILE), "Ins");
    EXPECT_EQ(keysOf(Popup(ID_MENUBAR_MENU), ID_ADD_URL), "");

    AddRows(U({u"\\a.mp3", u"\\b.mp3", u"\\c.mp3"}));
    // The middle one of three rows is selected, so both move commands have a neighbour to move
    // past. The eleven texts below are the shortcuts in the order of the context menu, empty for
    // items without one.
    List().SelectRow(1);
    List().OpenContextMenu(QPoint(0, 0));
    ASSERT_EQ(device.modal.menuKeysShown.size(), 1u);
    EXPECT_THAT(device.modal.menuKeysShown[0],
                ElementsAre("Ins", "", "", "", "Del", "", "", "", "", "Alt+Up", "Alt+Down"));
}

TEST_F(EditorTest, TheWindowAndItsPopupsFitASmallScreen) {
    struct Case {
        ScreenMetrics screen;
        QSize client;
    };
    // The expected client height is the smaller of 640 and the available height less 34 for the
    // frame. 600 - 34 gives 566 and 480 - 34 gives 446, while 1048 - 34 = 1014 leaves the full
    // 640. The width stays 480 since the narrowest screen is 800 wide.
    const Case cases[] = {
        {{1024, 600, 96, 0, 0, 1024, 600}, {480, 566}},     // the frame's estimate taken off
        {{1920, 1080, 96, 0, 32, 1920, 1048}, {480, 640}},  // the handheld's size
        {{800, 480, 96, 0, 0, 800, 480}, {480, 446}},
    };
    for (const Case& c : cases) {
        device.screen.metrics = c.screen;
        ASSERT_TRUE(Start());
        EXPECT_EQ(editor->size(), c.client) << c.screen.height;
        // At x = 600 a window 480 wide ends at 1080, beyond the screens of 1024 and 800, so
        // showing it has to bring it back. On the 1920 screen this position already fits.
        editor->move(600, 300);  // the window manager may put it anywhere
        editor->show();
        QCoreApplication::processEvents();
        // The available area is compared, not the full screen. In the second case it starts at y =
        // 32, so a window at the very top would fail.
        const QRect area(c.screen.availableX, c.screen.availableY, c.screen.availableWidth,
                         c.screen.availableHeight);
        EXPECT_TRUE(area.contains(editor->geometry())) << c.screen.height;

        // "Menu" stands at the right end of the bar; its popup stays inside the window.
        editor->Bar().ButtonFor(ID_MENUBAR_MENU)->click();
        QMenu* popup = Popup(ID_MENUBAR_MENU);
        ASSERT_TRUE(popup->isVisible());
        // A popup and a top-level window both report their geometry in global coordinates, so the
        // right edges compare directly.
        EXPECT_LE(popup->geometry().right(), editor->geometry().right());
        // Both are hidden before the next pass, where Start replaces this editor with a new one.
        popup->hide();
        editor->hide();
    }
}

TEST_F(EditorTest, LongCommandsShowTheWaitCursorAndMessagesNever) {
    // One line repeats the first in other case and one is no entry, so the load has something to
    // leave out and Clear Duplicates has something to remove. Each of them then brings up a
    // message.
    device.Write(u"\\Music\\list.m3u", "\\a.mp3\r\n\\A.MP3\r\nnot an entry\r\n");
    ASSERT_TRUE(Start());
    std::vector<bool> waiting;  // whenever the load changes the rows
    // modelReset is emitted in the middle of the load, which makes it the moment to look at the
    // cursor. After the command returns, the wait cursor is already gone.
    QObject::connect(List().model(), &QAbstractItemModel::modelReset, [&waiting] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        waiting.push_back(cursor && cursor->shape() == Qt::WaitCursor);
    });
    ASSERT_TRUE(editor->OpenPlaylistInEditor(u"\\Music\\list.m3u"));
    EXPECT_THAT(waiting, ::testing::Each(true));
    // Each(true) also passes on an empty vector, so the count is what proves that the load reset
    // the model, and did so once.
    EXPECT_EQ(waiting.size(), 1u);
    editor->OnCommand(ID_CLEAR_DUPLICATES);
    editor->OpenPlaylistInEditor(u"\\Music\\gone.m3u");
    // The folder of this path doesn't exist on the device, so the save fails and brings the fourth
    // message.
    device.state.playlist.path = u"\\Gone\\list.m3u";
    editor->OnCommand(ID_SAVE_PLAYLIST);
    ASSERT_EQ(device.messages.shown.size(), 4u);  // left out, duplicates, not opened, not saved
    for (const ShownMessage& message : device.messages.shown) {
        EXPECT_FALSE(message.underWaitCursor) << Narrow(message.text);
    }
    // Qt keeps override cursors on a stack. Null here means that the cursors set by the commands
    // were taken off again, on the failing paths too.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(EditorTest, AddEntriesKeepsWhatTheListAcceptsAsOneStepAndSelectsTheLastAdded) {
    ASSERT_TRUE(Start());
    // The result counts the accepted entries. README has no media extension and is refused, while
    // the stream address needs none and its scheme may be in capitals, which makes 2.
    EXPECT_EQ(editor->AddEntries({u"\\Music\\b.mp3", u"MMS://X.Y", u"\\Music\\README"}, false,
                                 ID_ADD_FOLDER),
              2);
    EXPECT_EQ(editor->AddEntries({u"file://\\My Documents\\a.wma", u"http://a"}, true, ID_ADD_FILE),
              1);
    EXPECT_THAT(Names(), ElementsAre(u"a.wma", u"b.mp3", u"<Stream>"));
    EXPECT_THAT(Locations(),
                ElementsAre(u"file://\\My Documents\\a.wma", u"\\Music\\b.mp3", u"MMS://X.Y"));
    EXPECT_EQ(List().SelectedRow(), 0);  // the last accepted row, added at the top
    editor->AddEntries({u"\\Music\\c.mp3"}, false, ID_ADD_URL);
    EXPECT_EQ(List().SelectedRow(), 3);
    EXPECT_EQ(List().SelectedRows().Count(), 1u);
    EXPECT_TRUE(editor->Modified());
    // A call that adds nothing must not leave a step behind. The undo text checked below still
    // names Add URL, although this later call came from Add File.
    EXPECT_EQ(editor->AddEntries({u"\\none"}, false, ID_ADD_FILE), 0);

    // Each call is one step, named after its command.
    QAction* undo = ActionFor(Popup(ID_MENUBAR_MENU), ID_UNDO);
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->text(), "Undo Add URL");
    editor->OnCommand(ID_UNDO);
    EXPECT_EQ(undo->text(), "Undo Add File");
    editor->OnCommand(ID_UNDO);
    EXPECT_THAT(Locations(), ElementsAre(u"\\Music\\b.mp3", u"MMS://X.Y"));
    editor->OnCommand(ID_UNDO);
    EXPECT_EQ(editor->RowCount(), 0);
    // Undoing back to the starting point also takes the modified mark away, so the user isn't
    // asked to save a list that is as it was.
    EXPECT_FALSE(editor->Modified());
    EXPECT_EQ(undo->text(), "Undo");
    EXPECT_FALSE(undo->isEnabled());
}

TEST_F(EditorTest, AddedRowIsScrolledIntoView) {
    ASSERT_TRUE(Start());
    editor->show();
    std::vector<PlaylistEntry> entries;
    // 200 rows are more than the window can show at once, so the last row and row 0 can't both be
    // in view, and each of the two additions has to scroll.
    for (int i = 0; i < 200; ++i) {
        entries.emplace_back(u"\\Music\\" + DecimalText(i) + u".mp3");
    }
    editor->AddEntries(entries, false, ID_ADD_FOLDER);
    // Pending layout and scroll events have to run first, since RowInView asks the view where the
    // centre of the row is now.
    QCoreApplication::processEvents();
    EXPECT_TRUE(RowInView(199));
    editor->AddEntries({u"\\Music\\top.mp3"}, true, ID_ADD_FILE);
    QCoreApplication::processEvents();
    EXPECT_TRUE(RowInView(0));
}

TEST_F(EditorTest, IsDuplicateEntryIgnoresCaseOnlyAndOnlyAboveRowN) {
    ASSERT_TRUE(Start());
    AddRows(U({u"\\SD Card\\A.MP3", u"http://x.y/a.mp3", u"\\b.mp3"}));
    struct Case {
        const char16_t* entry;
        int n;
        bool duplicate;
    };
    const Case cases[] = {
        {u"\\sd card\\a.mp3", 3, true},  {u"file://\\SD Card\\A.MP3", 3, false},
        {u"HTTP://X.Y/A.MP3", 3, true},  {u"\\b.mp3", 2, false},   // row 2 is not among rows 0..1
        {u"\\b.mp3", 3, true},           {u"\\b.mp3 ", 3, false},  // nothing is trimmed
        {u"\\sd card\\a.mp3", 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(editor->IsDuplicateEntry(c.entry, c.n), c.duplicate)
            << Narrow(c.entry) << " n=" << c.n;
    }
}

TEST_F(EditorTest, ColumnsAndToolbarImagesFollowTheScreen) {
    struct Case {
        ScreenMetrics screen;
        int filename;
        int location;
        int imageSet;
    };
    // The widths come in three sets: 190 and 260 are twice 95 and 130, while 126 and 173 are four
    // thirds of them, rounded down. Width alone doesn't decide: 480x479 falls back to the smallest
    // set, and 320x240 gets less than 320x320. The image set also needs the resolution, as 480x640
    // takes the 32 images at 192 dpi but the 16 ones at 96.
    const Case cases[] = {
        {{240, 320, 96}, 95, 130, IDB_TOOLBAR_16},  {{480, 640, 192}, 190, 260, IDB_TOOLBAR_32},
        {{480, 640, 96}, 190, 260, IDB_TOOLBAR_16}, {{320, 320, 128}, 126, 173, IDB_TOOLBAR_24},
        {{320, 320, 96}, 126, 173, IDB_TOOLBAR_16}, {{320, 240, 128}, 95, 130, IDB_TOOLBAR_16},
        {{480, 479, 192}, 95, 130, IDB_TOOLBAR_16}, {{1920, 1080, 192}, 190, 260, IDB_TOOLBAR_32},
    };
    for (const auto& c : cases) {
        // The metrics must be in place before Start, because the new editor sizes its columns
        // while starting up.
        device.screen.metrics = c.screen;
        ASSERT_TRUE(Start());
        const std::string label = std::to_string(c.screen.width) + "x" +
                                  std::to_string(c.screen.height) + "@" +
                                  std::to_string(c.screen.dpiX);
        EXPECT_EQ(List().columnWidth(0), c.filename) << label;
        EXPECT_EQ(List().columnWidth(1), c.location) << label;
        EXPECT_EQ(ToolbarImageSet(c.screen), c.imageSet) << label;
    }
}

TEST_F(EditorTest, ToolbarModeShowsTheFiveButtonsWithTheirTips) {
    ASSERT_TRUE(Start());
    // Nothing has been stored in the registry yet, so this is the mode a first start gets.
    EXPECT_TRUE(editor->ToolbarMode());
    const std::pair<int, const char*> buttons[] = {
        {ID_ADD_FILE, "Add File"}, {ID_ADD_FOLDER, ""},         {ID_REMOVE, "Remove File"},
        {ID_MOVE_UP, "Move Up"},   {ID_MOVE_DOWN, "Move Down"},
    };
    for (const auto& [command, tip] : buttons) {
        QAbstractButton* button = editor->Bar().ButtonFor(command);
        // ButtonFor gives null for a command without a button, so this has to stop the test before
        // the pointer is used.
        ASSERT_NE(button, nullptr) << command;
        EXPECT_EQ(button->toolTip(), tip) << command;
        EXPECT_FALSE(button->icon().isNull()) << command;
    }
}

TEST_F(EditorTest, MenuBarHasTheFixedPositionsAndDropsTheAudioManagerWithoutItsFolder) {
    ASSERT_TRUE(Start());  // no Audio Manager folder on this device
    // When the default folder is missing, the start leaves the second known folder in the shared
    // state, although that one doesn't exist here either. The File menu then has no Audio Manager
    // entry.
    EXPECT_EQ(device.state.audioManagerFolder,
              u"\\Application Data\\HTC\\AudioManager_Eng\\playlists");
    EXPECT_THAT(
        Texts(Popup(ID_MENUBAR_FILE)),
        ElementsAre("New Playlist", "-", "Open Playlist", "Search Playlists", "Recent Playlists",
                    "-", "Save Playlist", "Save Playlist As ...", "-", "Exit"));
    const std::vector<QString> menu = Texts(Popup(ID_MENUBAR_MENU));
    // Only the first seven entries are fixed by this test, so later ones may change without
    // breaking it. The menu must hold at least seven for the range to be valid.
    EXPECT_THAT(std::vector<QString>(menu.begin(), menu.begin() + 7),
                ElementsAre("Undo", "Redo", "-", "Add Media", "-", "Tools", "Mode"));

    device.MakeFolder(u"\\Application Data\\HTC\\AudioManager\\playlists");
    // The first start changed this value in the shared state, which outlives the editor, so it is
    // put back for the second start to find the folder just made.
    device.state.audioManagerFolder = std::u16string(AudioManagerFolderDefault);
    ASSERT_TRUE(Start());
    EXPECT_EQ(device.state.audioManagerFolder, AudioManagerFolderDefault);
    // Exit stood at index 9 in the menu without the folder. Now the Audio Manager entry and its
    // separator take 9 and 10.
    EXPECT_EQ(Texts(Popup(ID_MENUBAR_FILE)).at(9), "HTC Audio Manager");
    EXPECT_EQ(Texts(Popup(ID_MENUBAR_FILE)).at(10), "-");
}

TEST_F(EditorTest, ModeCommandsStoreTheChoiceAndRebuildOnlyOnAChange) {
    // The mode is read from the registry during start-up, so it has to be stored before Start.
    SaveSoftkeyMode(*device.registry, true);
    ASSERT_TRUE(Start());
    EXPECT_FALSE(editor->ToolbarMode());
    QMenu* mode = ActionFor(Popup(ID_MENUBAR_MENU), ID_SUBMENU_MODE)->menu();
    EXPECT_FALSE(ActionFor(mode, ID_SHOW_TOOLBAR)->isChecked());
    EXPECT_TRUE(ActionFor(mode, ID_USE_SOFTKEYS)->isChecked());
    EXPECT_EQ(editor->Bar().ButtonFor(ID_ADD_FILE), nullptr);

    // Already in soft-key mode: nothing is written, the bar stays the same object tree.
    QMenu* before = Popup(ID_MENUBAR_FILE);
    // This marker exists only in memory. If the command stored anything although the mode is
    // unchanged, the marker would turn up in the registry, and the read below would not find an
    // empty first place.
    device.state.recentPlaylists[0] = u"\\unsaved.asx";
    editor->OnCommand(ID_USE_SOFTKEYS);
    EXPECT_EQ(Popup(ID_MENUBAR_FILE), before);
    RecentPlaylists stored;
    LoadRecentPlaylists(*device.registry, stored);
    EXPECT_TRUE(stored[0].empty());

    editor->OnCommand(ID_SHOW_TOOLBAR);
    EXPECT_TRUE(editor->ToolbarMode());
    EXPECT_FALSE(LoadSoftkeyMode(*device.registry));
    EXPECT_NE(editor->Bar().ButtonFor(ID_ADD_FILE), nullptr);
    // The menu is looked up again because the pointer taken earlier belongs to the bar from before
    // the rebuild.
    mode = ActionFor(Popup(ID_MENUBAR_MENU), ID_SUBMENU_MODE)->menu();
    EXPECT_TRUE(ActionFor(mode, ID_SHOW_TOOLBAR)->isChecked());
    EXPECT_FALSE(ActionFor(mode, ID_USE_SOFTKEYS)->isChecked());
    LoadRecentPlaylists(*device.registry, stored);
    EXPECT_EQ(stored[0], u"\\unsaved.asx");  // stored before the rebuild reloads it
}

TEST_F(EditorTest, PlatformFourGraysTheModeMenuAndShowsTheToolbar) {
    SaveSoftkeyMode(*device.registry, true);
    // The version must be set before Start. On this platform it outweighs the stored soft-key
    // choice: the toolbar is shown, and the graying keeps the user from switching.
    device.services->version.major = 4;
    ASSERT_TRUE(Start());
    EXPECT_TRUE(editor->ToolbarMode());
    EXPECT_FALSE(ActionFor(Popup(ID_MENUBAR_MENU), ID_SUBMENU_MODE)->isEnabled());
    EXPECT_TRUE(ActionFor(Popup(ID_MENUBAR_MENU), ID_SHOW_TOOLBAR)->isChecked());
}

// The question needs both rows and the modified mark. The first two calls each lack one of them
// and must return without a message, so they are given no scripted answer.
TEST_F(EditorTest, AskToSaveAsksOnlyForUnsavedRows) {
    ASSERT_TRUE(Start());
    editor->SetModified(true);
    editor->AskToSave();  // no rows
    EXPECT_THAT(MessageTexts(), IsEmpty());

    AddRows(U({u"\\a.mp3"}));
    editor->SetModified(false);
    editor->AskToSave();
    EXPECT_THAT(MessageTexts(), IsEmpty());

    editor->SetModified(true);
    device.messages.answers = {IDNO};
    EXPECT_TRUE(editor->AskToSave());
    ASSERT_EQ(device.messages.shown.size(), 1u);
    EXPECT_EQ(device.messages.shown[0].text, u"Do you wish to save the playlist?");
    EXPECT_EQ(device.messages.shown[0].kind, MessageKind::SaveQuestion);
    EXPECT_TRUE(editor->Modified());  // the command clears it when it replaces the list
    // No only lets the calling command go on. It must not lead to a file chooser, even though the
    // list has no name yet.
    EXPECT_TRUE(device.chooser.requests.empty());
}

// The list has no path, so Yes goes on to Save As. If the chooser is cancelled there, nothing was
// written and the modified mark must stay, otherwise the rows could later be dropped without a
// question.
TEST_F(EditorTest, AskToSaveYesSavesAndACancelledSaveAsKeepsTheChanges) {
    ASSERT_TRUE(Start());
    AddRows(U({u"\\a.mp3"}));
    editor->SetModified(true);
    device.messages.answers = {IDYES};
    device.chooser.answers = {u""};  // Save As cancelled
    editor->AskToSave();
    ASSERT_EQ(device.chooser.requests.size(), 1u);
    EXPECT_TRUE(device.chooser.wasSave[0]);
    EXPECT_TRUE(editor->Modified());

    device.messages.answers = {IDYES};
    device.chooser.answers = {u"\\My Documents\\mix.m3u"};
    device.MakeFolder(u"\\My Documents");
    editor->AskToSave();
    EXPECT_FALSE(editor->Modified());
    std::vector<PlaylistEntry> written;
    // The file is read back from the device, so a cleared mark alone isn't taken as proof that the
    // rows were written.
    LoadPlaylistFile(*device.files, u"\\My Documents\\mix.m3u", written);
    EXPECT_THAT(written, ElementsAre(u"\\a.mp3"));
}

TEST_F(EditorTest, CloseSequenceRunsOnceAndStoresTheRecentList) {
    ASSERT_TRUE(Start());
    AddRows(U({u"\\a.mp3"}));
    editor->SetModified(true);
    device.state.recentPlaylists[0] = u"\\list.asx";
    device.messages.answers = {IDNO};
    editor->OnCommand(IDCANCEL);  // Exit
    // Exit has already run the closing steps. A second call to done must not ask again, so the
    // message count below stays at 1.
    editor->done(QDialog::Rejected);
    EXPECT_EQ(device.messages.shown.size(), 1u);
    EXPECT_EQ(editor->result(), QDialog::Rejected);
    RecentPlaylists stored;
    LoadRecentPlaylists(*device.registry, stored);
    EXPECT_EQ(stored[0], u"\\list.asx");
}

TEST_F(EditorTest, QuickLaunchClosesAtOnceWithoutTouchingTheRecentList) {
    // A normal close writes the recent list from memory. The quick launch must skip that, or this
    // stored entry would be replaced.
    SaveRecentPlaylists(*device.registry, {u"\\kept.asx"});
    // Without media the message stands alone and the window closes without being shown.
    EXPECT_FALSE(Start(StartPodcastQuickLaunch));
    EXPECT_THAT(companions.calls, ElementsAre("quick-launch"));
    EXPECT_FALSE(editor->isVisible());
    ASSERT_EQ(device.messages.shown.size(), 1u);
    // The editor window isn't shown in this mode, so the message has no parent.
    EXPECT_EQ(device.messages.shown[0].parent, nullptr);
    EXPECT_EQ(device.messages.shown[0].text, u"No media files found in podcast folder.");
    EXPECT_EQ(device.messages.shown[0].kind, MessageKind::Plain);
    RecentPlaylists stored;
    LoadRecentPlaylists(*device.registry, stored);
    EXPECT_EQ(stored[0], u"\\kept.asx");

    // When something was played there is no message, but StartUp still returns false, so the
    // caller doesn't run the window in either case.
    companions.quickLaunchPlayed = true;
    device.messages.shown.clear();
    EXPECT_FALSE(Start(StartPodcastQuickLaunch));
    EXPECT_THAT(MessageTexts(), IsEmpty());
}

TEST_F(EditorTest, CompanionCommandsReachTheirWindows) {
    ASSERT_TRUE(Start());
    // The spy counts how often the dialog finishes. Zero after the loop shows that opening a
    // companion window leaves the editor open as long as nothing was played.
    QSignalSpy closed(editor.get(), &QDialog::finished);
    const std::pair<int, const char*> routes[] = {
        {ID_AUDIO_MANAGER_SEARCH, "am-search"},
        {ID_AUDIO_MANAGER_SAVE, "am-save"},
        {ID_ADD_FOLDER, "folder"},
        {ID_LIST_ADD_FOLDER, "folder"},
        {ID_PODCAST, "podcast"},
        {ID_SEARCH_PLAYLISTS, "browser"},
    };
    for (const auto& [command, call] : routes) {
        companions.calls.clear();
        editor->OnCommand(command);
        EXPECT_THAT(companions.calls, ElementsAre(call)) << command;
    }
    EXPECT_EQ(closed.count(), 0);

    companions.podcastPlayed = true;  // the podcast manager played: the program ends
    editor->OnCommand(ID_PODCAST);
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(closed.at(0).at(0).toInt(), QDialog::Rejected);
}

TEST_F(EditorTest, UnknownCommandsAreIgnored) {
    ASSERT_TRUE(Start());
    AddRows(U({u"\\a.mp3"}));
    editor->SetModified(false);
    // The numbers include gaps next to real commands and places in the recent range for which no
    // playlist was set up. The single row is there so that a command taken by mistake would show
    // in the row count or the modified mark.
    for (int command : {0, 3, ID_RECENT_PLACEHOLDER, ID_LIST_MOVE_BOTTOM + 1, ID_LIST_LAST,
                        ID_RECENT_FIRST + 5, ID_RECENT_LAST}) {
        editor->OnCommand(command);
    }
    EXPECT_EQ(editor->RowCount(), 1);
    EXPECT_FALSE(editor->Modified());
    EXPECT_THAT(MessageTexts(), IsEmpty());
    EXPECT_TRUE(companions.calls.empty());
}

TEST_F(EditorTest, AboutShowsTheVersionAndChangesNothing) {
    ASSERT_TRUE(Start());
    AddRows(U({u"\\a.mp3"}));
    editor->SetModified(true);
    editor->OnCommand(ID_ABOUT);
    ASSERT_EQ(device.messages.shown.size(), 1u);
    const std::u16string& text = device.messages.shown[0].text;
    EXPECT_EQ(text.substr(0, text.find(u'\n')), u"Version " + std::u16string(AppVersion));
    // Two line breaks mean three lines, of which only the first is compared word for word.
    EXPECT_EQ(std::count(text.begin(), text.end(), u'\n'), 2);
    EXPECT_EQ(device.messages.shown[0].kind, MessageKind::Information);
    EXPECT_TRUE(editor->Modified());
}

// A new layout brings the selected row back into view, which is how the test notices one. Row 0 is
// selected and then scrolled out of sight, so it reappears only if the window was laid out again.
TEST_F(EditorTest, RotationLaysOutAgainOnlyWhenBothDimensionsChange) {
    ASSERT_TRUE(Start());
    editor->show();
    std::vector<std::u16string> rows;
    for (int i = 0; i < 100; ++i) {
        rows.push_back(u"\\m\\" + DecimalText(i) + u".mp3");
    }
    AddRows(rows);
    List().SelectRow(0);
    List().scrollToBottom();
    QCoreApplication::processEvents();
    // Touching the viewport is enough here, so a row that is only partly visible counts as
    // visible.
    auto rowZeroVisible = [this] { return List().viewport()->rect().intersects(RowRect(0)); };
    ASSERT_FALSE(rowZeroVisible());

    // The metrics change before the resize, so the new values are in place when the resize event
    // is handled.
    device.screen.metrics = {480, 800, 192};  // one dimension: the input panel, not a rotation
    editor->resize(480, 600);
    QCoreApplication::processEvents();
    EXPECT_FALSE(rowZeroVisible());

    device.screen.metrics = {800, 480, 192};
    editor->resize(640, 480);
    QCoreApplication::processEvents();
    EXPECT_TRUE(rowZeroVisible());
}

TEST_F(EditorTest, ADragIsOneStepHoweverManyRowsItPasses) {
    ASSERT_TRUE(Start());
    AddRows(U({u"\\a.mp3", u"\\b.mp3", u"\\c.mp3", u"\\d.mp3"}));
    List().SelectRow(0);
    List().BeginDrag(0);
    // The signals are sent as the mouse would cause them, one row at a time: a b c d becomes b a c
    // d, then b c a d, then b c d a. BeginDrag and EndDrag enclose the three moves, which makes
    // them a single step, and one Undo restores the first order.
    for (int row : {1, 2, 3}) {
        emit List().moveRequested(RowSet::Of({static_cast<std::size_t>(row - 1)}),
                                  RowSet::Of({static_cast<std::size_t>(row)}));
    }
    List().EndDrag();
    EXPECT_THAT(Locations(), ElementsAre(u"\\b.mp3", u"\\c.mp3", u"\\d.mp3", u"\\a.mp3"));
    EXPECT_TRUE(editor->Modified());
    EXPECT_EQ(List().SelectedRow(), 3);
    EXPECT_EQ(ActionFor(Popup(ID_MENUBAR_MENU), ID_UNDO)->text(), "Undo Move");
    editor->OnCommand(ID_UNDO);
    EXPECT_THAT(Locations(), ElementsAre(u"\\a.mp3", u"\\b.mp3", u"\\c.mp3", u"\\d.mp3"));
    EXPECT_FALSE(editor->Modified());
}

// Drops arrive with paths of the host file system, so the device path is turned into the host file
// that stands for it.
QString HostOf(TestDevice& device, std::u16string_view path) {
    return QString::fromStdString(device.Host(path).string());
}

TEST_F(EditorTest, SeveralDroppedFilesAreAddedAndTheRefusedOnesCountedOnce) {
    device.AddCard(u"Storage Card");
    ASSERT_TRUE(Start());
    device.Write(u"\\Music\\Song.mp3");
    device.Write(u"\\Storage Card\\b.wma");
    device.Write(u"\\Music\\README");
    device.Write(u"\\Music\\list.m3u");
    // The folder's name looks like a file with an extension, so it has to be recognised as a
    // folder by what is on the device, not by its name.
    device.MakeFolder(u"\\Music\\Album.2010");
    editor->SetModified(false);
    // Seven items are dropped. The song and the card file are added and the folder goes to its
    // companion. README, the playlist, the path outside the device and the repeated song are
    // refused, which gives the 4 in the message.
    emit List().filesDropped(
        {HostOf(device, u"\\Music\\Song.mp3"), HostOf(device, u"\\Storage Card\\b.wma"),
         HostOf(device, u"\\Music\\README"), HostOf(device, u"\\Music\\Album.2010"),
         HostOf(device, u"\\Music\\list.m3u"), QStringLiteral("/etc/passwd.txt"),
         HostOf(device, u"\\Music\\Song.mp3")});
    EXPECT_THAT(Locations(), ElementsAre(u"\\Music\\Song.mp3", u"\\Storage Card\\b.wma"));
    EXPECT_THAT(companions.calls, ElementsAre("dropped folder \\Music\\Album.2010\\"));
    EXPECT_THAT(MessageTexts(),
                ElementsAre(u"4 dropped files were not added: they are not on the device, not "
                            u"media files or already in the list."));
    EXPECT_TRUE(editor->Modified());

    device.messages.shown.clear();
    // The folder isn't counted as refused, so one file is left and the message changes to the
    // singular.
    emit List().filesDropped(
        {HostOf(device, u"\\Music\\README"), HostOf(device, u"\\Music\\Album.2010")});
    EXPECT_THAT(MessageTexts(),
                ElementsAre(u"1 dropped file was not added: it is not on the device, not a media "
                            u"file or already in the list."));
}

TEST_F(EditorTest, OneDroppedFileIsTakenAsOpenOrAddFileTakesIt) {
    device.Write(u"\\Music\\Song.mp3");
    device.Write(u"\\Music\\list.m3u", "\\Music\\x.mp3\r\n\\Music\\y.mp3\r\n");
    ASSERT_TRUE(Start());
    // A single file takes another path than several: the first drop adds it, the second is told
    // that it is a duplicate and the third that it isn't on the device, each with its own message
    // instead of a count.
    emit List().filesDropped({HostOf(device, u"\\Music\\Song.mp3")});
    emit List().filesDropped({HostOf(device, u"\\Music\\Song.mp3")});
    emit List().filesDropped({QStringLiteral("/nowhere/x.mp3")});
    EXPECT_THAT(Locations(), ElementsAre(u"\\Music\\Song.mp3"));
    EXPECT_THAT(MessageTexts(),
                ElementsAre(u"Duplicate is not allowed.", u"This file is not on the device."));
    EXPECT_TRUE(editor->Modified());

    // A playlist opens, after the save question; Cancel keeps the rows.
    device.messages.shown.clear();
    device.messages.answers = {IDCANCEL};
    emit List().filesDropped({HostOf(device, u"\\Music\\list.m3u")});
    EXPECT_THAT(MessageTexts(), ElementsAre(u"Do you wish to save the playlist?"));
    EXPECT_THAT(Locations(), ElementsAre(u"\\Music\\Song.mp3"));
    device.messages.answers = {IDNO};
    emit List().filesDropped({HostOf(device, u"\\Music\\list.m3u")});
    // Opening replaces the rows, so the song added before is gone. The list takes the path of the
    // dropped file and counts as unmodified.
    EXPECT_THAT(Locations(), ElementsAre(u"\\Music\\x.mp3", u"\\Music\\y.mp3"));
    EXPECT_EQ(device.state.playlist.path, u"\\Music\\list.m3u");
    EXPECT_FALSE(editor->Modified());

    // A folder alone is added as Add Folder adds it, with its subfolders.
    emit List().filesDropped({HostOf(device, u"\\Music")});
    EXPECT_THAT(companions.calls, ElementsAre("dropped folder \\Music\\"));
}

TEST_F(EditorTest, RowsOfMissingLocalFilesAreDrawnGrey) {
    ASSERT_TRUE(Start());
    device.Write(u"\\Music\\here.mp3");
    AddRows(U({u"\\music\\HERE.mp3", u"\\Music\\gone.mp3", u"file://\\Music\\here.mp3",
               u"file://\\Music\\gone.mp3", u"http://x.y/gone.mp3"}));
    auto* delegate = qobject_cast<EntryRowDelegate*>(List().itemDelegate());
    ASSERT_NE(delegate, nullptr);
    std::vector<bool> grey;
    for (int row = 0; row < List().RowCount(); ++row) {
        grey.push_back(delegate->IsMissing(List().model()->index(row, 0)));
    }
    EXPECT_THAT(grey, ElementsAre(false, true, false, true, false));
    // The file coming back turns the row normal again: nothing is cached.
    device.Write(u"\\Music\\gone.mp3");
    // Column 1 is asked this time, as the answer must hold for the row whichever cell is being
    // drawn.
    EXPECT_FALSE(delegate->IsMissing(List().model()->index(1, 1)));
}

TEST_F(EditorTest, ChangingALocationRedrawsTheWholeRow) {
    struct PaintRecorder : QObject {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                painted += static_cast<QPaintEvent*>(event)->region();
            }
            // Returning false lets the event go on to the viewport, so the filter only watches and
            // the painting still happens.
            return false;
        }
    } recorder;
    ASSERT_TRUE(Start());
    device.Write(u"\\Music\\a.mp3");
    AddRows(U({u"\\Music\\a.mp3"}));
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    List().viewport()->installEventFilter(&recorder);
    QCoreApplication::processEvents();
    // The first painting covers the whole view. It is processed above and then forgotten, so that
    // what is recorded afterwards comes from the change alone.
    recorder.painted = QRegion();
    // The new location has the same file name, so the text of the name cell doesn't change. The
    // cell must be redrawn all the same, since the file is missing at the new place and its row
    // turns grey.
    device.state.playlist.ChangeLocations({{0, u"\\Storage Card\\a.mp3"}}, ID_UPDATE_CARD_PATH);
    QCoreApplication::processEvents();
    QRect nameCell = List().visualRect(List().model()->index(0, 0));
    EXPECT_TRUE(recorder.painted.contains(nameCell));
}

TEST_F(EditorTest, EscapeDoesNotCloseTheEditor) {
    ASSERT_TRUE(Start());
    editor->show();
    // QDialog rejects itself on Escape by default, which would end the program here, so the editor
    // has to take the key away from it.
    QTest::keyClick(editor.get(), Qt::Key_Escape);
    EXPECT_TRUE(editor->isVisible());
}

}  // namespace

namespace {

// One row of the table: a key press and the check of what it did. The name becomes part of the
// test's name, so it must be unique and made of letters, digits or underscores.
struct ShortcutCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::function<void(EditorTest&)> check;
};

// The fixture's members are public, so the checks in the table, which are plain functions outside
// the class, can reach the device and the editor.
class ShortcutTest : public EditorTest, public ::testing::WithParamInterface<ShortcutCase> {};

// The cases share one scene: three existing files, the middle row selected, a named playlist
// without changes. The middle row can move both ways, and the name lets Ctrl+S save without a
// chooser.
TEST_P(ShortcutTest, RunsExactlyItsCommand) {
    device.MakeFolder(u"\\My Documents");
    for (const char16_t* file : {u"\\a.mp3", u"\\b.mp3", u"\\c.mp3"}) {
        device.Write(file);
    }
    ASSERT_TRUE(Start());
    AddRows(U({u"\\a.mp3", u"\\b.mp3", u"\\c.mp3"}));
    List().SelectRow(1);
    // Without the mark, New and Quit run straight through instead of stopping at the save
    // question.
    editor->SetModified(false);
    device.state.playlist.path = u"\\My Documents\\named.m3u";
    editor->show();
    editor->activateWindow();
    // Qt triggers shortcuts only in the active window, so a key sent earlier could be lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    QTest::keyClick(&List(), GetParam().key, GetParam().modifiers);
    GetParam().check(*this);
}

void ExpectChooser(EditorTest& test, const char16_t* title) {
    // A failed ASSERT leaves this helper at once, so the title is not read from an empty vector.
    ASSERT_EQ(test.device.chooser.requests.size(), 1u);
    EXPECT_EQ(test.device.chooser.requests[0].title, title);
}

// The popup opened from the keyboard, its first enabled item active, inside the window.
void ExpectOpen(EditorTest& test, int button) {
    QMenu* popup = test.Popup(button);
    EXPECT_TRUE(popup->isVisible());
    // The other popup must be closed, which catches a key that opens the wrong menu or both.
    EXPECT_FALSE(
        test.Popup(button == ID_MENUBAR_FILE ? ID_MENUBAR_MENU : ID_MENUBAR_FILE)->isVisible());
    const QList<QAction*> items = popup->actions();
    // Undo stands first in the Menu popup and is disabled while there is no step, so the active
    // item isn't simply the first one.
    const auto first = std::find_if(items.begin(), items.end(), [](const QAction* item) {
        return item->isEnabled() && !item->isSeparator();
    });
    ASSERT_NE(first, items.end());
    EXPECT_EQ(popup->activeAction(), *first);
    // The window's client area is moved to global coordinates, in which the popup's geometry is
    // given.
    const QRect window(test.editor->mapToGlobal(QPoint(0, 0)), test.editor->size());
    EXPECT_LE(popup->geometry().right(), window.right());
    EXPECT_GE(popup->geometry().left(), window.left());
    popup->hide();
}

const ShortcutCase shortcutCases[] = {
    {"New", Qt::Key_N, Qt::ControlModifier,
     [](EditorTest& t) {
         EXPECT_EQ(t.editor->RowCount(), 0);
         EXPECT_TRUE(t.device.state.playlist.path.empty());
     }},
    {"Open", Qt::Key_O, Qt::ControlModifier,
     [](EditorTest& t) { ExpectChooser(t, u"Select Playlist File"); }},
    {"Save", Qt::Key_S, Qt::ControlModifier,
     [](EditorTest& t) {
         EXPECT_TRUE(t.device.chooser.requests.empty());
         std::vector<PlaylistEntry> written;
         LoadPlaylistFile(*t.device.files, u"\\My Documents\\named.m3u", written);
         EXPECT_EQ(written.size(), 3u);
     }},
    {"SaveAs", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier,
     [](EditorTest& t) { ExpectChooser(t, u"Save Playlist"); }},
    {"Remove", Qt::Key_Delete, Qt::NoModifier,
     [](EditorTest& t) {
         // Row b was removed, so c has moved up into its place.
         EXPECT_THAT(t.editor->RowLocation(1), u"\\c.mp3");
         EXPECT_EQ(t.editor->RowCount(), 2);
     }},
    {"MoveUp", Qt::Key_Up, Qt::AltModifier,
     [](EditorTest& t) {
         EXPECT_EQ(t.editor->RowLocation(0), u"\\b.mp3");
         // The selection follows the moved row, so pressing the key again would go on moving the
         // same entry.
         EXPECT_EQ(t.List().SelectedRow(), 0);
     }},
    {"MoveDown", Qt::Key_Down, Qt::AltModifier,
     [](EditorTest& t) {
         EXPECT_EQ(t.editor->RowLocation(2), u"\\b.mp3");
         EXPECT_EQ(t.List().SelectedRow(), 2);
     }},
    {"AddFile", Qt::Key_Insert, Qt::NoModifier,
     [](EditorTest& t) {
         ExpectChooser(t, u"Select Media File");
         // The chooser has no scripted answer, so only the request is checked and no row may be
         // added.
         EXPECT_EQ(t.editor->RowCount(), 3);
     }},
    {"Undo", Qt::Key_Z, Qt::ControlModifier,
     [](EditorTest& t) {
         t.editor->OnCommand(ID_REMOVE);  // the key before undoes nothing: there was no step
         QTest::keyClick(&t.List(), Qt::Key_Z, Qt::ControlModifier);
         EXPECT_EQ(t.editor->RowCount(), 3);
         EXPECT_FALSE(t.editor->Modified());
         // Undo brings back the selection along with the row, not just the entries.
         EXPECT_EQ(t.List().SelectedRow(), 1);
     }},
    {"RedoShiftZ", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier,
     [](EditorTest& t) {
         t.editor->OnCommand(ID_REMOVE);
         t.editor->OnCommand(ID_UNDO);
         QTest::keyClick(&t.List(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
         EXPECT_EQ(t.editor->RowCount(), 2);
     }},
    {"RedoY", Qt::Key_Y, Qt::ControlModifier,
     [](EditorTest& t) {
         t.editor->OnCommand(ID_REMOVE);
         t.editor->OnCommand(ID_UNDO);
         QTest::keyClick(&t.List(), Qt::Key_Y, Qt::ControlModifier);
         EXPECT_EQ(t.editor->RowCount(), 2);
     }},
    {"SelectAllThenRemove", Qt::Key_A, Qt::ControlModifier,
     [](EditorTest& t) {
         EXPECT_EQ(t.List().SelectedRows().Count(), 3u);
         QTest::keyClick(&t.List(), Qt::Key_Delete);
         EXPECT_EQ(t.editor->RowCount(), 0);
     }},
    {"ShiftDownExtends", Qt::Key_Down, Qt::ShiftModifier,
     [](EditorTest& t) {
         // Shift+Down keeps the selected row 1 and adds the next one to it.
         EXPECT_EQ(t.List().SelectedRows(), RowSet::Of({1, 2}));
     }},
    {"EnterPlays", Qt::Key_Return, Qt::NoModifier,
     [](EditorTest& t) { EXPECT_THAT(t.device.shell.opened, testing::SizeIs(1)); }},
    {"Quit", Qt::Key_Q, Qt::ControlModifier,
     [](EditorTest& t) { EXPECT_FALSE(t.editor->isVisible()); }},
    {"AltF", Qt::Key_F, Qt::AltModifier, [](EditorTest& t) { ExpectOpen(t, ID_MENUBAR_FILE); }},
    {"AltM", Qt::Key_M, Qt::AltModifier, [](EditorTest& t) { ExpectOpen(t, ID_MENUBAR_MENU); }},
    {"F10", Qt::Key_F10, Qt::NoModifier, [](EditorTest& t) { ExpectOpen(t, ID_MENUBAR_FILE); }},
};

INSTANTIATE_TEST_SUITE_P(Keys, ShortcutTest, ::testing::ValuesIn(shortcutCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
