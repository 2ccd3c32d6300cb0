// Adding, removing, moving and sorting rows, from the menus, the toolbar and the tap-and-hold
// menu, and playing a row with a double tap.

#include "core/text.h"
#include "tests/editor/editor_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Start() runs under ASSERT_TRUE because a fatal failure in SetUp makes the test framework skip
// the test body. The tests can therefore use editor without checking it first.
class EntryEditingTest : public EditorTest {
  protected:
    void SetUp() override { ASSERT_TRUE(Start()); }
};

TEST_F(EntryEditingTest, AddFileAddsTheChosenFileUnlessItIsThereAlready) {
    // Both menu ids must behave alike, so rows, modified flag and recorded messages are reset for
    // each round. The chooser's requests are not reset, which is why the title is read from back()
    // and not from a fixed index.
    for (int command : {ID_ADD_FILE, ID_LIST_ADD_FILE}) {
        editor->ReplaceEntries({});
        editor->SetModified(false);
        device.messages.shown.clear();
        // One answer for each of the four commands below. The first file is added; the second
        // differs from it only in case and is refused as a duplicate; the third has no extension
        // and is dropped without a message; the empty path is a cancelled chooser. One row and one
        // message are left.
        device.chooser.answers = {u"\\sd card\\song.mp3", u"\\SD Card\\Song.MP3",
                                  u"\\Music\\README", u""};
        for (int i = 0; i < 4; ++i) {
            editor->OnCommand(command);
        }
        EXPECT_THAT(Locations(), ElementsAre(u"\\sd card\\song.mp3")) << command;
        EXPECT_THAT(MessageTexts(), ElementsAre(u"Duplicate is not allowed.")) << command;
        EXPECT_EQ(device.messages.shown[0].kind, MessageKind::Plain);
        EXPECT_TRUE(editor->Modified());
        EXPECT_EQ(device.chooser.requests.back().title, u"Select Media File");
    }
}

TEST_F(EntryEditingTest, AddFileOfARejectedOrCancelledFileChangesNothing) {
    device.chooser.answers = {u"\\Music\\README", u""};
    editor->OnCommand(ID_ADD_FILE);
    editor->OnCommand(ID_ADD_FILE);
    EXPECT_EQ(editor->RowCount(), 0);
    EXPECT_FALSE(editor->Modified());
    EXPECT_THAT(MessageTexts(), IsEmpty());
}

TEST_F(EntryEditingTest, FirstAddFileStartsInTheLastRowsFolder) {
    // The two rows lie in different folders to show that the last one decides: \Storage
    // Card\Music\a.wma gives the folder with its closing backslash and the type wma. The type is
    // kept in the state even though the chooser is cancelled.
    AddRows(U({u"\\Music\\x.mp3", u"\\Storage Card\\Music\\a.wma"}));
    editor->OnCommand(ID_ADD_FILE);  // cancelled
    ASSERT_EQ(device.chooser.requests.size(), 1u);
    EXPECT_EQ(device.chooser.requests[0].initialFolder, u"\\Storage Card\\Music\\");
    EXPECT_EQ(device.state.chooser.mediaType, u"wma");

    // Only while no folder was chosen yet; a root-folder entry seeds the type alone.
    device.state.chooser.mediaFolder = u"\\";
    editor->ReplaceEntries({});
    AddRows(U({u"\\top.wmv"}));
    editor->OnCommand(ID_ADD_FILE);
    EXPECT_EQ(device.chooser.requests[1].initialFolder, u"\\");
    EXPECT_EQ(device.state.chooser.mediaType, u"wmv");
}

TEST_F(EntryEditingTest, AddUrlTrimsTheTextAndKeepsItsCase) {
    device.modal.dialogScripts = {TypeUrl(QStringLiteral("  HTTP://a.b/c  "))};
    editor->OnCommand(ID_ADD_URL);
    EXPECT_THAT(device.modal.dialogsRun, ElementsAre("dialog153"));
    EXPECT_THAT(Names(), ElementsAre(u"<Remote>"));
    EXPECT_THAT(Locations(), ElementsAre(u"HTTP://a.b/c"));
    EXPECT_TRUE(editor->Modified());

    device.modal.dialogScripts = {TypeUrl(QStringLiteral("http://A.B/c"))};
    editor->OnCommand(ID_LIST_ADD_URL);
    EXPECT_THAT(MessageTexts(), ElementsAre(u"Duplicate file is not allowed."));
    EXPECT_EQ(editor->RowCount(), 1);
}

// Every scheme that the list shows as a stream is taken, as the list shows it.
TEST_F(EntryEditingTest, AddUrlTakesEveryStreamTheListShows) {
    for (const char* url : {"https://a.b/c", "rtsp://a.b/c", "rtmp://live.example/app",
                            "MMSH://a.b/c", "icyx://radio.example:8000/"}) {
        // The script is replaced in each round, but the rows pile up, so the checks after the loop
        // cover all five addresses and their order together.
        device.modal.dialogScripts = {TypeUrl(QString::fromLatin1(url))};
        editor->OnCommand(ID_ADD_URL);
    }
    // Only the https address is named <Remote>; the other four are <Stream>. The check of the
    // scheme ignores case, since MMSH passes, and the location keeps the capitals as typed.
    EXPECT_THAT(Names(),
                ElementsAre(u"<Remote>", u"<Stream>", u"<Stream>", u"<Stream>", u"<Stream>"));
    EXPECT_THAT(Locations(),
                ElementsAre(u"https://a.b/c", u"rtsp://a.b/c", u"rtmp://live.example/app",
                            u"MMSH://a.b/c", u"icyx://radio.example:8000/"));
    EXPECT_THAT(MessageTexts(), IsEmpty());
}

TEST_F(EntryEditingTest, AddUrlRefusesWhatNoListShowsAndKeepsTheDialogOpen) {
    QString selected;
    device.modal.dialogScripts = {TypeUrl(QStringLiteral("rtsp://nodot"), &selected)};
    editor->OnCommand(ID_ADD_URL);
    EXPECT_THAT(MessageTexts(),
                ElementsAre(u"Invalid URL entered. The URL should start with http://, https://, "
                            u"mms://, rtsp://, rtmp:// or the scheme of another stream, or with "
                            u"file://"));
    EXPECT_EQ(selected, "rtsp://nodot");
    EXPECT_EQ(editor->RowCount(), 0);

    // The selection covers the trimmed length from the first character.
    device.modal.dialogScripts = {TypeUrl(QStringLiteral("  ftp://x "), &selected)};
    editor->OnCommand(ID_ADD_URL);
    EXPECT_EQ(selected, "  ftp:/");
}

TEST_F(EntryEditingTest, AddUrlThatTheRowRulesRejectIsDroppedSilently) {
    device.modal.dialogScripts = {TypeUrl(QStringLiteral("file://x.mp3")),
                                  TypeUrl(QStringLiteral("http://nodot"))};
    editor->OnCommand(ID_ADD_URL);
    editor->OnCommand(ID_ADD_URL);
    EXPECT_EQ(editor->RowCount(), 0);
    EXPECT_FALSE(editor->Modified());
    EXPECT_THAT(MessageTexts(), IsEmpty());

    editor->OnCommand(ID_ADD_URL);  // no script: the dialog is cancelled
    EXPECT_EQ(editor->RowCount(), 0);
}

TEST_F(EntryEditingTest, RemoveSelectsTheRowThatTookItsPlace) {
    AddRows(U({u"\\a.mp3", u"\\b.mp3", u"\\c.mp3"}));
    editor->SetModified(false);
    editor->OnCommand(ID_REMOVE);  // the last row was selected
    EXPECT_THAT(Locations(), ElementsAre(u"\\a.mp3", u"\\b.mp3"));
    // Nothing follows the removed last row, so the selection falls back to the new last row, index
    // 1.
    EXPECT_EQ(List().SelectedRow(), 1);
    EXPECT_TRUE(editor->Modified());

    List().SelectRow(0);
    editor->OnCommand(ID_LIST_REMOVE);
    EXPECT_THAT(Locations(), ElementsAre(u"\\b.mp3"));
    // b.mp3 moved up from index 1 to 0 and is now the selected row, so repeated Remove commands
    // keep working down the list.
    EXPECT_EQ(List().SelectedRow(), 0);

    editor->OnCommand(ID_REMOVE);
    EXPECT_EQ(editor->RowCount(), 0);
    EXPECT_EQ(List().SelectedRow(), -1);
    EXPECT_TRUE(editor->Modified());

    editor->SetModified(false);
    // The flag was cleared just before, so this shows that a Remove without a target is no change.
    editor->OnCommand(ID_REMOVE);  // nothing selected
    EXPECT_FALSE(editor->Modified());
}

TEST_F(EntryEditingTest, MoveCommandsCarryTheSelectedRow) {
    // selected is the row before the command; rows and selectedAfter are the order and selection
    // expected after it. modified is false only where Move Up or Move Down already stands at the
    // edge of the list.
    struct Case {
        int command;
        int selected;
        std::vector<std::u16string> rows;
        int selectedAfter;
        bool modified;
    };
    const Case cases[] = {
        {ID_MOVE_DOWN, 1, U({u"\\a.mp3", u"\\c.mp3", u"\\b.mp3"}), 2, true},
        {ID_LIST_MOVE_DOWN, 2, U({u"\\a.mp3", u"\\b.mp3", u"\\c.mp3"}), 2, false},
        {ID_MOVE_UP, 1, U({u"\\b.mp3", u"\\a.mp3", u"\\c.mp3"}), 0, true},
        {ID_LIST_MOVE_UP, 0, U({u"\\a.mp3", u"\\b.mp3", u"\\c.mp3"}), 0, false},
        {ID_LIST_MOVE_TOP, 2, U({u"\\c.mp3", u"\\a.mp3", u"\\b.mp3"}), 0, true},
        {ID_LIST_MOVE_BOTTOM, 0, U({u"\\b.mp3", u"\\c.mp3", u"\\a.mp3"}), 2, true},
        // Already in place: taken out and put back, still a change.
        {ID_LIST_MOVE_BOTTOM, 2, U({u"\\a.mp3", u"\\b.mp3", u"\\c.mp3"}), 2, true},
    };
    for (const auto& c : cases) {
        editor->ReplaceEntries({});
        AddRows(U({u"\\a.mp3", u"\\b.mp3", u"\\c.mp3"}));
        List().SelectRow(c.selected);
        // Cleared after the rows are built and selected, so that only the command under test can
        // set it.
        editor->SetModified(false);
        editor->OnCommand(c.command);
        const std::string label =
            std::to_string(c.command) + " on row " + std::to_string(c.selected);
        EXPECT_EQ(Locations(), c.rows) << label;
        // The name of a root file is its location without the leading backslash, hence substr(1).
        // This checks that the name column moved along with the location.
        EXPECT_EQ(Names()[static_cast<std::size_t>(c.selectedAfter)],
                  c.rows[static_cast<std::size_t>(c.selectedAfter)].substr(1))
            << label;
        EXPECT_EQ(List().SelectedRow(), c.selectedAfter) << label;
        EXPECT_EQ(editor->Modified(), c.modified) << label;
    }
}

TEST_F(EntryEditingTest, MoveCommandsWithoutASelectedRowDoNothing) {
    AddRows(U({u"\\a.mp3", u"\\b.mp3"}));
    // Clearing a Qt view's selection leaves its current index in place, so the commands must go by
    // the selection and not by the current row.
    List().clearSelection();
    editor->SetModified(false);
    for (int command : {ID_MOVE_UP, ID_MOVE_DOWN, ID_LIST_MOVE_TOP, ID_LIST_MOVE_BOTTOM}) {
        editor->OnCommand(command);
    }
    EXPECT_THAT(Locations(), ElementsAre(u"\\a.mp3", u"\\b.mp3"));
    EXPECT_FALSE(editor->Modified());
}

TEST_F(EntryEditingTest, SortOrdersByNameAndAlwaysSetsModified) {
    AddRows(U({u"\\x\\b.mp3", u"\\x\\B.mp3", u"\\y\\a.mp3", u"http://r.s/t", u"\\z\\10.mp3"}));
    editor->SetModified(false);
    editor->OnCommand(ID_SORT);
    // Folders play no part in the order. Digits come before "<", and "<" before letters; case is
    // ignored at first, which puts a.mp3 ahead of B.mp3, and between equal names the capital comes
    // first, although b.mp3 was added earlier.
    EXPECT_THAT(Names(), ElementsAre(u"10.mp3", u"<Remote>", u"a.mp3", u"B.mp3", u"b.mp3"));
    EXPECT_TRUE(editor->Modified());

    // The row selected before the sort is the one the commands act on after it, in view.
    editor->show();
    std::vector<PlaylistEntry> added;
    for (int i = 59; i >= 0; --i) {
        // Two digits each, c59 down to c00, so that text order equals number order and the sort
        // has to reverse the whole block.
        added.emplace_back(u"\\x\\c" + DecimalText(i / 10) + DecimalText(i % 10) + u".mp3");
    }
    editor->AddEntries(added, true, ID_ADD_FOLDER);
    // Lets the pending show and layout events run, since scrolling and RowInView depend on the
    // geometry of the list.
    QCoreApplication::processEvents();
    List().SelectRow(0);  // c59.mp3, which sorts last
    List().MakeRowVisible(0);
    editor->OnCommand(ID_SORT);
    // Five rows and sixty added ones make 65, so c59.mp3 travels from index 0 to 64.
    ASSERT_EQ(List().SelectedRow(), 64);
    EXPECT_EQ(List().Text(64, 0), u"c59.mp3");
    EXPECT_TRUE(RowInView(64));
    // Removing now must take c59.mp3, which leaves c58.mp3 last at index 63. A selection that
    // stayed at its old index would remove another row.
    editor->OnCommand(ID_REMOVE);
    EXPECT_EQ(List().RowCount(), 64);
    EXPECT_EQ(List().Text(63, 0), u"c58.mp3");
    editor->hide();
    editor->ReplaceEntries({});

    editor->ReplaceEntries({});
    editor->SetModified(false);
    editor->OnCommand(ID_SORT);
    // Sorting counts as a change even with no rows, so the question about saving has to look at
    // the row count as well as at the flag.
    EXPECT_TRUE(editor->Modified());
    editor->AskToSave();  // no rows: nothing to ask
    EXPECT_THAT(MessageTexts(), IsEmpty());
}

TEST_F(EntryEditingTest, DoubleTapPlaysTheSelectedLocalRow) {
    device.Write(u"\\Storage Card\\Music\\Song.MP3");
    device.Write(u"\\My Documents\\b.wma");
    AddRows(U({u"\\Storage Card\\Music\\Song.MP3", u"file://\\My Documents\\b.wma",
               u"http://a.b/c.mp3", u"mms://a.b/c", u"\\Music\\gone.mp3"}));
    editor->SetModified(false);
    for (int row : {0, 1, 2, 3, 4}) {
        List().SelectRow(row);
        emit List().rowActivated(row);
    }
    ASSERT_EQ(device.shell.opened.size(), 2u);
    // A missing file is said to be missing, not handed to a player that cannot open it.
    EXPECT_THAT(MessageTexts(), ElementsAre(u"The file could not be found.\n\n\\Music\\gone.mp3"));
    EXPECT_EQ(device.shell.opened[0].path, u"\\Storage Card\\Music\\Song.MP3");
    EXPECT_EQ(device.shell.opened[0].verb, u"Open");
    EXPECT_EQ(device.shell.opened[1].path, u"\\My Documents\\b.wma");
    EXPECT_FALSE(editor->Modified());
    // With a row selected, a double tap must not fall through to Add File, not even for rows that
    // cannot be played.
    EXPECT_TRUE(device.chooser.requests.empty());
}

TEST_F(EntryEditingTest, DoubleTapWithoutASelectedRowStartsAddFile) {
    // -1 stands for a double tap that hit no row.
    emit List().rowActivated(-1);
    ASSERT_EQ(device.chooser.requests.size(), 1u);
    EXPECT_EQ(device.chooser.requests[0].title, u"Select Media File");

    AddRows(U({u"\\a.mp3"}));
    List().clearSelection();
    // The signal names an existing row, but nothing is selected, so Add File starts again and
    // \a.mp3 is not opened.
    emit List().rowActivated(0);
    EXPECT_EQ(device.chooser.requests.size(), 2u);
    EXPECT_TRUE(device.shell.opened.empty());
}

TEST_F(EntryEditingTest, TapAndHoldMenuCommandsRunTheirActions) {
    AddRows(U({u"\\a.mp3", u"\\b.mp3", u"\\c.mp3"}));
    List().SelectRow(1);
    // The scripted answer is the id that the menu returns. It has to travel from the list to the
    // editor and end in the same move as a direct OnCommand call.
    device.modal.menuAnswers = {ID_LIST_MOVE_TOP};
    List().OpenContextMenu(List().mapToGlobal(QPoint(5, 5)));
    EXPECT_THAT(Locations(), ElementsAre(u"\\b.mp3", u"\\a.mp3", u"\\c.mp3"));
    EXPECT_TRUE(editor->Modified());
}

}  // namespace
