// Copy to Storage Card from the editor: the folder picker, the progress dialog and the message.

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <filesystem>

#include "editor/copy_to_card_dialog.h"
#include "tests/editor/editor_fixture.h"

namespace {

using ::testing::ElementsAre;

class CopyToCardTest : public EditorTest {
  protected:
    // The two files hold 10 and 6 bytes, which gives the 16 bytes expected in the progress dialog.
    // The stream and gone.mp3 are there to be left out of the copy.
    void SetUp() override {
        device.Write(u"\\Music\\A\\x.mp3", "first file");
        device.Write(u"\\Music\\B\\y.mp3", "second");
        ASSERT_TRUE(Start());
        AddRows(U({u"\\Music\\A\\x.mp3", u"http://radio.example/live", u"\\Music\\B\\y.mp3",
                   u"\\Music\\gone.mp3"}));
        device.state.playlist.path = u"\\My Documents\\trip.asx";
    }

    // Types the folder into the picker and presses OK.
    static std::function<int(QDialog&)> PickFolder(const QString& folder) {
        // The folder is captured by value because the script runs later, after PickFolder has
        // returned.
        return [folder](QDialog& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("edit1033"))->setText(folder);
            return static_cast<int>(QDialog::Accepted);
        };
    }

    std::vector<std::string> CardFiles() {
        std::vector<std::string> found;
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(device.Host(u"\\SD"))) {
            // Folders are skipped, so an empty result means that there are no files; an empty
            // folder may still be there.
            if (entry.is_regular_file()) {
                found.push_back(std::filesystem::relative(entry.path(), device.Host(u"\\SD")));
            }
        }
        // The directory iterator promises no order, so the names are sorted before they are
        // compared.
        std::sort(found.begin(), found.end());
        return found;
    }
};

TEST_F(CopyToCardTest, TheCommandStandsAfterUpdateStorageCardPathAndNeedsACard) {
    QMenu* tools = ActionFor(Popup(ID_MENUBAR_MENU), ID_UPDATE_CARD_PATH)->menu();
    ASSERT_EQ(tools, nullptr);  // the item itself, not a submenu
    std::vector<QString> texts;
    // Finds the submenu by the command it holds, not by its title.
    for (QAction* action : Popup(ID_MENUBAR_MENU)->actions()) {
        if (action->menu() && ActionFor(action->menu(), ID_COPY_TO_CARD)) {
            texts = Texts(action->menu());
        }
    }
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts.end()[-2], "Update Storage Card Path");
    EXPECT_EQ(texts.end()[-1], "Copy to Storage Card...");

    // This test adds no card, so the command has to stop before the folder picker opens.
    editor->OnCommand(ID_COPY_TO_CARD);
    EXPECT_THAT(MessageTexts(), ElementsAre(u"No storage card is present."));
    EXPECT_TRUE(device.modal.dialogsRun.empty());
}

TEST_F(CopyToCardTest, CopiesWithItsProgressThenSaysWhatItDid) {
    // With two cards the test can tell that both are listed in order and that the first one fills
    // the folder field.
    device.AddCard(u"SD");
    device.AddCard(u"Other");
    QStringList cards;
    QString shownFile, shownBytes;
    int shownBar = -1;
    device.modal.dialogScripts.push_back([&](QDialog& dialog) {
        auto* tree = dialog.findChild<QTreeWidget*>(QStringLiteral("tree1032"));
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            cards << tree->topLevelItem(i)->text(0);
        }
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("edit1033"))->text(), "\\SD");
        return PickFolder("\\SD\\Trip")(dialog);
    });
    device.modal.dialogScripts.push_back([&](QDialog& dialog) {
        // Runs the dialog for real. The labels and the bar are read before the script returns,
        // since the dialog is only known to exist up to then.
        const int result = dialog.exec();
        shownFile = dialog.findChild<QLabel*>(QStringLiteral("static1034"))->text();
        shownBytes = dialog.findChild<QLabel*>(QStringLiteral("static1035"))->text();
        shownBar = dialog.findChild<QProgressBar*>(QStringLiteral("progress1036"))->value();
        return result;
    });
    editor->OnCommand(ID_COPY_TO_CARD);
    EXPECT_EQ(cards, (QStringList{"SD", "Other"}));
    EXPECT_EQ(device.modal.dialogsRun, (std::vector<QString>{"dialog196", "dialog197"}));
    EXPECT_EQ(shownFile, "y.mp3");
    EXPECT_EQ(shownBytes, "16 bytes of 16 bytes");
    EXPECT_EQ(shownBar, 1000);
    // The stream counts neither as copied nor as missing; the one missing file is gone.mp3.
    EXPECT_THAT(MessageTexts(),
                ElementsAre(u"2 files copied.\n0 files already on the card.\n1 file missing."));
    // Each file keeps its parent folder below the chosen one, so \Music\A\x.mp3 becomes
    // Trip/A/x.mp3, and a playlist named after the current path is written beside them.
    EXPECT_THAT(CardFiles(), ElementsAre("Trip/A/x.mp3", "Trip/B/y.mp3", "Trip/trip.asx"));
    // The card gets its own playlist; the rows in the editor still point to the original files.
    EXPECT_FALSE(editor->Modified());
    EXPECT_EQ(Locations()[0], u"\\Music\\A\\x.mp3");
}

TEST_F(CopyToCardTest, CancelStopsTheCopyAndLeavesNothingBehind) {
    device.AddCard(u"SD");
    device.modal.dialogScripts.push_back(PickFolder("\\SD\\Trip"));
    device.modal.dialogScripts.push_back([](QDialog& dialog) {
        // Pressed before exec() starts the dialog's event loop, so the result does not depend on
        // how quickly two tiny files are copied.
        dialog.findChild<QPushButton*>(QStringLiteral("button2"))->click();
        return dialog.exec();
    });
    editor->OnCommand(ID_COPY_TO_CARD);
    // The missing file is reported although nothing was copied.
    EXPECT_THAT(MessageTexts(),
                ElementsAre(u"The copy was stopped.\n0 files copied.\n0 files already on the "
                            u"card.\n1 file missing."));
    EXPECT_TRUE(CardFiles().empty());
}

TEST_F(CopyToCardTest, RefusalsAreSaidInOneMessage) {
    struct Case {
        CardCopyStatus status;
        QString text;
    };
    const Case cases[] = {
        {CardCopyStatus::NotEnoughSpace,
         "The storage card does not have enough free space: 1.2 GB are needed, 300.0 MB are "
         "free."},
        {CardCopyStatus::NoCard, "No storage card is present."},
        {CardCopyStatus::NotWritable, "The folder cannot be written."},
    };
    for (const Case& c : cases) {
        CardCopyResult result;
        result.status = c.status;
        // Sizes are in steps of 1000 with one decimal: 1,234,000,000 bytes read as 1.2 GB and
        // 300,000,000 as 300.0 MB. Steps of 1024 would give 1.1 GB and 286.1 MB.
        result.needed = 1'234'000'000;
        result.available = 300'000'000;
        EXPECT_EQ(CopyToCardMessage(result), c.text);
    }
}

}  // namespace
