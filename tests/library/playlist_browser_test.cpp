/*
 * Drives the playlist browser dialog against a fake device, so files, message boxes, menus, modal
 * dialogs and the shell can be checked without a user. Tests seed the device, construct the
 * browser, select a row and send command numbers through OnCommand, then read back the list, the
 * files and the recorded calls. Answers and dialog scripts have to be queued before the command
 * that needs them, because the fake consumes them while that command runs. The last fixture adds
 * an editor and goes through RunPlaylistBrowser, which turns the finished dialog into an outcome.
 */
#include "library/playlist_browser_dialog.h"

#include <gmock/gmock.h>

#include <QHeaderView>
#include <filesystem>

#include "editor/editor_dialog.h"
#include "library/browser_lists.h"
#include "library/library_commands.h"
#include "platform/ui/menu_bar.h"
#include "resources/resource_ids.h"
#include "tests/library/library_test_support.h"
#include "tests/support/fakes.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The three seeded playlists are the baseline for the row counts and orders below: sorted by name
// they are a.pls, b.asx, Party.M3U. A playlist added here changes those expectations.
class PlaylistBrowserTest : public testing::Test {
  protected:
    // The content "party" identifies the file later: the rename test reads it back to show that
    // the same file got the new name. The upper-case type in Party.M3U exposes code that changes a
    // type's case.
    PlaylistBrowserTest() {
        device.Write(u"\\My Documents\\Party.M3U", "party");
        device.Write(u"\\My Documents\\b.asx");
        device.Write(u"\\Music\\a.pls");
    }

    // The dialog is constructed but not run, so the tests call it directly. A QDialog's result is
    // Rejected until something finishes it, so a Rejected result also covers a dialog that is
    // still open.
    std::unique_ptr<PlaylistBrowserDialog> Open() {
        return std::make_unique<PlaylistBrowserDialog>(*device.services, device.state);
    }

    /// Opens the browser with the row named name selected.
    std::unique_ptr<PlaylistBrowserDialog> OpenWithSelected(std::u16string_view name) {
        auto browser = Open();
        browser->List().SelectRow(RowNamed(browser->List(), name));
        return browser;
    }

    // Looks at the host's file system itself, so a change in the browser's list alone cannot
    // satisfy it.
    bool Exists(std::u16string_view path) { return std::filesystem::exists(device.Host(path)); }

    TestDevice device;
};

// By name as file managers sort: ignoring case, digits by their value.
TEST_F(PlaylistBrowserTest, OpensWithTheSearchResultsSortedByName) {
    device.Write(u"\\Music\\Track 10.m3u8");
    device.Write(u"\\Music\\track 2.asx");
    // Three seeded files and two more make 5. Had the search appended to the old results instead
    // of replacing them, the stale entry would make 6.
    device.state.playlistSearchResults = {u"\\stale.asx"};
    auto browser = Open();
    EXPECT_EQ(browser->objectName(), "dialog143");
    EXPECT_EQ(browser->windowTitle(), "Playlist");
    EXPECT_EQ(device.state.playlistSearchResults.size(), 5u);
    PlaylistListCtrl& list = browser->List();
    EXPECT_EQ(list.objectName(), "list1017");
    EXPECT_THAT(Column(list, 0),
                ElementsAre(u"a.pls", u"b.asx", u"Party.M3U", u"track 2.asx", u"Track 10.m3u8"));
    EXPECT_THAT(Column(list, 1), ElementsAre(u"\\Music\\", u"\\My Documents\\", u"\\My Documents\\",
                                             u"\\Music\\", u"\\Music\\"));
    EXPECT_EQ(list.headerItem()->text(0), "Playlist");
    EXPECT_EQ(list.headerItem()->text(1), "Folder");
    EXPECT_EQ(list.columnWidth(0), 190);  // 480 x 640: twice the base widths
    EXPECT_EQ(list.columnWidth(1), 260);
    EXPECT_EQ(list.SelectedRow(), -1);
    ASSERT_NE(browser->Bar().ButtonFor(IDCANCEL), nullptr);
    EXPECT_EQ(browser->Bar().ButtonFor(IDCANCEL)->text(), "Close");
}

TEST_F(PlaylistBrowserTest, ScalesColumnsOnSmallerScreens) {
    struct Case {
        // The widths follow the screen and drop the fraction: at 4/3 of the base size, 95 becomes
        // 126.67 and is expected as 126, and 130 becomes 173.33 and is expected as 173.
        ScreenMetrics screen;
        int first, second;
    } cases[] = {{{240, 320, 96}, 95, 130}, {{320, 320, 128}, 126, 173}};
    for (const auto& c : cases) {
        // Set before Open, since the widths are read from a browser newly built for each screen.
        device.screen.metrics = c.screen;
        auto browser = Open();
        EXPECT_EQ(browser->List().columnWidth(0), c.first);
        EXPECT_EQ(browser->List().columnWidth(1), c.second);
    }
}

TEST_F(PlaylistBrowserTest, EditChoosesTheSelectedRowOrSaysNoneIsSelected) {
    auto browser = Open();
    browser->OnCommand(ID_EDIT_PLAYLIST);
    EXPECT_THAT(device.messages.Texts(), ElementsAre(u"No Playlist Selected"));
    EXPECT_EQ(device.messages.shown[0].kind, MessageKind::Plain);
    emit browser->List().rowActivated(-1);  // a double tap or Enter without a row: nothing
    EXPECT_EQ(device.messages.shown.size(), 1u);
    EXPECT_EQ(browser->result(), QDialog::Rejected);
    EXPECT_THAT(browser->ChosenPath(), IsEmpty());

    // Three ways to the same choice; 0 is no command here but marks the pass that activates the
    // row instead. Each pass needs a new browser because the previous one has already ended with
    // Accepted.
    for (int command : {ID_EDIT_PLAYLIST, ID_PLAYLIST_MENU_EDIT, 0}) {
        auto chosen = OpenWithSelected(u"a.pls");
        if (command == 0) {
            emit chosen->List().rowActivated(chosen->List().SelectedRow());
        } else {
            chosen->OnCommand(command);
        }
        EXPECT_EQ(chosen->result(), QDialog::Accepted) << command;
        EXPECT_EQ(chosen->ChosenPath(), u"\\Music\\a.pls") << command;
        EXPECT_FALSE(chosen->Launched());
    }
}

TEST_F(PlaylistBrowserTest, ContextMenuOpensOnlyOnASelectedRowAndRoutesItsItems) {
    auto browser = Open();
    // Both attempts use the same point, so the selection alone accounts for the menu appearing the
    // second time.
    browser->List().OpenContextMenu(QPoint(10, 10));
    EXPECT_THAT(device.modal.menusShown, IsEmpty());

    browser->List().SelectRow(RowNamed(browser->List(), u"b.asx"));
    // The menu's answer is carried out within OpenContextMenu, so the shell has been called by the
    // time it returns.
    device.modal.menuAnswers = {ID_PLAYLIST_MENU_PLAY};
    browser->List().OpenContextMenu(QPoint(10, 10));
    ASSERT_EQ(device.modal.menusShown.size(), 1u);
    EXPECT_THAT(device.modal.menusShown[0], ElementsAre("Edit", "Rename", "Delete", "-", "Play"));
    ASSERT_EQ(device.shell.opened.size(), 1u);
    EXPECT_TRUE(browser->Launched());
}

TEST_F(PlaylistBrowserTest, IgnoresUnusedMenuNumbersAndTheWindowsOwnOk) {
    auto browser = OpenWithSelected(u"b.asx");
    browser->OnCommand(ID_BROWSER_MENU_FIRST + 50);
    // Called directly, as Qt does for a default OK. The result stays Rejected, so a choice has to
    // come through the commands or a row activation, even with a row selected.
    browser->accept();
    EXPECT_EQ(browser->result(), QDialog::Rejected);
    EXPECT_THAT(browser->ChosenPath(), IsEmpty());
    EXPECT_THAT(device.messages.shown, IsEmpty());
    EXPECT_THAT(device.modal.dialogsRun, IsEmpty());
    EXPECT_THAT(device.shell.opened, IsEmpty());
}

TEST_F(PlaylistBrowserTest, DeleteAsksAndRemovesTheFileAndItsRow) {
    auto browser = Open();
    browser->OnCommand(ID_DELETE_PLAYLIST);  // no row: nothing at all
    EXPECT_THAT(device.messages.shown, IsEmpty());

    browser->List().SelectRow(RowNamed(browser->List(), u"b.asx"));
    // Answering No must leave both file and row. The selection survives too, which is why the
    // second delete below needs no new SelectRow.
    device.messages.answers = {IDNO};
    browser->OnCommand(ID_DELETE_PLAYLIST);
    ASSERT_EQ(device.messages.shown.size(), 1u);
    EXPECT_EQ(device.messages.shown[0].text,
              u"Are you sure you want to delete the selected playlist?");
    EXPECT_EQ(device.messages.shown[0].kind, MessageKind::Question);
    EXPECT_TRUE(Exists(u"\\My Documents\\b.asx"));
    EXPECT_EQ(browser->List().RowCount(), 3);

    // Into the desktop's trash, with the note of where it was.
    device.messages.answers = {IDYES};
    browser->OnCommand(ID_PLAYLIST_MENU_DELETE);
    EXPECT_FALSE(Exists(u"\\My Documents\\b.asx"));
    EXPECT_TRUE(std::filesystem::exists(device.desktop / "data" / "Trash" / "files" / "b.asx"));
    EXPECT_TRUE(
        std::filesystem::exists(device.desktop / "data" / "Trash" / "info" / "b.asx.trashinfo"));
    EXPECT_THAT(Column(browser->List(), 0), ElementsAre(u"a.pls", u"Party.M3U"));
}

TEST_F(PlaylistBrowserTest, DeleteThatFailsKeepsTheRowSilently) {
    auto browser = OpenWithSelected(u"a.pls");
    // The file disappears after the list was filled, so the row now names nothing and the delete
    // has to fail.
    std::filesystem::remove(device.Host(u"\\Music\\a.pls"));
    browser->OnCommand(ID_DELETE_PLAYLIST);
    EXPECT_EQ(device.messages.shown.size(), 1u);  // the question only
    EXPECT_EQ(browser->List().RowCount(), 3);
}

TEST_F(PlaylistBrowserTest, RenameOffersTheNameWithoutItsTypeAndFocusesTheNewName) {
    auto browser = OpenWithSelected(u"Party.M3U");
    // These checks run inside OnCommand, while the rename dialog is up. The whole name is selected
    // so that typing replaces it.
    device.modal.dialogScripts.push_back([](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), "dialog157");
        EXPECT_EQ(dialog.windowTitle(), "Rename Playlist");
        auto& original = Child<QLineEdit>(dialog, "edit1025");
        auto& typed = Child<QLineEdit>(dialog, "edit1027");
        EXPECT_EQ(original.text(), "Party");
        EXPECT_TRUE(original.isReadOnly());
        EXPECT_EQ(typed.text(), "Party");
        EXPECT_EQ(typed.selectedText(), "Party");
        EXPECT_EQ(dialog.focusWidget(), &typed);
        return int(QDialog::Rejected);
    });
    browser->OnCommand(ID_RENAME_PLAYLIST);
    // Shows that the dialog was run; otherwise the checks in its script could be skipped
    // unnoticed.
    EXPECT_EQ(device.modal.dialogsRun.size(), 1u);
    EXPECT_THAT(device.messages.shown, IsEmpty());
    EXPECT_TRUE(Exists(u"\\My Documents\\Party.M3U"));
}

TEST_F(PlaylistBrowserTest, RenameKeepsTheTypeAndTheFolder) {
    struct Case {
        const char16_t* typed;
        const char16_t* expectedRow;  // the row's name afterwards
        const char16_t* message;      // nullptr: none
    } cases[] = {
        {u"  Dance\t", u"Dance.M3U", nullptr},
        {u"PARTY", u"Party.M3U", nullptr},  // a change of case only is not performed
        {u"   ", u"Party.M3U", u"No filename given!"},
        {u"..\\Dance", u"Party.M3U", u"File cannot be renamed!"},
        {u"Sub\\Dance", u"Party.M3U", u"File cannot be renamed!"},
        {u"Sub/Dance", u"Party.M3U", u"File cannot be renamed!"},
        {u"C:Dance", u"Party.M3U", u"File cannot be renamed!"},
        {u"taken", u"Party.M3U", u"File cannot be renamed!"},  // Taken.M3U exists
    };
    // With Sub present, a rename to Sub\Dance could succeed as a move, so the refusal has to come
    // from the rename's own rule and not from a missing folder.
    device.MakeFolder(u"\\My Documents\\Sub");
    device.Write(u"\\My Documents\\Taken.M3U", "taken");
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.typed));
        device.messages.shown.clear();
        // Undoes the first case, which leaves Dance.M3U in place of Party.M3U. Removing a file
        // that is absent is no error, so the other cases pass through here unharmed.
        std::filesystem::remove(device.Host(u"\\My Documents\\Dance.M3U"));
        device.Write(u"\\My Documents\\Party.M3U", "party");
        auto browser = OpenWithSelected(u"Party.M3U");
        // Kept by number because a successful rename changes the text that RowNamed would look
        // for.
        int row = browser->List().SelectedRow();
        device.modal.dialogScripts.push_back(TypeAndPress("edit1027", c.typed));
        browser->OnCommand(ID_RENAME_PLAYLIST);

        EXPECT_EQ(browser->List().Text(row, 0), c.expectedRow);
        EXPECT_EQ(device.Read(u"\\My Documents\\" + std::u16string(c.expectedRow)), "party");
        if (c.message) {
            EXPECT_THAT(device.messages.Texts(), ElementsAre(c.message));
        } else {
            EXPECT_THAT(device.messages.shown, IsEmpty());
        }
        // Where the names with a separator would have landed: ..\Dance leads from \My Documents to
        // the root.
        EXPECT_FALSE(Exists(u"\\My Documents\\Sub\\Dance.M3U"));
        EXPECT_FALSE(Exists(u"\\Dance.M3U"));
        EXPECT_EQ(device.Read(u"\\My Documents\\Taken.M3U"), "taken");
    }
}

// The type is split off as long as the format table has it, whatever its length.
TEST_F(PlaylistBrowserTest, RenameSplitsTheTypeByTheFormatTable) {
    // Cutting a fixed four characters would turn list8.m3u8 into "list8." and splitting at the
    // first dot would turn a.b.pls into "a". The last case has a type's name as its base name,
    // which must not be taken for the type.
    struct Case {
        const char16_t* name;
        const char* offered;
        const char16_t* renamed;
    } cases[] = {
        {u"list8.m3u8", "list8", u"Workout.m3u8"},
        {u"Mix.WAX", "Mix", u"Workout.WAX"},
        {u"a.b.pls", "a.b", u"Workout.pls"},
        {u"m3u8.asx", "m3u8", u"Workout.asx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.name));
        device.Write(u"\\Lists\\" + std::u16string(c.name));
        auto browser = OpenWithSelected(c.name);
        QString offered;
        device.modal.dialogScripts.push_back([&offered](QDialog& dialog) {
            offered = Child<QLineEdit>(dialog, "edit1025").text();
            // Builds the usual script and runs it at once, after the offered name has been read.
            return TypeAndPress("edit1027", u"Workout")(dialog);
        });
        browser->OnCommand(ID_RENAME_PLAYLIST);
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(browser->List().Text(browser->List().SelectedRow(), 0), c.renamed);
        EXPECT_TRUE(Exists(u"\\Lists\\" + std::u16string(c.renamed)));
        std::filesystem::remove(device.Host(u"\\Lists\\" + std::u16string(c.renamed)));
    }
}

TEST_F(PlaylistBrowserTest, RenameLeavesTheRowWhereItStands) {
    // zz.pls would sort last, yet it is expected in the first row: a rename changes the row's text
    // without sorting again.
    auto browser = OpenWithSelected(u"a.pls");
    device.modal.dialogScripts.push_back(TypeAndPress("edit1027", u"zz"));
    browser->OnCommand(ID_PLAYLIST_MENU_RENAME);
    EXPECT_THAT(Column(browser->List(), 0), ElementsAre(u"zz.pls", u"b.asx", u"Party.M3U"));
    EXPECT_TRUE(Exists(u"\\Music\\zz.pls"));
}

TEST_F(PlaylistBrowserTest, LaunchHandsThePlaylistToTheShell) {
    auto browser = Open();
    browser->OnCommand(ID_LAUNCH_PLAYLIST);  // no row: nothing
    EXPECT_THAT(device.shell.opened, IsEmpty());

    browser->List().SelectRow(RowNamed(browser->List(), u"a.pls"));
    // A refused launch leaves the dialog open with its row selected, so the same browser can try
    // again below.
    device.shell.accept = false;
    browser->OnCommand(ID_LAUNCH_PLAYLIST);
    ASSERT_EQ(device.shell.opened.size(), 1u);
    EXPECT_EQ(device.shell.opened[0].path, u"\\Music\\a.pls");
    EXPECT_EQ(device.shell.opened[0].verb, u"Open");
    EXPECT_FALSE(browser->Launched());
    EXPECT_EQ(browser->result(), QDialog::Rejected);
    EXPECT_EQ(device.messages.Texts(),
              std::vector<std::u16string>{u"No program could open this file."});

    device.shell.accept = true;
    browser->OnCommand(ID_LAUNCH_PLAYLIST);
    EXPECT_TRUE(browser->Launched());
    EXPECT_EQ(browser->result(), QDialog::Accepted);
    // An accepted run with no chosen path means launched; the caller must look at Launched to tell
    // it from an edit.
    EXPECT_THAT(browser->ChosenPath(), IsEmpty());
}

TEST_F(PlaylistBrowserTest, CloseSoftKeyEndsTheRunWithoutAChoice) {
    auto browser = OpenWithSelected(u"a.pls");
    browser->Bar().ButtonFor(IDCANCEL)->click();
    EXPECT_EQ(browser->result(), QDialog::Rejected);
    EXPECT_THAT(browser->ChosenPath(), IsEmpty());
}

class RunPlaylistBrowserTest : public PlaylistBrowserTest {
  protected:
    RunPlaylistBrowserTest() : editor(*device.services, device.state, companions) {
        editor.StartUp();
    }

    // Declared before the editor, which receives it in its constructor: members are built in this
    // order and destroyed in reverse. The device comes from the base class and so outlives both.
    EditorCompanions companions;
    EditorDialog editor;
};

TEST_F(RunPlaylistBrowserTest, ReportsEachOutcome) {
    struct Case {
        int command;
        bool accepted;
        const char16_t* chosenPath;
        bool launched;
    } cases[] = {
        {IDCANCEL, false, u"", false},
        {ID_EDIT_PLAYLIST, true, u"\\Music\\a.pls", false},
        {ID_LAUNCH_PLAYLIST, true, u"", true},
    };
    for (const auto& c : cases) {
        // Capturing by reference works because the script runs within RunPlaylistBrowser below,
        // while c is still alive. The browser must open with the editor's geometry.
        device.modal.dialogScripts.push_back([&](QDialog& dialog) {
            EXPECT_EQ(dialog.geometry(), editor.geometry());
            auto& browser = static_cast<PlaylistBrowserDialog&>(dialog);
            browser.List().SelectRow(RowNamed(browser.List(), u"a.pls"));
            browser.OnCommand(c.command);
            return dialog.result();
        });
        PlaylistBrowserOutcome outcome = RunPlaylistBrowser(editor);
        EXPECT_EQ(outcome.accepted, c.accepted) << c.command;
        EXPECT_EQ(outcome.chosenPath, c.chosenPath) << c.command;
        EXPECT_EQ(outcome.launched, c.launched) << c.command;
    }
    // One browser per case and no further dialog, which also bears out the unchecked cast in the
    // script.
    EXPECT_THAT(device.modal.dialogsRun, ElementsAre("dialog143", "dialog143", "dialog143"));
}

}  // namespace
