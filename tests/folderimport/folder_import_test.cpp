/*
 * Tests of bringing a folder's media files into a playlist, taken step by step: which names count
 * as media, which folders a scan or the folder tree leaves out, in what order files and folders
 * come, and what the editor's rows look like after an import. The tests run against a TestDevice,
 * which supplies the files, the screen metrics and a queue of dialog scripts. In the import tests
 * a script has to be queued before ImportMediaFolder opens the picker, and what the picker showed
 * at opening is kept for checking afterwards. The last test measures the picker's layout directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/text.h"
#include "editor/editor_companions.h"
#include "editor/editor_dialog.h"
#include "folderimport/folder_picker_dialog.h"
#include "folderimport/folder_tree.h"
#include "folderimport/import_media_folder.h"
#include "headless/media_scan.h"
#include "platform/ui/dialog_geometry.h"
#include "platform/ui/qt_text.h"
#include "resources/resource_ids.h"
#include "tests/platform/link_chain.h"
#include "tests/support/fakes.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Every folder path of a tree, "My Device" as "\".
std::vector<std::u16string> TreeFolders(const FolderTree& tree) {
    // Parents come before their children, in the order the tree shows them.
    std::vector<std::u16string> folders;
    std::function<void(const QTreeWidgetItem&)> walk = [&](const QTreeWidgetItem& item) {
        folders.push_back(FolderTree::ItemPath(item));
        for (int i = 0; i < item.childCount(); ++i) {
            walk(*item.child(i));
        }
    };
    walk(*tree.RootItem());
    return folders;
}

QTreeWidgetItem* FindItem(const FolderTree& tree, std::u16string_view folder) {
    // The std::function type is written out because the lambda calls itself, which a variable
    // declared with auto could not do.
    std::function<QTreeWidgetItem*(QTreeWidgetItem*)> find = [&](QTreeWidgetItem* item) {
        if (FolderTree::ItemPath(*item) == folder) {
            return item;
        }
        for (int i = 0; i < item->childCount(); ++i) {
            if (QTreeWidgetItem* found = find(item->child(i))) {
                return found;
            }
        }
        // The cast is needed because the lambda's return type is deduced: a bare nullptr has a
        // type of its own and would clash with the two returns above.
        return static_cast<QTreeWidgetItem*>(nullptr);
    };
    return find(tree.RootItem());
}

bool Contains(const std::vector<std::u16string>& list, std::u16string_view text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

// The dot must have something before it: "mp3" and ".mp3" are refused, while ".mp3.mp3" passes.
// Only the last type counts, so "mix.mp3.part" is not media.
TEST(MediaFileName, IsKnownByTheTypeAfterTheLastDot) {
    struct Case {
        std::u16string_view name;
        bool media;
    } cases[] = {
        {u"Song.MP3", true},      {u"talk.wma", true},    {u"video.wmv", true},
        {u"a.FLAC", true},        {u"a.ogg", true},       {u"a.opus", true},
        {u"a.m4a", true},         {u"a.aac", true},       {u"a.wav", true},
        {u"mix.mp3.part", false}, {u"notes.wavx", false}, {u"clip.mp4", false},
        {u"mp3", false},          {u"song.", false},      {u".mp3", false},
        {u"notes.txt", false},    {u"", false},           {u"a.b.mp3", true},
        {u".mp3.mp3", true},  // a media type, though a hidden name: the walks leave it out
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsMediaFileName(c.name), c.media) << ToUtf8(c.name);
        // A dropped file is taken by the same rule, on its name alone.
        EXPECT_EQ(IsMediaFilePath(u"\\My.mp3 Music\\" + std::u16string(c.name)), c.media)
            << ToUtf8(c.name);
    }
    // Playlists are not media files, and a path that ends in a backslash names a folder, whatever
    // type its name seems to have.
    for (std::u16string_view refused : {u"\\Lists\\mix.m3u", u"\\Lists\\mix.asx", u"\\a.mp3\\"}) {
        EXPECT_FALSE(IsMediaFilePath(refused)) << ToUtf8(refused);
    }
}

// One device holding the system folders the walks leave out and the look-alikes they keep.
class FolderRulesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        device.AddCard(u"Storage Card");
        // One a.mp3 in each folder makes the scan's result tell which folders were entered.
        for (const Folder& folder : folders) {
            device.Write(std::u16string(folder.path) + u"a.mp3");
        }
    }

    struct Folder {
        // Ends in a backslash, both because a.mp3 is appended to it and because the tree's item
        // paths have that form.
        std::u16string_view path;
        // Whether a scan from the root with subfolders finds the folder's a.mp3.
        bool scanned;
        // Whether the folder tree has an item for the folder.
        bool inTree;
    };
    static constexpr Folder folders[] = {
        {u"\\Music\\", true, true},
        {u"\\Music\\Temp\\", true, true},
        {u"\\windows\\", true, true},
        {u"\\Templates\\", false, false},
        {u"\\Temp\\", false, false},
        {u"\\WindowsBackup\\", false, false},
        {u"\\Program Files\\", false, false},
        {u"\\ConnMgr\\", false, false},
        {u"\\Conn Mgr\\", false, true},
        {u"\\Music\\Application Data\\", false, false},
        {u"\\Storage Card\\Program Files\\", false, false},
        {u"\\Storage Card\\Temp\\", true, true},
        {u"\\.config\\", false, false},  // hidden folders
        {u"\\.local\\share\\Trash\\", false, false},
        {u"\\Music\\.hidden\\", false, false},
    };
    TestDevice device;
};

TEST_F(FolderRulesTest, ScanOfTheRootLeavesOutTheSystemFoldersAndConnMgr) {
    std::vector<std::u16string> entries;
    ScanMediaFolder(*device.files, u"\\", true, entries);
    for (const Folder& folder : folders) {
        EXPECT_EQ(Contains(entries, std::u16string(folder.path) + u"a.mp3"), folder.scanned)
            << ToUtf8(folder.path);
    }
    std::vector<std::u16string> refused;
    ScanMediaFolder(*device.files, u"\\Windows\\", true, refused);
    ScanMediaFolder(*device.files, u"\\Templates\\", false, refused);
    EXPECT_THAT(refused, IsEmpty());
}

TEST_F(FolderRulesTest, BothTreesShowTheSameFolders) {
    // The flag selects between two variants of the tree's temp rule; the expected folders are the
    // same for both.
    for (bool tempRuleOnEntering : {true, false}) {
        FolderTree tree(*device.files, tempRuleOnEntering, nullptr);
        tree.Build(u"");
        std::vector<std::u16string> shown = TreeFolders(tree);
        for (const Folder& folder : folders) {
            EXPECT_EQ(Contains(shown, folder.path), folder.inTree)
                << ToUtf8(folder.path) << " temp rule on entering: " << tempRuleOnEntering;
        }
        // The card's own folder has no row in the table, so it is checked here. Building with an
        // empty path preselects nothing.
        EXPECT_TRUE(Contains(shown, u"\\Storage Card\\"));
        EXPECT_EQ(tree.SelectedItem(), nullptr);
    }
}

// Case is ignored and digits compare as numbers: "cd 2" comes before "CD 10", though character by
// character '1' would sort before '2'.
TEST(FolderTree, SortsSiblingsAsFileManagersDoAndPreselectsIgnoringCase) {
    TestDevice device;
    for (std::u16string_view name : {u"beta", u"Alpha", u"gamma", u"Delta", u"CD 10", u"cd 2"}) {
        device.MakeFolder(u"\\Music\\" + std::u16string(name));
    }
    device.MakeFolder(u"\\Music\\Delta\\Live");
    FolderTree tree(*device.files, true, nullptr);
    // The path differs in case from the folders made above; the selected item must still report
    // the device's spelling.
    tree.Build(u"\\music\\DELTA\\live\\");

    QTreeWidgetItem* music = FindItem(tree, u"\\Music\\");
    ASSERT_NE(music, nullptr);
    std::vector<QString> names;
    for (int i = 0; i < music->childCount(); ++i) {
        names.push_back(music->child(i)->text(0));
    }
    EXPECT_THAT(names, ElementsAre("Alpha", "beta", "cd 2", "CD 10", "Delta", "gamma"));
    ASSERT_NE(tree.SelectedItem(), nullptr);
    EXPECT_EQ(FolderTree::ItemPath(*tree.SelectedItem()), u"\\Music\\Delta\\Live\\");
    EXPECT_TRUE(tree.RootItem()->isExpanded());
    EXPECT_TRUE(music->isExpanded());  // so that the preselected folder can be scrolled to
}

TEST(FolderTree, ALinkChainShowsEachRealFolderOnceWithItsContents) {
    TestDevice device;
    MakeLinkChain(device.root);
    FolderTree tree(*device.files, true, nullptr);
    tree.Build(u"");
    // My Device, \Chain\, its real folders and their two links each; a link to a folder shown
    // already stands without children.
    EXPECT_EQ(TreeFolders(tree).size(), 2u + (ChainLevels + 1) + 2 * ChainLevels);
}

TEST(FolderTree, EnterTogglesTheSelectedItem) {
    TestDevice device;
    device.MakeFolder(u"\\Music\\Live");
    FolderTree tree(*device.files, true, nullptr);
    // Preselecting a folder opens the folders above it but leaves the folder itself closed, which
    // is the state the key presses start from.
    tree.Build(u"\\Music\\");
    QTreeWidgetItem* music = tree.SelectedItem();
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->isExpanded());
    // Key_Return is the main key and Key_Enter the one on the keypad; either must toggle, so one
    // opens the folder and the other closes it.
    QTest::keyClick(&tree, Qt::Key_Return);
    EXPECT_TRUE(music->isExpanded());
    QTest::keyClick(&tree, Qt::Key_Enter);
    EXPECT_FALSE(music->isExpanded());
}

// Each folder's entries by name as file managers sort them, a subfolder's files where it
// stands; hidden names and files of other types are left out.
TEST(MediaScan, AddsFilesByNameWithSubfolderFilesWhereTheSubfolderStands) {
    TestDevice device;
    for (std::u16string_view name :
         {u"Track 10.mp3", u"track 2.mp3", u"b.wma", u"notes.txt", u"notes.wavx", u"mix.mp3.part",
          u".hidden.mp3", u"Live\\D.MP3", u"Live\\c.mp3", u".cache\\x.mp3"}) {
        device.Write(u"\\Music\\" + std::u16string(name));
    }
    // Without subfolders, Live contributes nothing.
    std::vector<std::u16string> flat;
    ScanMediaFolder(*device.files, u"\\Music\\", false, flat);
    EXPECT_THAT(flat,
                ElementsAre(u"\\Music\\b.wma", u"\\Music\\track 2.mp3", u"\\Music\\Track 10.mp3"));
    // Live sorts between "b.wma" and "track 2.mp3", so its files appear there instead of before or
    // after all the files of \Music\.
    std::vector<std::u16string> deep;
    ScanMediaFolder(*device.files, u"\\Music\\", true, deep);
    EXPECT_THAT(deep,
                ElementsAre(u"\\Music\\b.wma", u"\\Music\\Live\\c.mp3", u"\\Music\\Live\\D.MP3",
                            u"\\Music\\track 2.mp3", u"\\Music\\Track 10.mp3"));
}

// The editor with its rows, and the picker answered by a script.
class ImportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        editor.StartUp();
        device.Write(u"\\Music\\a.mp3");
        device.Write(u"\\Music\\b.wma");
        device.Write(u"\\Music\\c.wmv");
        // A file of another type, which must not turn up among the imported rows.
        device.Write(u"\\Music\\cover.jpg");
    }

    // Replaces the editor's rows rather than adding to them, then clears the modified flag so that
    // a later Modified() speaks for the import alone. A failed ASSERT leaves only this helper; the
    // calling test runs on.
    void AddRows(std::initializer_list<std::u16string_view> rows) {
        std::vector<PlaylistEntry> entries;
        for (std::u16string_view row : rows) {
            entries.emplace_back(std::u16string(row));
        }
        ASSERT_EQ(editor.ReplaceEntries(std::move(entries)), 0);
        editor.SetModified(false);
    }

    std::vector<std::u16string> Rows() {
        std::vector<std::u16string> rows;
        for (int row = 0; row < editor.RowCount(); ++row) {
            rows.push_back(editor.RowLocation(row));
        }
        return rows;
    }

    std::vector<std::u16string> ScanOrder(std::u16string_view folder) {
        std::vector<std::u16string> entries;
        ScanMediaFolder(*device.files, folder, false, entries);
        return entries;
    }

    // The state of a picker as it opened, recorded before the script touches it.
    struct Seen {
        std::u16string preselected;  // empty: nothing selected
        bool boxesUnchecked = false;
    };

    // Answers the next picker: selects folder (empty: leaves the selection alone), sets the
    // check boxes and presses Ok, or Cancel when ok is false.
    void Answer(std::u16string folder, bool addToTop, bool ok = true) {
        // The script runs later, when ImportMediaFolder opens the picker and Answer has long
        // returned, so its arguments are captured by value. Each call queues one script for one
        // picker.
        device.modal.dialogScripts.push_back([=, this](QDialog& dialog) {
            // The cast is unchecked: the next dialog to open must be the folder picker.
            auto& picker = static_cast<FolderPickerDialog&>(dialog);
            QTreeWidgetItem* selected = picker.Tree().SelectedItem();
            seen.push_back({selected ? FolderTree::ItemPath(*selected) : u"",
                            !picker.findChild<QCheckBox*>("check1019")->isChecked() &&
                                !picker.findChild<QCheckBox*>("check1020")->isChecked()});
            if (!folder.empty()) {
                // FindItem compares exactly, so the folder must be given as the tree spells it.
                picker.Tree().setCurrentItem(FindItem(picker.Tree(), folder));
            }
            picker.findChild<QCheckBox*>("check1020")->setChecked(addToTop);
            // Left checked on purpose of the later checks: a second picker that opens with both
            // boxes unchecked shows that the setting was not carried over.
            picker.findChild<QCheckBox*>("check1019")->setChecked(true);
            picker.OnCommand(ok ? IDOK : IDCANCEL);
            return picker.result();
        });
    }

    TestDevice device;
    EditorCompanions companions;
    // Declared after device and companions because members are initialized in order of declaration
    // and its initializer uses both.
    EditorDialog editor{*device.services, device.state, companions};
    std::vector<Seen> seen;
};

// \MUSIC\B.WMA already stands for b.wma, so the rows become x.mp3, B.WMA, a.mp3, c.wmv, and the
// former row keeps its spelling.
TEST_F(ImportTest, AppendsNewFilesInScanOrderSkippingFormerRowsInAnotherCase) {
    AddRows({u"\\Old\\x.mp3", u"\\MUSIC\\B.WMA"});
    Answer(u"\\Music\\", false);
    ImportMediaFolder(editor);

    std::vector<std::u16string> expected{u"\\Old\\x.mp3", u"\\MUSIC\\B.WMA"};
    for (const std::u16string& path : ScanOrder(u"\\Music\\")) {
        if (path != u"\\Music\\b.wma") {
            expected.push_back(path);
        }
    }
    EXPECT_THAT(Rows(), ElementsAreArray(expected));
    EXPECT_TRUE(editor.Modified());
    EXPECT_EQ(device.state.chooser.importFolder, u"\\Music\\");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].boxesUnchecked);
}

// Each new file goes in front of the one before it. The scan gives a, b, c; a is present already
// in another case, so the rows become c.wmv, b.wma, x.mp3, A.mp3.
TEST_F(ImportTest, AddsToTheTopInReverseScanOrder) {
    AddRows({u"\\Old\\x.mp3", u"\\music\\A.mp3"});
    Answer(u"\\Music\\", true);
    ImportMediaFolder(editor);

    std::vector<std::u16string> expected;
    for (const std::u16string& path : ScanOrder(u"\\Music\\")) {
        if (path != u"\\Music\\a.mp3") {
            expected.insert(expected.begin(), path);
        }
    }
    expected.push_back(u"\\Old\\x.mp3");
    expected.push_back(u"\\music\\A.mp3");
    EXPECT_THAT(Rows(), ElementsAreArray(expected));
    EXPECT_TRUE(editor.Modified());
}

TEST_F(ImportTest, FirstPickerOpensAtTheLastRowsFolderAndLaterOnesAtTheLastImport) {
    device.Write(u"\\Storage Card\\Audio\\s.mp3");
    // The last row decides, not the first. Its file old.mp3 is not on the device; the folder is
    // enough, and it is preselected in the device's spelling.
    AddRows({u"http://radio.example/a.mp3", u"\\storage card\\AUDIO\\old.mp3"});
    Answer(u"\\Music\\", false);
    ImportMediaFolder(editor);
    // An empty folder leaves the picker's own selection in place, and Cancel ends it without
    // another import.
    Answer(u"", false, false);
    ImportMediaFolder(editor);

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].preselected, u"\\Storage Card\\Audio\\");
    EXPECT_EQ(seen[1].preselected, u"\\Music\\");
    EXPECT_TRUE(seen[1].boxesUnchecked);
}

TEST_F(ImportTest, CancelChangesNothingButKeepsTheSeededFolder) {
    AddRows({u"\\Old\\x.mp3"});
    Answer(u"\\Music\\", false, false);
    ImportMediaFolder(editor);
    EXPECT_THAT(Rows(), ElementsAre(u"\\Old\\x.mp3"));
    EXPECT_FALSE(editor.Modified());
    EXPECT_EQ(device.state.chooser.importFolder, u"\\Old\\");
}

TEST_F(ImportTest, OkWithoutSelection) {
    struct Case {
        std::u16string_view lastRow;  // empty: no rows
        bool modified;                // the picker returned a folder
        std::u16string_view importFolder;
    } cases[] = {
        {u"", false, u""},                                // nothing preselected
        {u"http://radio.example/stream", false, u""},     // a URL without a backslash
        {u"\\Windows\\chime.wma", true, u"\\Windows\\"},  // returned, then refused by the scan
    };
    for (const Case& c : cases) {
        // The cases share one editor and device. A folder remembered from an earlier case would
        // otherwise be the starting point of the next, in place of its last row.
        editor.ReplaceEntries({});
        device.state.chooser.importFolder.clear();
        if (!c.lastRow.empty()) {
            AddRows({c.lastRow});
        }
        // Needed for the case without rows, which skips AddRows and the clearing done there.
        editor.SetModified(false);
        Answer(u"", false);
        ImportMediaFolder(editor);
        EXPECT_EQ(editor.Modified(), c.modified) << ToUtf8(c.lastRow);
        EXPECT_EQ(editor.RowCount(), c.lastRow.empty() ? 0 : 1) << ToUtf8(c.lastRow);
        EXPECT_EQ(device.state.chooser.importFolder, c.importFolder) << ToUtf8(c.lastRow);
    }
}

TEST(DialogUnits, HoldTheTextsSizedForTheHandheld) {
    QWidget dialog;
    QLabel label(QStringLiteral("Folder:"), &dialog);  // the podcast window's label
    // The width of 24 is in dialog units; once converted to pixels it must be no narrower than the
    // label asks for, or the text would be cut.
    EXPECT_GE(DialogUnitsToPixels(dialog, QRect(2, 5, 24, 8)).width(), label.sizeHint().width());
}

TEST(FolderPickerDialog, LaysOutAtOpeningAndAgainOnlyOnRotation) {
    TestDevice device;
    FolderPickerDialog dialog(*device.services, u"", nullptr);
    auto* tree = dialog.findChild<QWidget*>("tree1018");
    auto* addToTop = dialog.findChild<QWidget*>("check1020");
    auto* include = dialog.findChild<QWidget*>("check1019");
    auto* caption = dialog.findChild<QLabel*>("static1012");
    // findChild gives nullptr for an unknown name, so the widgets are checked before they are
    // used.
    ASSERT_TRUE(tree && addToTop && include && caption);
    EXPECT_EQ(caption->text(), "Import Media Files From Folder");
    EXPECT_EQ(dialog.windowTitle(), "Select Folder");

    // The check boxes stand at the client's bottom, the tree above them, one starting gap apart.
    QWidget* client = tree->parentWidget();
    // Captures by reference, so each call measures the current geometry and can be repeated after
    // a rotation.
    auto expectLaidOut = [&] {
        // QRect::bottom() is the last row inside the rectangle, hence the + 1: a box at y 10 with
        // height 20 has bottom 29 and ends at 30.
        int gap = client->height() - (include->geometry().bottom() + 1);
        EXPECT_GE(gap, 0);
        EXPECT_LT(gap, 4);
        EXPECT_EQ(addToTop->geometry().bottom() + 1 + gap, include->y());
        EXPECT_EQ(addToTop->x(), include->x());
        EXPECT_EQ(tree->geometry().bottom() + 1 + gap, addToTop->y());
        // Equal margins left and right: with x 6 and width 468 the client is 6 * 2 + 468 = 480
        // wide.
        EXPECT_EQ(tree->x() * 2 + tree->width(), client->width());
        EXPECT_EQ(caption->x() * 2 + caption->width(), client->width());
    };
    expectLaidOut();
    EXPECT_LT(client->height(), dialog.height());  // the menu bar lies below the client
    for (QWidget* box : {addToTop, include}) {     // texts not cut
        EXPECT_GE(box->width(), box->sizeHint().width()) << box->objectName().toStdString();
    }
    dialog.show();  // resize notifications reach shown windows only

    QRect includeBefore = include->geometry();
    // The metrics are set before the resize, since the resize is what makes the dialog look at
    // them. The dialog really does grow by 40 pixels each way, yet the check box must stay put.
    device.screen.metrics = {480, 800, 192};  // only the height changed: no new layout
    dialog.resize(dialog.width() + 40, dialog.height() + 40);
    EXPECT_EQ(include->geometry(), includeBefore);

    // Now the screen's width changes too, from 480 to 640, and the same layout rules must hold at
    // the new size.
    device.screen.metrics = {640, 480, 192};
    dialog.resize(640, 480);
    EXPECT_NE(include->geometry(), includeBefore);
    expectLaidOut();
}

}  // namespace
