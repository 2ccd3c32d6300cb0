/*
 * Drives the podcast window on a temporary device and checks the list, the playlist files, the
 * registry values and what reached the shell. The fixture writes ten timed episodes and stores
 * their folder before a dialog is built, because the dialog reads both while it is being
 * constructed. Fakes stand in for the shell, modal dialogs, file chooser and messages: a test
 * queues their answers first, then issues a command, then reads what they logged. Tests that must
 * start without a stored folder build a second device of their own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "core/text.h"
#include "editor/editor_companions.h"
#include "editor/editor_dialog.h"
#include "folderimport/folder_tree.h"
#include "headless/podcast_playback.h"
#include "headless/podcast_scan.h"
#include "headless/settings_store.h"
#include "platform/ui/qt_text.h"
#include "podcasts/podcast_commands.h"
#include "podcasts/podcast_dialog.h"
#include "podcasts/podcast_folder_dialog.h"
#include "podcasts/podcast_list_ctrl.h"
#include "resources/resource_ids.h"
#include "tests/podcasts/podcast_times.h"
#include "tests/support/fakes.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

// Builds the expected playlist byte for byte, so the mix of blanks and tabs and the bare line
// feeds matter. References go in as they are, without XML escaping.
std::string AsxOf(const std::vector<std::string>& references) {
    std::string bytes =
        "<ASX version = \"3.0\">\n        <PARAM NAME = \"Encoding\" VALUE = \"UTF-8\" />\n";
    for (const std::string& reference : references) {
        bytes += "    <ENTRY>\n\t    <ref href = \"" + reference + "\" />\n    </ENTRY>\n";
    }
    return bytes + "</ASX>";
}

// Ten episodes ep0 (oldest) to ep9 in \Podcasts\, so row r holds ep(9 - r).
class PodcastDialogTest : public ::testing::Test {
  protected:
    // The episodes are a minute apart, from Day for ep0 to Day + 540 for ep9, so no two times tie
    // and the order of the rows is fixed.
    void SetUp() override {
        for (int i = 0; i < 10; ++i) {
            WriteAt(device, u"\\Podcasts\\" + Episode(i), Day + i * 60);
        }
        SavePodcastFolder(*device.registry, u"\\Podcasts\\");
    }

    static std::u16string Episode(int i) { return u"ep" + DecimalText(i) + u".mp3"; }
    // Row 0 is ep9, row 3 is ep6 and row 9 is ep0. This holds only while the folder has no other
    // episodes; one that is newer moves every row down.
    static std::u16string RowPath(int row) { return u"\\Podcasts\\" + Episode(9 - row); }
    static std::string RowReference(int row) { return ToUtf8(RowPath(row)); }

    // The dialog is built but not run. Its constructor already fills the list and writes
    // podcast.asx, so a test can check both at once and send commands without an event loop.
    std::unique_ptr<PodcastDialog> Open(bool quickLaunch = false) {
        return std::make_unique<PodcastDialog>(*device.services, podcasts, quickLaunch, &editor);
    }

    TestDevice device;
    PodcastState podcasts;
    EditorCompanions companions;
    // Declared last because its initializer uses device and companions: members are built in order
    // of declaration and destroyed in reverse.
    EditorDialog editor{*device.services, device.state, companions};
};

TEST_F(PodcastDialogTest, OpeningListsNewestFirstAndWritesPodcastAsx) {
    auto dialog = Open();
    PodcastListCtrl& list = dialog->List();
    EXPECT_EQ(dialog->objectName(), "dialog148");
    EXPECT_EQ(dialog->windowTitle(), "Podcast Manager");
    EXPECT_EQ(dialog->findChild<QLineEdit*>("edit1022")->text(), "\\Podcasts\\");
    ASSERT_EQ(list.RowCount(), 10);
    EXPECT_EQ(list.Text(0, 0), u"ep9.mp3");
    EXPECT_EQ(list.Text(0, 1), TimeText(device.clock, Day + 9 * 60));
    EXPECT_EQ(list.Text(9, 0), u"ep0.mp3");
    // Nothing is selected because no recent episode has been stored yet.
    EXPECT_EQ(list.SelectedRow(), -1);
    EXPECT_EQ(list.headerItem()->text(0), "Filename");
    EXPECT_EQ(list.headerItem()->text(1), "Time");

    // The playlist takes the rows from top to bottom, so it plays the newest episode first.
    std::vector<std::string> all;
    for (int row = 0; row < 10; ++row) {
        all.push_back(RowReference(row));
    }
    EXPECT_EQ(device.Read(u"\\Podcasts\\podcast.asx"), AsxOf(all));
    EXPECT_EQ(podcasts.ownerWindow, dialog.get());
    EXPECT_FALSE(dialog->Closed());
}

// The stored pair is a path and its row. The next row is selected only if that row still holds
// exactly that path, compared with case; otherwise nothing is selected. Row 3 leads to row 4,
// while row 9 is the last and stays selected because there is no row 10.
TEST_F(PodcastDialogTest, ResumesAfterTheEpisodeLastPlayedOnItsOwn) {
    struct Case {
        const char* what;
        std::u16string recent;
        int index;
        bool newerEpisode;
        int selected;
    } cases[] = {
        {"next row", RowPath(3), 3, false, 4},
        {"last row stays", RowPath(9), 9, false, 9},
        {"index names another file", RowPath(3), 4, false, -1},
        {"a newer episode arrived", RowPath(3), 3, true, -1},
        {"case differs", LowerCase(RowPath(3)), 3, false, -1},
        {"after a play all", u"", -1, false, -1},
    };
    for (const Case& c : cases) {
        SavePodcastRecent(*device.registry, c.recent, c.index);
        if (c.newerEpisode) {
            // ep10 is newer than ep9 and takes row 0. ep6 moves from row 3 to row 4, so the stored
            // index 3 now finds ep7 and the pair no longer matches.
            WriteAt(device, u"\\Podcasts\\ep10.mp3", Day + 3600);
        }
        auto dialog = Open();
        EXPECT_EQ(dialog->List().SelectedRow(), c.selected) << c.what;
        EXPECT_EQ(dialog->List().SelectionMark(), c.selected) << c.what;
        // Without this the rows after the newer episode would run on a shifted list and could pass
        // for the wrong reason. remove() only returns false when the file is not there.
        std::filesystem::remove(device.Host(u"\\Podcasts\\ep10.mp3"));
    }
}

// Where a command is run both accepted and refused, the shell gets the same path and verb and the
// same recent pair is stored. Only Played and Closed follow the shell's answer, so a refused
// launch keeps the window open.
TEST_F(PodcastDialogTest, PlayCommands) {
    struct Case {
        int command;
        bool accept;
        std::u16string opened;
        std::u16string verb;
        std::u16string recent;
        int index;
    } cases[] = {
        {ID_PLAY_ALL, true, u"\\Podcasts\\podcast.asx", u"Open", u"", -1},
        {ID_PODCAST_PLAY_ALL, false, u"\\Podcasts\\podcast.asx", u"Open", u"", -1},
        {ID_PODCAST_PLAY_FROM, true, u"\\Podcasts\\temp.asx", u"", u"", -1},
        {ID_PODCAST_PLAY_FROM, false, u"\\Podcasts\\temp.asx", u"", u"", -1},
        {ID_PODCAST_PLAY_SELECTED, true, RowPath(7), u"", RowPath(7), 7},
        {ID_PODCAST_PLAY_SELECTED, false, RowPath(7), u"", RowPath(7), 7},
    };
    for (const Case& c : cases) {
        std::string what = std::to_string(c.command) + (c.accept ? " accepted" : " refused");
        // Starts from an unrelated pair, so that an empty path with -1 proves that the command
        // cleared it and did not merely find nothing stored.
        SavePodcastRecent(*device.registry, u"\\other.mp3", 5);
        device.shell.opened.clear();
        device.shell.accept = c.accept;
        auto dialog = Open();
        // The row is selected for the play-all commands too, which shows that they ignore the
        // selection.
        dialog->List().SelectRow(7);
        dialog->OnCommand(c.command);

        ASSERT_EQ(device.shell.opened.size(), 1u) << what;
        EXPECT_EQ(device.shell.opened[0].path, c.opened) << what;
        EXPECT_EQ(device.shell.opened[0].verb, c.verb) << what;
        EXPECT_THAT(LoadPodcastRecent(*device.registry), Pair(c.recent, c.index)) << what;
        EXPECT_EQ(dialog->Played(), c.accept) << what;
        EXPECT_EQ(dialog->Closed(), c.accept) << what;
        if (c.accept) {
            // The window ends as Rejected even after it has played something, so a caller has to
            // ask Played() and not the dialog's result.
            EXPECT_EQ(dialog->result(), QDialog::Rejected) << what;
        }
    }
    // Playing from row 7 writes that row and all below it, so three of the ten. The play-selected
    // rows ran later and left the file alone, since they hand the episode itself to the shell.
    EXPECT_EQ(device.Read(u"\\Podcasts\\temp.asx"),
              AsxOf({RowReference(7), RowReference(8), RowReference(9)}));
}

TEST_F(PodcastDialogTest, DoubleTapAndEnterPlayTheSelectedRow) {
    auto dialog = Open();
    PodcastListCtrl& list = dialog->List();
    list.SelectRow(2);
    // The signal stands in for the double tap, while Return below goes through the list's own key
    // handling. Both have to end in one launch of the selected row, hence two in all.
    emit list.rowActivated(2);
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Return);
    ASSERT_EQ(device.shell.opened.size(), 2u);
    EXPECT_EQ(device.shell.opened[1].path, RowPath(2));
    EXPECT_THAT(LoadPodcastRecent(*device.registry), Pair(RowPath(2), 2));
}

TEST_F(PodcastDialogTest, WithoutASelectedRowTheRowCommandsAndTheMenuDoNothing) {
    auto dialog = Open();
    for (int command : {ID_PODCAST_PLAY_SELECTED, ID_PODCAST_PLAY_FROM, ID_PODCAST_PLAY_FROM + 1,
                        ID_BROWSER_MENU_LAST}) {
        dialog->OnCommand(command);
    }
    // With no row selected the menu is not even shown, so the fake logs no menu.
    dialog->List().OpenContextMenu(QPoint(10, 10));
    EXPECT_THAT(device.shell.opened, IsEmpty());
    EXPECT_THAT(device.modal.menusShown, IsEmpty());
    EXPECT_FALSE(dialog->Closed());

    dialog->List().SelectRow(0);
    // The answer is queued before the menu opens. The command it returns is then carried out like
    // any other, which is why podcast.asx is launched below.
    device.modal.menuAnswers.push_back(ID_PODCAST_PLAY_ALL);
    dialog->List().OpenContextMenu(QPoint(10, 10));
    ASSERT_EQ(device.modal.menusShown.size(), 1u);
    EXPECT_THAT(device.modal.menusShown[0], ElementsAre("Play Selected", "Play All", "Play From"));
    ASSERT_EQ(device.shell.opened.size(), 1u);
    EXPECT_EQ(device.shell.opened[0].path, u"\\Podcasts\\podcast.asx");
}

TEST_F(PodcastDialogTest, WithoutAFolderNothingIsListedOrPlayed) {
    TestDevice fresh;
    PodcastState freshState;
    // Neither a stored folder nor an editor is given here; the window has to open and take
    // commands without them.
    PodcastDialog dialog(*fresh.services, freshState, false, nullptr);
    EXPECT_EQ(dialog.findChild<QLineEdit*>("edit1022")->text(), "");
    EXPECT_EQ(dialog.List().RowCount(), 0);
    dialog.OnCommand(ID_PLAY_ALL);
    EXPECT_THAT(fresh.shell.opened, IsEmpty());
    // The missing media is reported before any file chooser is shown, so no request is logged.
    dialog.OnCommand(ID_CREATE_SHORTCUT);
    EXPECT_THAT(fresh.messages.Texts(),
                ElementsAre(u"This feature is available only when there are media files in "
                            u"the podcast folder."));
    EXPECT_THAT(fresh.chooser.requests, IsEmpty());
}

TEST_F(PodcastDialogTest, AFolderWithoutMediaKeepsTheEarlierPodcastAsx) {
    // The old contents tell a file left alone from one rewritten with an empty list. notes.txt
    // makes sure that a folder holding only other files counts as having no media.
    device.Write(u"\\Empty\\podcast.asx", "earlier");
    device.Write(u"\\Empty\\notes.txt");
    SavePodcastFolder(*device.registry, u"\\Empty\\");
    auto dialog = Open();
    EXPECT_EQ(dialog->List().RowCount(), 0);
    EXPECT_EQ(device.Read(u"\\Empty\\podcast.asx"), "earlier");
    dialog->OnCommand(ID_CREATE_SHORTCUT);
    EXPECT_EQ(device.messages.shown.size(), 1u);
    EXPECT_THAT(device.chooser.requests, IsEmpty());
}

// The first chooser starts in the desktop's applications folder, so that the defaults put the
// shortcut in the application menu.
TEST_F(PodcastDialogTest, CreateShortcutRemembersTheChosenFolder) {
    // Points the data folder inside the device's root, so that the default folder can be written
    // as the device path held in applications below.
    setenv("XDG_DATA_HOME", (device.root / ".local" / "share").c_str(), 1);
    auto dialog = Open();
    device.Write(u"\\My Documents\\old.desktop", "earlier shortcut");
    const std::u16string applications = u"\\.local\\share\\applications\\";
    // Each chooser starts where the last answer pointed. The default and the first answer both
    // give the applications folder, the second gives \My Documents\, and \a.b gives the root
    // although no shortcut is made for it. The empty answer is a cancel and changes nothing, so
    // the fifth chooser starts in the root as well.
    device.chooser.answers = {applications + u"Podcast QuickLaunch.desktop",
                              u"\\My Documents\\pod.desktop", u"\\a.b", u"",
                              u"\\My Documents\\old.desktop"};
    for (int run = 0; run < 4; ++run) {
        dialog->OnCommand(ID_CREATE_SHORTCUT);
    }
    // From here the fake shell reports failure but still logs the attempt, so the fifth answer
    // appears among the shortcuts.
    device.shell.shortcutSucceeds = false;
    dialog->OnCommand(ID_CREATE_SHORTCUT);

    ASSERT_EQ(device.chooser.requests.size(), 5u);
    const FileChooserRequest& first = device.chooser.requests[0];
    EXPECT_TRUE(device.chooser.wasSave[0]);
    EXPECT_EQ(first.title, u"Create Shortcut File");
    ASSERT_EQ(first.filters.size(), 1u);
    EXPECT_EQ(first.filters[0].description, u"Shortcut File (*.desktop)");
    EXPECT_EQ(first.filters[0].pattern, u"*.desktop");
    EXPECT_EQ(first.file, u"Podcast QuickLaunch.desktop");
    EXPECT_EQ(first.flags, 0x806u);
    EXPECT_EQ(first.defaultExtension, u"desktop");
    // The test never makes this folder itself, so the command has to create it for the chooser to
    // start in.
    EXPECT_TRUE(std::filesystem::is_directory(device.root / ".local/share/applications"));
    EXPECT_EQ(first.owner, dialog.get());
    std::vector<std::u16string> folders;
    for (const FileChooserRequest& request : device.chooser.requests) {
        folders.push_back(request.initialFolder);
    }
    EXPECT_THAT(folders,
                ElementsAre(applications, applications, u"\\My Documents\\", u"\\", u"\\"));

    std::u16string target = u"\"/opt/tunewright/bin/tunewright\" -p";
    EXPECT_THAT(device.shell.shortcuts,
                ElementsAre(Pair(applications + u"Podcast QuickLaunch.desktop", target),
                            Pair(u"\\My Documents\\pod.desktop", target),
                            Pair(u"\\My Documents\\old.desktop", target)));
    // An existing file at the chosen path is removed, and a failed attempt does not bring it back.
    EXPECT_FALSE(device.files->Exists(u"\\My Documents\\old.desktop"));
    EXPECT_THAT(device.messages.Texts(), ElementsAre(u"Failed to create shortcut."));
}

TEST_F(PodcastDialogTest, BrowseChoosesAndStoresTheFolder) {
    TestDevice fresh;
    WriteAt(fresh, u"\\Casts\\Show\\ep1.mp3", Day);
    PodcastState freshState;
    PodcastDialog dialog(*fresh.services, freshState, false, nullptr);
    std::u16string entryFolder;
    bool preselected = true;
    // Queues what the user does in the folder window, then issues the command that opens it.
    // folder and ok are copied into the script; entryFolder and preselected are taken by reference
    // because the test reads them afterwards.
    auto choose = [&](std::u16string folder, bool ok) {
        fresh.modal.dialogScripts.push_back([=, &entryFolder, &preselected](QDialog& run) {
            auto& picker = static_cast<PodcastFolderDialog&>(run);
            // The folder and the selection are read before the script changes them, so they show
            // how the window opened.
            entryFolder = picker.Folder();
            preselected = picker.Tree().SelectedItem() != nullptr;
            QTreeWidgetItem* item = picker.Tree().RootItem();
            // Only direct children of the root are searched. An empty folder matches none of them,
            // so the selection stays as the window set it.
            for (int i = 0; i < item->childCount(); ++i) {
                if (FolderTree::ItemPath(*item->child(i)) == folder) {
                    picker.Tree().setCurrentItem(item->child(i));
                }
            }
            picker.OnCommand(ok ? IDOK : IDCANCEL);
            return picker.result();
        });
        dialog.OnCommand(IDC_BROWSE);
    };
    choose(u"\\Casts\\", false);
    EXPECT_EQ(entryFolder, u"\\");
    EXPECT_FALSE(preselected);
    EXPECT_EQ(dialog.List().RowCount(), 0);
    EXPECT_EQ(freshState.folder, u"");

    choose(u"\\Casts\\", true);
    EXPECT_THAT(fresh.modal.dialogsRun, ElementsAre("dialog149", "dialog149"));
    EXPECT_EQ(freshState.folder, u"\\Casts\\");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("edit1022")->text(), "\\Casts\\");
    std::u16string stored;
    LoadPodcastFolder(*fresh.registry, stored);
    EXPECT_EQ(stored, u"\\Casts\\");
    // The episode lies one folder below the chosen one, so the scan has to go into subfolders. The
    // playlist is still written to the chosen folder itself.
    ASSERT_EQ(dialog.List().RowCount(), 1);
    EXPECT_EQ(fresh.Read(u"\\Casts\\podcast.asx"), AsxOf({"\\Casts\\Show\\ep1.mp3"}));

    choose(u"", true);  // reopens on the chosen folder, which is preselected
    EXPECT_EQ(entryFolder, u"\\Casts\\");
    EXPECT_TRUE(preselected);
}

TEST(PodcastPlaylist, ReferencesAreFolderAndNameUnescaped) {
    TestDevice device;
    WriteAt(device, u"\\Podcasts\\Show\\ep1.mp3", Day);
    // One second newer than ep1, so it comes first. Its & must reach the file as it stands, not as
    // an XML entity.
    WriteAt(device, u"\\Podcasts\\Tom & Jerry.mp3", Day + 1);
    PodcastList list;
    ScanPodcastFolder(*device.files, u"\\Podcasts\\", list);
    WritePodcastPlaylist(*device.files, u"\\Podcasts\\", list, u"temp.asx", 0);
    EXPECT_EQ(device.Read(u"\\Podcasts\\temp.asx"),
              AsxOf({"\\Podcasts\\Tom & Jerry.mp3", "\\Podcasts\\Show\\ep1.mp3"}));
    WritePodcastPlaylist(*device.files, u"", list, u"temp.asx", 1);
    // Starting at row 1 leaves out the first entry, and the file is replaced, not added to.
    WritePodcastPlaylist(*device.files, u"\\Podcasts\\", list, u"temp.asx", 1);
    EXPECT_EQ(device.Read(u"\\Podcasts\\temp.asx"), AsxOf({"\\Podcasts\\Show\\ep1.mp3"}));
}

TEST_F(PodcastDialogTest, ColumnWidthsFollowTheScreenScale) {
    struct Case {
        ScreenMetrics screen;
        int filename;
        int time;
    } cases[] = {
        {{240, 320, 96}, 115, 100}, {{480, 640, 192}, 230, 200}, {{320, 320, 128}, 153, 133}};
    for (const Case& c : cases) {
        device.screen.metrics = c.screen;
        auto dialog = Open();
        EXPECT_EQ(dialog->List().columnWidth(0), c.filename) << c.screen.width;
        EXPECT_EQ(dialog->List().columnWidth(1), c.time) << c.screen.width;
    }
}

TEST_F(PodcastDialogTest, LaysOutAtOpeningAndOnRotation) {
    auto dialog = Open();
    QWidget& list = dialog->List();
    auto* edit = dialog->findChild<QWidget*>("edit1022");
    auto* browse = dialog->findChild<QWidget*>("button1023");
    QWidget* client = list.parentWidget();
    int gap = browse->x() - (edit->geometry().right() + 1);
    // States the layout as relations between the widgets, so the same checks hold for any client
    // size: equal margins beside the list, the edit's top margin repeated below the list, and the
    // gap before the button as it was at opening. The + 1 is needed because QRect's right() and
    // bottom() name the last pixel inside.
    auto expectLaidOut = [&] {
        EXPECT_EQ(list.x() * 2 + list.width(), client->width());
        EXPECT_EQ(list.geometry().bottom() + 1 + edit->y(), client->height());
        EXPECT_EQ(browse->geometry().right() + 1 + list.x(), client->width());
        EXPECT_EQ(edit->geometry().right() + 1 + gap, browse->x());
    };
    expectLaidOut();
    dialog->show();
    // The metrics change before the resize, since the resize is what makes the dialog lay itself
    // out again and it must find the new screen by then.
    device.screen.metrics = {640, 480, 192};
    dialog->resize(640, 480);
    EXPECT_EQ(client->width(), 640);
    expectLaidOut();
}

// The scripts are used in the order queued: the first run is cancelled, the second plays
// everything. Only the second may return true.
TEST_F(PodcastDialogTest, PodcastCommandReturnsWhetherItPlayed) {
    device.modal.dialogScripts.push_back([](QDialog& run) {
        static_cast<PodcastDialog&>(run).OnCommand(IDCANCEL);
        return run.result();
    });
    device.modal.dialogScripts.push_back([](QDialog& run) {
        static_cast<PodcastDialog&>(run).OnCommand(ID_PLAY_ALL);
        return run.result();
    });
    EXPECT_FALSE(RunPodcastManager(editor, podcasts));
    EXPECT_TRUE(RunPodcastManager(editor, podcasts));
    EXPECT_THAT(device.modal.dialogsRun, ElementsAre("dialog148", "dialog148"));
}

// A refused launch says so and leaves the window to the user, at the screen's centre since the
// editor is not on the screen; the program still ends with it.
TEST_F(PodcastDialogTest, QuickLaunchPlaysTheFolderWithoutRunningTheWindow) {
    device.screen.metrics = {1920, 1080, 96};
    struct Case {
        const char* what;
        std::u16string folder;
        bool accept;
        // Stays true for a refused launch as well: it tells that there was something to play, not
        // that a program opened it.
        bool played;
        std::size_t shellCalls;
    } cases[] = {
        {"media, accepted", u"\\Podcasts\\", true, true, 1},
        {"media, refused", u"\\Podcasts\\", false, true, 1},
        {"no media", u"\\Empty\\", true, false, 0},
    };
    device.MakeFolder(u"\\Empty");
    // The refusal's message stands over the window, so it comes only once the window is shown.
    std::size_t messagesBeforeShown = 0;
    QRect placed;
    // One script serves all three rows because only the refused launch runs the window.
    device.modal.dialogScripts.push_back([&](QDialog& run) {
        messagesBeforeShown = device.messages.shown.size();
        placed = run.geometry();
        run.show();
        // Lets events queued by showing the window run while the script is still active, so the
        // refusal's message can appear before the window is hidden.
        QCoreApplication::processEvents();
        run.hide();
        return run.result();
    });
    for (const Case& c : cases) {
        SavePodcastFolder(*device.registry, c.folder);
        device.shell.accept = c.accept;
        device.shell.opened.clear();
        device.messages.shown.clear();
        EXPECT_EQ(RunPodcastQuickLaunch(editor, podcasts), c.played) << c.what;
        ASSERT_EQ(device.shell.opened.size(), c.shellCalls) << c.what;
        if (c.shellCalls) {
            EXPECT_EQ(device.shell.opened[0].path, u"\\Podcasts\\podcast.asx") << c.what;
            EXPECT_EQ(device.shell.opened[0].verb, u"Open") << c.what;
        }
        EXPECT_EQ(device.messages.Texts(),
                  c.accept ? std::vector<std::u16string>{}
                           : std::vector<std::u16string>{u"No program could open this file."})
            << c.what;
    }
    EXPECT_EQ(device.modal.dialogsRun.size(), 1u);  // only after the refusal
    EXPECT_EQ(messagesBeforeShown, 0u);
    // The window takes the editor's size and is centred on the 1920 by 1080 screen, whose centre
    // is (960, 540). Two pixels are allowed for halving odd sizes.
    EXPECT_EQ(placed.size(), editor.size());
    EXPECT_LE((placed.center() - QPoint(960, 540)).manhattanLength(), 2);

    TestDevice fresh;
    PodcastState freshState;
    EditorDialog freshEditor(*fresh.services, fresh.state, companions);
    // With no folder stored there is nothing to play, so neither the shell nor the window is used.
    EXPECT_FALSE(RunPodcastQuickLaunch(freshEditor, freshState));
    EXPECT_THAT(fresh.shell.opened, IsEmpty());
}

}  // namespace
