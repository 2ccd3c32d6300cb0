/*
 * Covers the HTC playlists from their folder on the device up to the editor commands that open and
 * save them. The first fixture gives a test device with helpers for playlist files, and its tests
 * drive the browser and save windows directly. The second adds a started editor and runs the
 * commands, whose windows, menus and questions are answered from scripts queued on the device
 * beforehand. A script has to be queued before the command that opens its window; without one the
 * window counts as cancelled.
 */
#include <gmock/gmock.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QStyle>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include "core/audio_manager_list.h"
#include "editor/editor_dialog.h"
#include "headless/audio_manager_playlists.h"
#include "library/audio_manager_browser_dialog.h"
#include "library/audio_manager_save_dialog.h"
#include "library/browser_lists.h"
#include "library/library_commands.h"
#include "platform/ui/menu_bar.h"
#include "resources/resource_ids.h"
#include "tests/library/library_test_support.h"
#include "tests/support/fakes.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The usual folder, preferred whenever it exists; the next one is used when this one is missing.
const std::u16string Folder = u"\\Application Data\\HTC\\AudioManager\\playlists\\";
const std::u16string FallbackFolder = u"\\Application Data\\HTC\\AudioManager_Eng\\playlists\\";

class AudioManagerTest : public testing::Test {
  protected:
    // Writes the list in the playlist format itself, so the code under test reads a real file. The
    // default single entry is for tests that care only about the name.
    void WritePlaylist(std::u16string_view folder, std::u16string_view name,
                       const std::vector<PlaylistEntry>& entries = {u"\\a.mp3"}) {
        device.Write(std::u16string(folder) + std::u16string(name), AudioManagerListBytes(entries));
    }

    // Reads from the usual folder only, through the parser, so a test compares entries and not
    // bytes.
    std::vector<PlaylistEntry> ReadPlaylist(std::u16string_view name) {
        return ParseAudioManagerList(device.Read(Folder + std::u16string(name)));
    }

    bool Exists(std::u16string_view path) { return std::filesystem::exists(device.Host(path)); }

    TestDevice device;
};

TEST_F(AudioManagerTest, PlaylistsAreFilesWithoutADotInTheWindowsFolder) {
    device.MakeFolder(FallbackFolder);
    EXPECT_EQ(AudioManagerWindowFolder(*device.files), FallbackFolder);
    // Writing the file creates the usual folder, which then wins over the fallback checked just
    // before.
    WritePlaylist(Folder, u"Rock");
    WritePlaylist(Folder, u"Rock.m3u");
    WritePlaylist(Folder, u".hidden");
    // A folder without a dot in its name, which must not be taken for a playlist.
    device.MakeFolder(Folder + u"Old");
    EXPECT_EQ(AudioManagerWindowFolder(*device.files), Folder);
    EXPECT_THAT(AudioManagerPlaylistNames(*device.files, Folder), ElementsAre(u"Rock"));
    EXPECT_THAT(AudioManagerPlaylistNames(*device.files, FallbackFolder), IsEmpty());
    EXPECT_THAT(AudioManagerPlaylistNames(*device.files, u"\\Missing\\"), IsEmpty());
}

TEST_F(AudioManagerTest, BrowserListsTheFallbackFolderWhenTheUsualOneIsMissing) {
    for (std::u16string_view name : {u"Zed", u"Jog", u"run 10", u"Run 9"}) {
        WritePlaylist(FallbackFolder, name);
    }
    AudioManagerBrowserDialog browser(*device.services);
    EXPECT_EQ(browser.objectName(), "dialog194");
    EXPECT_EQ(browser.windowTitle(), "HTC Playlist");
    EXPECT_EQ(browser.Folder(), FallbackFolder);
    EXPECT_EQ(browser.List().objectName(), "list1017");
    EXPECT_TRUE(browser.List().isHeaderHidden());
    EXPECT_EQ(browser.List().columnCount(), 1);
    // Sorted without regard to case and with numbers by value: "Run 9" stands before "run 10".
    EXPECT_THAT(Column(browser.List(), 0), ElementsAre(u"Jog", u"Run 9", u"run 10", u"Zed"));
    ASSERT_NE(browser.Bar().ButtonFor(IDCANCEL), nullptr);
    EXPECT_EQ(browser.Bar().ButtonFor(IDCANCEL)->text(), "Close");
}

TEST_F(AudioManagerTest, BrowserColumnFillsTheListButForAScrollBarAfterARotation) {
    QWidget editor;
    editor.setGeometry(20, 30, 480, 640);
    AudioManagerBrowserDialog browser(*device.services, &editor);
    EXPECT_EQ(browser.geometry(), editor.geometry());
    auto& list = browser.List();
    // The width is taken from the style, as it differs between styles and platforms.
    const int scrollBar = list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
    EXPECT_EQ(list.columnWidth(0), list.contentsRect().width() - scrollBar);
    // Rules out a column that matches the formula only because the list is tiny.
    EXPECT_GT(list.columnWidth(0), 400);
    browser.show();
    const int before = list.columnWidth(0);

    // The window grows by 40 pixels, yet the column must keep its width: a resize counts as a
    // rotation only when both screen dimensions change.
    device.screen.metrics = {480, 800, 192};  // one dimension only: no new layout
    browser.resize(browser.width() + 40, browser.height());
    // Lets pending events run, so a column that was going to change has done so before the check.
    QCoreApplication::processEvents();
    EXPECT_EQ(list.columnWidth(0), before);

    // Now width and height both differ from the last layout, so the column is fitted again to the
    // wider list.
    device.screen.metrics = {640, 480, 192};
    browser.resize(browser.width() + 40, browser.height());
    QCoreApplication::processEvents();
    EXPECT_EQ(list.columnWidth(0), list.contentsRect().width() - scrollBar);
    EXPECT_NE(list.columnWidth(0), before);
}

TEST_F(AudioManagerTest, BrowserEditDeleteAndRenameActOnTheSelectedRow) {
    WritePlaylist(Folder, u"Gym");
    WritePlaylist(Folder, u"Run");
    AudioManagerBrowserDialog browser(*device.services);
    // With no row selected, the three commands together leave one message and open no window.
    for (int command : {ID_EDIT_PLAYLIST, ID_DELETE_PLAYLIST, ID_RENAME_PLAYLIST}) {
        browser.OnCommand(command);
    }
    EXPECT_THAT(device.messages.Texts(), ElementsAre(u"No Playlist Selected"));
    EXPECT_THAT(device.modal.dialogsRun, IsEmpty());
    browser.List().OpenContextMenu(QPoint(1, 1));
    EXPECT_THAT(device.modal.menusShown, IsEmpty());

    browser.List().SelectRow(RowNamed(browser.List(), u"Gym"));
    // The scripted menu picks Delete and the question is answered No, so the file has to survive.
    device.modal.menuAnswers = {ID_AUDIO_MANAGER_MENU_DELETE};
    device.messages.answers = {IDNO};
    browser.List().OpenContextMenu(QPoint(1, 1));
    EXPECT_THAT(device.modal.menusShown.at(0), ElementsAre("Edit", "Rename", "Delete"));
    EXPECT_TRUE(Exists(Folder + u"Gym"));
    browser.OnCommand(ID_LAUNCH_PLAYLIST);  // there is no launch here
    EXPECT_THAT(device.shell.opened, IsEmpty());

    // The same command with Yes removes the file and its row, without the browser being reopened.
    device.messages.answers = {IDYES};
    browser.OnCommand(ID_AUDIO_MANAGER_MENU_DELETE);
    EXPECT_FALSE(Exists(Folder + u"Gym"));
    EXPECT_THAT(Column(browser.List(), 0), ElementsAre(u"Run"));

    browser.List().SelectRow(0);
    // Edit opens nothing itself: it accepts the window and leaves the name for the caller to read.
    browser.OnCommand(ID_AUDIO_MANAGER_MENU_EDIT);
    EXPECT_EQ(browser.result(), QDialog::Accepted);
    EXPECT_EQ(browser.ChosenName(), u"Run");
}

TEST_F(AudioManagerTest, BrowserRenameAppendsNoTypeAndKeepsTheFolder) {
    // A null message means that the rename ends without one. "ROCK" for "Rock" changes only letter
    // case and leaves the name as it was, also silently.
    struct Case {
        const char16_t* typed;
        const char16_t* expectedRow;
        const char16_t* message;
    } cases[] = {
        {u" Mix.old ", u"Mix.old", nullptr},  // dotted names drop out at the next opening
        {u"ROCK", u"Rock", nullptr},
        {u"", u"Rock", u"No filename given!"},
        {u"..\\Rock2", u"Rock", u"File cannot be renamed!"},
        {u"Old/Rock2", u"Rock", u"File cannot be renamed!"},
        {u"Rock:2", u"Rock", u"File cannot be renamed!"},
    };
    // The folder exists so that Old/Rock2 would be a possible target if a separator in the name
    // were let through.
    device.MakeFolder(Folder + u"Old");
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.typed));
        device.messages.shown.clear();
        // Undoes the first case, which renames Rock to Mix.old; with both files in place the later
        // cases would not start alike.
        std::filesystem::remove(device.Host(Folder + u"Mix.old"));
        WritePlaylist(Folder, u"Rock");
        AudioManagerBrowserDialog browser(*device.services);
        browser.List().SelectRow(0);
        // Runs when the rename window opens: edit1025 shows the old name and edit1027 takes the
        // new one.
        device.modal.dialogScripts.push_back([&](QDialog& dialog) {
            EXPECT_EQ(Child<QLineEdit>(dialog, "edit1025").text(), "Rock");
            return TypeAndPress("edit1027", c.typed)(dialog);
        });
        browser.OnCommand(ID_RENAME_PLAYLIST);
        EXPECT_EQ(browser.List().Text(0, 0), c.expectedRow);
        // The row and the file are checked separately, so a list that changed without its file
        // would fail.
        EXPECT_TRUE(Exists(Folder + c.expectedRow));
        EXPECT_FALSE(Exists(Folder + u"Old\\Rock2"));
        if (c.message) {
            EXPECT_THAT(device.messages.Texts(), ElementsAre(c.message));
        } else {
            EXPECT_THAT(device.messages.shown, IsEmpty());
        }
    }
    AudioManagerBrowserDialog reopened(*device.services);
    EXPECT_THAT(Column(reopened.List(), 0), ElementsAre(u"Rock"));
}

TEST_F(AudioManagerTest, SaveWindowOffersTheSortedPlaylistsAndPreselectsTheSuggestion) {
    for (const char16_t* name : {u"Running", u"Gym", u"rock", u"Rock.m3u"}) {
        WritePlaylist(Folder, name);
    }
    // A suggestion selects a playlist that begins with it, in any letter case: "run" picks
    // Running. Only one without a match, such as "Walk", goes into the text box, with the prompt
    // left selected.
    struct Case {
        const char16_t* suggestion;
        const char* selected;
        const char* typed;
    } cases[] = {
        {u"", "<Enter new filename>", ""},
        {u"Gym", "Gym", ""},
        {u"run", "Running", ""},
        {u"ROCK", "rock", ""},
        {u"Walk", "<Enter new filename>", "Walk"},
    };
    for (const auto& c : cases) {
        AudioManagerSaveDialog dialog(*device.services, c.suggestion);
        EXPECT_EQ(dialog.objectName(), "dialog193");
        EXPECT_EQ(dialog.windowTitle(), "HTC Playlist");
        auto& names = Child<QComboBox>(dialog, "combo1028");
        // The prompt and three playlists; Rock.m3u has a dot and isn't offered.
        ASSERT_EQ(names.count(), 4);
        EXPECT_EQ(names.itemText(0), "<Enter new filename>");
        EXPECT_EQ(names.itemText(1), "Gym");
        EXPECT_EQ(names.itemText(2), "rock");
        EXPECT_EQ(names.itemText(3), "Running");
        EXPECT_TRUE(names.isEnabled());
        EXPECT_EQ(names.currentText(), c.selected) << Narrow(c.suggestion);
        EXPECT_EQ(Child<QLineEdit>(dialog, "edit1027").text(), c.typed) << Narrow(c.suggestion);
    }
}

TEST_F(AudioManagerTest, SaveWindowChecksTheNameItSaves) {
    WritePlaylist(Folder, u"Gym");
    AudioManagerSaveDialog dialog(*device.services, u"Walk");
    auto& names = Child<QComboBox>(dialog, "combo1028");
    auto& typed = Child<QLineEdit>(dialog, "edit1027");

    // The refused names come before the accepted one, because the result stays Accepted once the
    // window has been accepted.
    struct Case {
        const char16_t* typed;
        const char16_t* message;
    } refused[] = {
        {u"   ", u"Please fill in the filename"},
        {u"My.List", u"Dot symbol is not allowed in the filename"},
    };
    for (const auto& c : refused) {
        device.messages.shown.clear();
        typed.setText(ToQString(c.typed));
        dialog.accept();
        // Rejected is also the result a new dialog starts with, so this shows that accept() was
        // held back.
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_THAT(device.messages.Texts(), ElementsAre(c.message));
    }

    device.messages.shown.clear();
    typed.setText(QStringLiteral("  Walk  "));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The blanks around the typed name are gone from the name to save.
    EXPECT_EQ(dialog.SaveName(), u"Walk");

    names.setCurrentIndex(1);
    // Qt sends activated only for a choice by the user, not for setCurrentIndex, so the test sends
    // it itself.
    emit names.activated(1);  // the user's choice empties the typed name
    EXPECT_THAT(typed.text().toStdString(), IsEmpty());
    // The dot would be refused if this text were looked at; with a playlist selected, the
    // selection gives the name.
    typed.setText(QStringLiteral("Ignored.Name"));
    dialog.accept();
    EXPECT_EQ(dialog.SaveName(), u"Gym");
    EXPECT_THAT(device.messages.shown, IsEmpty());
}

TEST_F(AudioManagerTest, SaveWindowWithoutPlaylistsTakesOnlyATypedName) {
    AudioManagerSaveDialog dialog(*device.services, u"Run");
    auto& names = Child<QComboBox>(dialog, "combo1028");
    // Without playlists even the prompt is missing, so the typed name is the only source.
    EXPECT_EQ(names.count(), 0);
    EXPECT_FALSE(names.isEnabled());
    EXPECT_EQ(Child<QLineEdit>(dialog, "edit1027").text(), "Run");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.SaveName(), u"Run");
}

class AudioManagerCommandsTest : public AudioManagerTest {
  protected:
    // The base class has already built the device when the editor is constructed with its services
    // and state.
    AudioManagerCommandsTest() : editor(*device.services, device.state, companions) {
        device.MakeFolder(Folder);
        editor.StartUp();
    }

    void SetRows(const std::vector<std::u16string>& entries) {
        editor.ReplaceEntries({entries.begin(), entries.end()});
    }

    // Reads the locations back from the editor in row order, so the tests see what the user would.
    std::vector<std::u16string> Rows() {
        std::vector<std::u16string> rows;
        for (int row = 0; row < editor.RowCount(); ++row) {
            rows.push_back(editor.RowLocation(row));
        }
        return rows;
    }

    /// A browser run that chooses the named playlist.
    std::function<int(QDialog&)> Choose(std::u16string name) {
        // Captures the name by value, because the script runs later, when the browser opens.
        return [this, name](QDialog& dialog) {
            // The cast isn't checked, so queue this only where the next window is the browser.
            auto& browser = static_cast<AudioManagerBrowserDialog&>(dialog);
            browser.List().SelectRow(RowNamed(browser.List(), name));
            // Edit accepts the browser, and its result is handed back as the answer of the
            // window's run.
            browser.OnCommand(ID_EDIT_PLAYLIST);
            return dialog.result();
        };
    }

    // Members are built in the order they are declared, so companions has to stand before the
    // editor that is given it.
    EditorCompanions companions;
    EditorDialog editor;
};

TEST_F(AudioManagerCommandsTest, OpeningAPlaylistAsksToSaveFirstThenReplacesTheRows) {
    // Three entries go into the file, but "bad" is dropped on opening, so two rows are expected.
    WritePlaylist(Folder, u"Gym", {u"\\Music\\one.mp3", u"http://radio.example/x", u"bad"});
    device.state.playlist.path = u"\\My Documents\\Old.asx";
    SetRows({u"\\Music\\unsaved.mp3"});
    editor.SetModified(true);
    device.messages.answers = {IDNO};
    // The checks sit inside the script because only there can the order of question and browser be
    // seen.
    device.modal.dialogScripts.push_back([this](QDialog& dialog) {
        // The question came before the browser.
        EXPECT_THAT(device.messages.Texts(), ElementsAre(u"Do you wish to save the playlist?"));
        return Choose(u"Gym")(dialog);
    });
    SearchAudioManagerPlaylists(editor);
    EXPECT_THAT(device.modal.dialogsRun, ElementsAre("dialog194"));
    EXPECT_THAT(Rows(), ElementsAre(u"\\Music\\one.mp3", u"http://radio.example/x"));
    EXPECT_EQ(device.state.playlist.title, u"Gym");
    // Opening changes the title but leaves the path of the playlist that was open before.
    EXPECT_EQ(device.state.playlist.path, u"\\My Documents\\Old.asx");
    EXPECT_TRUE(editor.Modified());  // No discards nothing by itself; the load keeps the flag
}

TEST_F(AudioManagerCommandsTest, ASaveThatDidNotHappenOrCancelStopsTheOpening) {
    WritePlaylist(Folder, u"Gym", {u"\\Music\\one.mp3"});
    SetRows({u"\\Music\\unsaved.mp3"});
    editor.SetModified(true);
    // Yes goes to the Save As chooser, which is cancelled; then Cancel itself.
    for (int answer : {IDYES, IDCANCEL}) {
        device.messages.answers = {answer};
        // Assigned, not appended: the browser must not open, so the script stays unused and would
        // otherwise pile up for the second answer.
        device.modal.dialogScripts = {Choose(u"Gym")};
        SearchAudioManagerPlaylists(editor);
        EXPECT_THAT(device.modal.dialogsRun, IsEmpty());
        EXPECT_THAT(Rows(), ElementsAre(u"\\Music\\unsaved.mp3"));
        EXPECT_TRUE(editor.Modified());
    }
}

TEST_F(AudioManagerCommandsTest, ClosingTheBrowserOrAnUnreadableFileKeepsTheEntries) {
    SetRows({u"\\Music\\kept.mp3"});
    device.state.playlist.title = u"Before";
    SearchAudioManagerPlaylists(editor);  // no script: the browser is closed
    EXPECT_THAT(Rows(), ElementsAre(u"\\Music\\kept.mp3"));
    EXPECT_EQ(device.state.playlist.title, u"Before");

    // Gone by the time it is chosen, or a FIFO in its place, which must not hold the opening.
    for (bool fifo : {false, true}) {
        WritePlaylist(Folder, u"Gone");
        // The file must still be there when the browser lists it, so it is swapped only now, just
        // before the row is chosen.
        device.modal.dialogScripts.push_back([this, fifo](QDialog& dialog) {
            std::filesystem::path host = device.Host(Folder + u"Gone");
            std::filesystem::remove(host);
            if (fifo) {
                // Opening a FIFO for reading normally waits for a writer, and here there is none.
                EXPECT_EQ(mkfifo(host.c_str(), 0600), 0);
            }
            return Choose(u"Gone")(dialog);
        });
        // If the opening hangs, SIGALRM ends the process after 10 seconds instead of blocking the
        // run; alarm(0) calls it off.
        alarm(10);
        SearchAudioManagerPlaylists(editor);
        alarm(0);
        // The title takes the chosen name even though nothing could be read and the rows stay.
        EXPECT_EQ(device.state.playlist.title, u"Gone");
        EXPECT_THAT(Rows(), ElementsAre(u"\\Music\\kept.mp3"));
        // Clears the FIFO after the second pass. After the first there is nothing left, and remove
        // then just returns false.
        std::filesystem::remove(device.Host(Folder + u"Gone"));
    }
}

TEST_F(AudioManagerCommandsTest, SavingWritesTheRowsAndClearsTitleAndModified) {
    WritePlaylist(Folder, u"Gym", {u"\\old.mp3"});
    SetRows({u"\\Music\\b.mp3", u"\\Music\\a.mp3"});
    editor.SetModified(true);
    // The title is the suggestion: "gym" selects the existing Gym, so the save replaces that file.
    device.state.playlist.title = u"gym";
    device.modal.dialogScripts.push_back([](QDialog& dialog) {
        EXPECT_EQ(Child<QComboBox>(dialog, "combo1028").currentText(), "Gym");
        Child<QAbstractButton>(dialog, "button1").click();
        return dialog.result();
    });
    SaveAudioManagerPlaylist(editor);
    // Row order is kept: b.mp3 stays before a.mp3, and the old entry is gone.
    EXPECT_THAT(ReadPlaylist(u"Gym"), ElementsAre(u"\\Music\\b.mp3", u"\\Music\\a.mp3"));
    EXPECT_THAT(device.state.playlist.title, IsEmpty());
    EXPECT_FALSE(editor.Modified());
    EXPECT_THAT(device.messages.shown, IsEmpty());
}

TEST_F(AudioManagerCommandsTest, SavingAnEmptyListOrCancellingChangesNothing) {
    editor.SetModified(true);
    // With no rows, the save window isn't even opened.
    SaveAudioManagerPlaylist(editor);
    EXPECT_THAT(device.modal.dialogsRun, IsEmpty());

    SetRows({u"\\Music\\a.mp3"});
    device.state.playlist.title = u"Keep";
    SaveAudioManagerPlaylist(editor);  // cancelled
    EXPECT_THAT(device.modal.dialogsRun, ElementsAre("dialog193"));
    EXPECT_EQ(device.state.playlist.title, u"Keep");
    EXPECT_TRUE(editor.Modified());
}

TEST_F(AudioManagerCommandsTest, AFailedSaveIsReportedAndKeepsTitleAndModified) {
    // In this setting a folder is given without its closing backslash, so substr cuts the last
    // character off Folder. Only the first case has a bad folder; the others fail on the name or
    // on the file.
    struct Case {
        const char* why;
        std::u16string folder;
        const char16_t* typed;
    } cases[] = {
        {"missing folder", u"\\No Such Folder", u"Mix"},
        {"name naming a subfolder", Folder.substr(0, Folder.size() - 1), u"Sub\\Mix"},
        {"name with a colon", Folder.substr(0, Folder.size() - 1), u"Mix:2"},
        {"write-protected playlist", Folder.substr(0, Folder.size() - 1), u"Locked"},
    };
    // With Sub in place, "Sub\Mix" would name a possible file, so its absence shows that the name
    // was refused.
    device.MakeFolder(Folder + u"Sub");
    WritePlaylist(Folder, u"Locked", {u"\\kept.mp3"});
    // Leaves read permission only, so the existing playlist can't be opened for writing.
    std::filesystem::permissions(device.Host(Folder + u"Locked"),
                                 std::filesystem::perms::owner_read |
                                     std::filesystem::perms::group_read |
                                     std::filesystem::perms::others_read);
    SetRows({u"\\Music\\a.mp3"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        device.messages.shown.clear();
        device.state.audioManagerFolder = c.folder;
        // Title and flag are set again for each case, so one that cleared them can't affect the
        // next.
        device.state.playlist.title = u"Title";
        editor.SetModified(true);
        device.modal.dialogScripts.push_back(TypeAndPress("edit1027", c.typed));
        SaveAudioManagerPlaylist(editor);
        EXPECT_THAT(device.messages.Texts(), ElementsAre(u"The playlist could not be saved."));
        EXPECT_EQ(device.state.playlist.title, u"Title");
        EXPECT_TRUE(editor.Modified());
        EXPECT_FALSE(Exists(Folder + u"Sub\\Mix"));
    }
    // The failed save must not have emptied or replaced the protected file.
    EXPECT_THAT(ReadPlaylist(u"Locked"), ElementsAre(u"\\kept.mp3"));
}

}  // namespace
