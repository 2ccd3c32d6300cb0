// Undo and redo of the editor's commands, commands on several selected rows, the columns of
// titles and lengths with their header, and the window's layout kept between runs.

#include <QHeaderView>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include "core/m3u.h"
#include "core/playlist_document.h"
#include "core/text.h"
#include "editor/entry_row_delegate.h"
#include "headless/settings_store.h"
#include "tests/editor/editor_fixture.h"

namespace {

using ::testing::ElementsAre;

class UndoTest : public EditorTest {
  protected:
    void SetUp() override { ASSERT_TRUE(Start()); }

    // Looks the item up anew on each call, so its text and state are those after the latest
    // command.
    QAction* Item(int command) { return ActionFor(Popup(ID_MENUBAR_MENU), command); }
    void Select(std::vector<std::size_t> rows) {
        // Read before the vector is moved away on the next line. The last row given becomes the
        // mark, so Select({0, 2}) marks row 2; an empty list is not allowed.
        const int mark = static_cast<int>(rows.back());
        List().SelectRows(RowSet::Of(std::move(rows)), mark);
    }
};

// Four different commands are undone one by one, the result is saved, and the steps are redone.
// The save must give back the original bytes, so undo has to restore the entries exactly.
TEST_F(UndoTest, EditsUndoneToTheSavedStateSaveTheSameBytes) {
    for (const char16_t* name : {u"\\Music\\c.mp3", u"\\Music\\a.mp3", u"\\Music\\b.mp3"}) {
        device.Write(name);
    }
    const std::string original =
        M3uBytes({u"\\Music\\c.mp3", u"\\Music\\a.mp3", u"\\Music\\b.mp3"});
    device.Write(u"\\My Documents\\mix.m3u", original);
    ASSERT_TRUE(editor->OpenPlaylistInEditor(u"\\My Documents\\mix.m3u"));
    // Queued before ID_ADD_URL opens the dialog that takes the address.
    device.modal.dialogScripts.push_back(TypeUrl(QStringLiteral("http://radio.example/live")));

    List().SelectRow(0);
    editor->OnCommand(ID_REMOVE);
    editor->OnCommand(ID_ADD_URL);
    editor->OnCommand(ID_SORT);
    // After the sort the rows are the stream, a.mp3 and b.mp3, so moving the first row down puts
    // the stream between the two files.
    List().SelectRow(0);  // the stream's "<Remote>" sorts first
    editor->OnCommand(ID_MOVE_DOWN);
    ASSERT_THAT(Locations(),
                ElementsAre(u"\\Music\\a.mp3", u"http://radio.example/live", u"\\Music\\b.mp3"));
    EXPECT_EQ(Item(ID_UNDO)->text(), "Undo Move Down");
    EXPECT_EQ(Item(ID_REDO)->text(), "Redo");
    EXPECT_FALSE(Item(ID_REDO)->isEnabled());

    // Each text is the one shown after an undo, so it names the step that would be undone next.
    // The last has no name because no step is left.
    const char* undone[] = {"Undo Sort Alphabetically", "Undo Add URL", "Undo Remove", "Undo"};
    for (const char* next : undone) {
        editor->OnCommand(ID_UNDO);
        EXPECT_EQ(Item(ID_UNDO)->text(), next);
    }
    // Nothing has been saved yet: the flag clears because the list is back at the state in which
    // it was opened.
    EXPECT_FALSE(editor->Modified());
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("mix.m3u \u2013 Tunewright"));
    EXPECT_EQ(Item(ID_REDO)->text(), "Redo Remove");
    editor->OnCommand(ID_SAVE_PLAYLIST);
    EXPECT_EQ(device.Read(u"\\My Documents\\mix.m3u"), original);

    // The save must not drop the steps waiting to be redone. It also makes the undone state the
    // saved one, so four steps forward count as changes again.
    for (int i = 0; i < 4; ++i) {
        editor->OnCommand(ID_REDO);
    }
    EXPECT_THAT(Locations(),
                ElementsAre(u"\\Music\\a.mp3", u"http://radio.example/live", u"\\Music\\b.mp3"));
    EXPECT_TRUE(editor->Modified());
    EXPECT_EQ(editor->List().SelectedRow(), 1) << "the row the redone move put there";
}

TEST_F(UndoTest, NewAndOpenForgetTheStepsOnceTheQuestionLetsThemGoOn) {
    AddRows(U({u"\\a.mp3", u"\\b.mp3"}));
    List().SelectRow(0);
    editor->OnCommand(ID_REMOVE);
    // The two answers follow one after the other: Cancel has to keep the steps, and No has to let
    // the new list discard them.
    device.messages.answers = {IDCANCEL};
    editor->OnCommand(ID_NEW_PLAYLIST);
    EXPECT_TRUE(Item(ID_UNDO)->isEnabled()) << "cancelled: the list and its steps stay";
    device.messages.answers = {IDNO};
    editor->OnCommand(ID_NEW_PLAYLIST);
    EXPECT_EQ(editor->RowCount(), 0);
    EXPECT_FALSE(Item(ID_UNDO)->isEnabled());
    // With no step left the command must do nothing, even when it is sent directly past the
    // disabled menu item.
    editor->OnCommand(ID_UNDO);
    EXPECT_EQ(editor->RowCount(), 0);
}

TEST_F(UndoTest, CleanUpsAndTheCardPathAreStepsToo) {
    device.Write(u"\\Music\\here.mp3");
    // The first and last rows differ only in case and count as duplicates, so clearing duplicates
    // leaves two rows and clearing missing files leaves one.
    AddRows(U({u"\\Music\\here.mp3", u"\\Music\\gone.mp3", u"\\music\\HERE.mp3"}));
    editor->OnCommand(ID_CLEAR_DUPLICATES);
    EXPECT_EQ(Item(ID_UNDO)->text(), "Undo Clear Duplicate Files");
    editor->OnCommand(ID_CLEAR_MISSING);
    EXPECT_THAT(Locations(), ElementsAre(u"\\Music\\here.mp3"));
    EXPECT_EQ(Item(ID_UNDO)->text(), "Undo Clear Missing Files");
    editor->OnCommand(ID_UNDO);
    editor->OnCommand(ID_UNDO);
    EXPECT_THAT(Locations(),
                ElementsAre(u"\\Music\\here.mp3", u"\\Music\\gone.mp3", u"\\music\\HERE.mp3"));
    // AddRows leaves the list unmodified, so undoing the two commands is enough to clear the flag.
    EXPECT_FALSE(editor->Modified());
}

// Runs each command on a selection with gaps or at an edge, then checks the new order, the rows
// selected afterwards, and that one undo brings back all five rows.
TEST_F(UndoTest, SeveralSelectedRowsMoveAndGoTogether) {
    struct Case {
        int command;
        std::vector<std::size_t> selected;
        std::vector<std::u16string> rows;
        RowSet selectedAfter;
    };
    // Removing rows selects the row that moves into the first gap, or the new last row if there is
    // none: without 3 and 4, row 2 is selected. Moving down takes rows 0 and 2 to 1 and 3. Moving
    // up leaves row 0 where it is, since it has nowhere to go, while 2 and 3 become 1 and 2. Top
    // and bottom gather the rows into one block in their old order.
    const Case cases[] = {
        {ID_REMOVE, {0, 2}, U({u"\\b.mp3", u"\\d.mp3", u"\\e.mp3"}), RowSet::Of({0})},
        {ID_REMOVE, {3, 4}, U({u"\\a.mp3", u"\\b.mp3", u"\\c.mp3"}), RowSet::Of({2})},
        {ID_MOVE_DOWN,
         {0, 2},
         U({u"\\b.mp3", u"\\a.mp3", u"\\d.mp3", u"\\c.mp3", u"\\e.mp3"}),
         RowSet::Of({1, 3})},
        {ID_MOVE_UP,
         {0, 2, 3},
         U({u"\\a.mp3", u"\\c.mp3", u"\\d.mp3", u"\\b.mp3", u"\\e.mp3"}),
         RowSet::Of({0, 1, 2})},
        {ID_LIST_MOVE_TOP,
         {1, 3},
         U({u"\\b.mp3", u"\\d.mp3", u"\\a.mp3", u"\\c.mp3", u"\\e.mp3"}),
         RowSet::Of({0, 1})},
        {ID_LIST_MOVE_BOTTOM,
         {0, 2},
         U({u"\\b.mp3", u"\\d.mp3", u"\\e.mp3", u"\\a.mp3", u"\\c.mp3"}),
         RowSet::Of({3, 4})},
    };
    const auto five = U({u"\\a.mp3", u"\\b.mp3", u"\\c.mp3", u"\\d.mp3", u"\\e.mp3"});
    for (const Case& c : cases) {
        // Empties the list first, so that each case starts from the same five rows.
        editor->ReplaceEntries({});
        AddRows(five);
        Select(c.selected);
        editor->OnCommand(c.command);
        EXPECT_EQ(Locations(), c.rows) << c.command;
        EXPECT_EQ(List().SelectedRows(), c.selectedAfter) << c.command;
        editor->OnCommand(ID_UNDO);
        EXPECT_EQ(Locations(), five) << c.command << ": one step";
    }
}

// The mark can lie outside the selection. A single selected row counts only when the mark is on
// it, so the first Remove does nothing. With two or more rows the mark does not matter, and the
// second Remove takes rows 0 and 1.
TEST_F(UndoTest, OneSelectedRowAwayFromTheMarkIsNoSelectedRow) {
    AddRows(U({u"\\a.mp3", u"\\b.mp3", u"\\c.mp3"}));
    List().SelectRows(RowSet::Of({0}), 2);
    editor->OnCommand(ID_REMOVE);
    EXPECT_EQ(editor->RowCount(), 3);
    List().SelectRows(RowSet::Of({0, 1}), 2);
    editor->OnCommand(ID_REMOVE);
    EXPECT_THAT(Locations(), ElementsAre(u"\\c.mp3"));
}

TEST_F(UndoTest, DraggingSeveralRowsCarriesThemAll) {
    std::vector<std::u16string> rows;
    for (int i = 0; i < 8; ++i) {
        rows.push_back(u"\\r" + DecimalText(i) + u".mp3");
    }
    AddRows(rows);
    editor->show();
    // The drag works with the rows' positions on screen, so the window has to be exposed before
    // they are measured.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    Select({1, 3});
    QWidget* view = List().viewport();
    const QPoint start = RowRect(3).center();
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, start);
    // A drag begins only once the pointer has travelled Qt's start distance, so this move goes
    // slightly beyond it.
    QTest::mouseMove(view, start + QPoint(0, QApplication::startDragDistance() + 2));
    ASSERT_TRUE(List().Dragging()) << "the press on a selected row kept both selected";
    // Built by hand so that the event states that the left button is held down during the move.
    QMouseEvent move(QEvent::MouseMove, RowRect(5).center(), view->mapToGlobal(RowRect(5).center()),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, RowRect(5).center());
    // The row under the pointer goes from 3 to 5, and the other selected row moves by the same two
    // places, from 1 to 3. The unselected rows fill the remaining places in their old order.
    EXPECT_THAT(Locations(), ElementsAre(u"\\r0.mp3", u"\\r2.mp3", u"\\r4.mp3", u"\\r1.mp3",
                                         u"\\r5.mp3", u"\\r3.mp3", u"\\r6.mp3", u"\\r7.mp3"));
    EXPECT_EQ(List().SelectedRows(), RowSet::Of({3, 5}));
    editor->OnCommand(ID_UNDO);
    EXPECT_EQ(Locations(), rows);

    // A plain click on one of several selected rows selects it alone.
    Select({1, 3});
    // The press has to keep both rows in case a drag follows, so the selection can shrink only at
    // the release.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, RowRect(3).center());
    EXPECT_EQ(List().SelectedRows(), RowSet::Of({3}));
}

TEST_F(UndoTest, TitlesAndLengthsGetTheirColumnsAndTheHeaderSorts) {
    std::vector<PlaylistEntry> entries{u"\\x\\b.mp3", u"\\x\\a.mp3", u"\\y\\c.mp3"};
    // The first tag is the title. Row 1 gets neither a title nor a length, to show how empty cells
    // are displayed and sorted.
    entries[0].SetTags({u"Zebra", u"", u""});
    entries[0].duration = 215;
    entries[2].SetTags({u"Apple", u"", u""});
    entries[2].duration = 3723;
    editor->ReplaceEntries(entries);
    EXPECT_FALSE(List().isColumnHidden(TitleColumn));
    EXPECT_FALSE(List().isColumnHidden(LengthColumn));
    EXPECT_EQ(List().Text(0, TitleColumn), u"Zebra");
    // Lengths are in seconds: 215 is 3 minutes 35, and 3723 is 1 hour, 2 minutes and 3 seconds. An
    // unknown length stays blank instead of showing 0:00.
    EXPECT_EQ(List().Text(0, LengthColumn), u"3:35");
    EXPECT_EQ(List().Text(2, LengthColumn), u"1:02:03");
    EXPECT_EQ(List().Text(1, LengthColumn), u"");

    QHeaderView* header = List().horizontalHeader();
    emit header->sectionClicked(TitleColumn);
    EXPECT_THAT(Column(TitleColumn), ElementsAre(u"Apple", u"Zebra", u""));
    EXPECT_EQ(header->sortIndicatorSection(), TitleColumn);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    emit header->sectionClicked(TitleColumn);  // again: the other way
    // Reversing the order swaps only the titled rows; the row without a title stays last both
    // ways.
    EXPECT_THAT(Column(TitleColumn), ElementsAre(u"Zebra", u"Apple", u""));
    EXPECT_EQ(ActionFor(Popup(ID_MENUBAR_MENU), ID_UNDO)->text(), "Undo Sort by Title");
    emit header->sectionClicked(LocationColumn);
    EXPECT_THAT(Locations(), ElementsAre(u"\\x\\a.mp3", u"\\x\\b.mp3", u"\\y\\c.mp3"));
    // One undo for each of the three header clicks, back to the order in which the entries were
    // given.
    editor->OnCommand(ID_UNDO);
    editor->OnCommand(ID_UNDO);
    editor->OnCommand(ID_UNDO);
    EXPECT_THAT(Locations(), ElementsAre(u"\\x\\b.mp3", u"\\x\\a.mp3", u"\\y\\c.mp3"));
    EXPECT_FALSE(editor->Modified());

    // The header's menu hides and shows columns; the last one shown stays.
    auto chooseColumn = [&](int column) {
        // The answer is set before the signal, because the menu is answered while the signal is
        // being handled. Choosing the same column twice hides it and shows it again.
        device.modal.menuAnswers = {ID_SHOW_COLUMN_FIRST + column};
        emit header->customContextMenuRequested(QPoint(5, 5));
    };
    chooseColumn(LengthColumn);
    EXPECT_TRUE(List().isColumnHidden(LengthColumn));
    chooseColumn(LengthColumn);
    EXPECT_FALSE(List().isColumnHidden(LengthColumn));
    EXPECT_EQ(device.modal.menusShown.back(),
              (std::vector<QString>{"Filename", "Location", "Title", "Length"}));
    // Hides three of the four columns, so the next choice would hide the last one and has to be
    // ignored.
    for (int column : {FilenameColumn, TitleColumn, LengthColumn}) {
        chooseColumn(column);
    }
    chooseColumn(LocationColumn);
    EXPECT_FALSE(List().isColumnHidden(LocationColumn)) << "the last column shown";
}

TEST_F(UndoTest, TheWindowAndItsColumnsComeBackAsTheyWereLeft) {
    editor->resize(700, 500);
    List().setColumnWidth(FilenameColumn, 210);
    device.modal.menuAnswers = {ID_SHOW_COLUMN_FIRST + LocationColumn};
    emit List().horizontalHeader()->customContextMenuRequested(QPoint(5, 5));
    ASSERT_TRUE(List().isColumnHidden(LocationColumn));
    // Leaving the editor is what stores the layout. The list is unmodified, so no save question
    // comes in between.
    editor->OnCommand(IDCANCEL);
    const EditorLayout stored = LoadEditorLayout(device.services->registry);
    EXPECT_EQ(stored.width, 700);
    EXPECT_EQ(stored.columnWidths[FilenameColumn], 210);
    ASSERT_TRUE(stored.shownColumns.has_value());

    // Stands for the next run: the editor starts again on the same device and has to read back the
    // layout stored above.
    ASSERT_TRUE(Start());
    EXPECT_EQ(editor->size(), QSize(700, 500));
    EXPECT_EQ(List().columnWidth(FilenameColumn), 210);
    EXPECT_TRUE(List().isColumnHidden(LocationColumn));
    EXPECT_FALSE(List().isColumnHidden(FilenameColumn));
}

TEST(MissingRowTest, MissingFilesAreSofterYetLegibleInLightAndDarkPalettes) {
    QPalette light;
    light.setColor(QPalette::Text, Qt::black);
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::AlternateBase, QColor(0xf5, 0xf5, 0xf5));
    QPalette dark;
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::AlternateBase, QColor(0x2a, 0x2a, 0x2a));
    // Besides the two fixed palettes, the one of the running application is tested, so the colour
    // has to be worked out from whatever palette it is given.
    for (const QPalette& palette : {light, dark, QApplication::palette()}) {
        const QColor missing = MissingTextColor(palette);
        // A row can lie on either of the two alternating backgrounds, so the one colour has to
        // suit both.
        for (auto background : {QPalette::Base, QPalette::AlternateBase}) {
            const QColor behind = palette.color(background);
            // 4.5 is the WCAG minimum for normal text. The second check sets the upper bound: the
            // colour has to contrast less than ordinary text, or missing rows would not look
            // softer.
            EXPECT_GE(ContrastRatio(missing, behind), 4.5);
            EXPECT_LT(ContrastRatio(missing, behind),
                      ContrastRatio(palette.color(QPalette::Text), behind));
        }
    }
    // Checks the measure itself: white over black is (1 + 0.05) / (0 + 0.05) = 21.
    EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 0.01);
}

TEST_F(UndoTest, AMissingFilesRowSaysSoInItsTooltip) {
    device.Write(u"\\Music\\here.mp3");
    AddRows(U({u"\\Music\\here.mp3", u"\\Music\\gone.mp3"}));
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    auto tooltipAt = [&](int row) {
        // Clears a tooltip left by an earlier call, which could otherwise be taken for this row's.
        QToolTip::hideText();
        const QPoint at = RowRect(row).center();
        QHelpEvent help(QEvent::ToolTip, at, List().viewport()->mapToGlobal(at));
        // Sent straight to the viewport, so the test need not hover and wait for the tooltip
        // delay.
        QApplication::sendEvent(List().viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(tooltipAt(0), "");
    EXPECT_EQ(tooltipAt(1), "File not found");
}

}  // namespace
