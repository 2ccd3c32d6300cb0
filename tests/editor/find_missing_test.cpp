// Find Missing Files: the entries of moved files found again on the device, chosen in a dialog.

#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>

#include "tests/editor/editor_fixture.h"

namespace {

using ::testing::ElementsAre;

// SetUp gives each test the same five rows, one for each way a row can fare: found for certain,
// found twice, not found, still in place, and a stream.
class FindMissingTest : public EditorTest {
  protected:
    void SetUp() override {
        // one.mp3 lies in two folders, but only \Archive\Rock shares the folder name Rock with the
        // entry, so that copy alone is offered. The two twin.mp3 files have no such advantage over
        // each other and make a tie.
        for (const char16_t* file : {u"\\Archive\\Rock\\one.mp3", u"\\Other\\one.mp3",
                                     u"\\A\\twin.mp3", u"\\B\\twin.mp3", u"\\Music\\here.mp3"}) {
            device.Write(file);
        }
        ASSERT_TRUE(Start());
        AddRows(U({u"\\Music\\Rock\\one.mp3", u"\\Music\\twin.mp3", u"\\Music\\gone.mp3",
                   u"\\Music\\here.mp3", u"http://radio.example/one.mp3"}));
    }

    // What the dialog shows: each row's entry, check state and candidates.
    struct Row {
        QString entry;
        bool checked;
        QStringList found;
        bool operator==(const Row&) const = default;
    };
    // Copies the list into plain values while the dialog exists, so that the test can compare them
    // after the command has returned.
    static std::vector<Row> Rows(QDialog& dialog) {
        auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("list1030"));
        std::vector<Row> rows;
        for (int i = 0; list && i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = list->topLevelItem(i);
            Row row{item->text(0), item->checkState(0) == Qt::Checked, {}};
            // A row with several candidates holds a combo box in column 1; a row with a single one
            // has only the item's text there.
            if (auto* choice = qobject_cast<QComboBox*>(list->itemWidget(item, 1))) {
                for (int c = 0; c < choice->count(); ++c) {
                    row.found.push_back(choice->itemText(c));
                }
            } else {
                row.found.push_back(item->text(1));
            }
            rows.push_back(row);
        }
        return rows;
    }
};

TEST_F(FindMissingTest, CertainMatchesAreCheckedAndTiesWaitForAChoice) {
    std::vector<Row> shown;
    QString notFound;
    device.modal.dialogScripts.push_back([&](QDialog& dialog) {
        shown = Rows(dialog);
        notFound = dialog.findChild<QLabel*>(QStringLiteral("label1031"))->text();
        // Choosing a candidate of the tie checks that row too.
        auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("list1030"));
        auto* choice = qobject_cast<QComboBox*>(list->itemWidget(list->topLevelItem(1), 1));
        choice->setCurrentIndex(1);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the user, so
        // the test emits it.
        emit choice->activated(1);
        return QDialog::Accepted;
    });
    editor->OnCommand(ID_FIND_MISSING);
    EXPECT_EQ(shown, (std::vector<Row>{
                         {"\\Music\\Rock\\one.mp3", true, {"\\Archive\\Rock\\one.mp3"}},
                         {"\\Music\\twin.mp3", false, {"\\A\\twin.mp3", "\\B\\twin.mp3"}},
                     }));
    EXPECT_EQ(notFound, "1 missing file was not found on the device.");
    // Index 1 of the tie is \B\twin.mp3. The row without a match and the two that were not missing
    // keep their entries.
    EXPECT_THAT(Locations(),
                ElementsAre(u"\\Archive\\Rock\\one.mp3", u"\\B\\twin.mp3", u"\\Music\\gone.mp3",
                            u"\\Music\\here.mp3", u"http://radio.example/one.mp3"));
    EXPECT_TRUE(editor->Modified());
    EXPECT_EQ(ActionFor(Popup(ID_MENUBAR_MENU), ID_UNDO)->text(), "Undo Find Missing Files");
    // A single undo takes back both replaced rows, which clears the modified flag.
    editor->OnCommand(ID_UNDO);
    EXPECT_EQ(Locations()[0], u"\\Music\\Rock\\one.mp3");
    EXPECT_FALSE(editor->Modified());
}

TEST_F(FindMissingTest, CancelAndNothingMissingChangeNothing) {
    device.modal.dialogScripts.push_back([](QDialog&) { return QDialog::Rejected; });
    editor->OnCommand(ID_FIND_MISSING);
    EXPECT_EQ(Locations()[0], u"\\Music\\Rock\\one.mp3");
    EXPECT_FALSE(editor->Modified());

    editor->ReplaceEntries({u"\\Music\\here.mp3"});
    editor->OnCommand(ID_FIND_MISSING);
    EXPECT_THAT(MessageTexts(), ElementsAre(u"No missing files found."));
    // Still the one dialog from the cancelled run: with nothing missing, a message takes its
    // place.
    EXPECT_EQ(device.modal.dialogsRun.size(), 1u);
}

}  // namespace
