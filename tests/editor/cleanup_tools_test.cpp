/*
 * Runs the playlist clean-ups, the storage card path change and their small dialogs against a fake
 * device. A test fills one document with rows, calls the command under test and then compares the
 * remaining rows, the return value and the messages the device recorded. The clean-ups return an
 * outcome that the fixture shows as the editor would, while the card path change shows its own
 * messages and gets its dialog answers from scripts queued beforehand. Messages, cards and files
 * stay on the device throughout a test, so later steps build on earlier ones unless the test
 * clears them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <random>

#include "core/playlist_document.h"
#include "core/text.h"
#include "editor/add_url_dialog.h"
#include "editor/cleanup_tools.h"
#include "editor/entry_list_ctrl.h"
#include "editor/entry_row_delegate.h"
#include "editor/playlist_model.h"
#include "editor/storage_card_dialog.h"
#include "headless/settings_store.h"
#include "platform/ui/qt_text.h"
#include "resources/resource_ids.h"
#include "tests/support/fakes.h"

namespace {

using Texts = std::vector<std::u16string>;

// GoogleTest builds a new fixture for each test, so rows, messages, cards and scripts never pass
// from one test to another.
class CleanupTest : public ::testing::Test {
  protected:
    TestDevice device;
    PlaylistDocument document;

    // Replaces the whole document, so no row of an earlier case stays behind.
    void SetRows(const Texts& entries) { document.Replace({entries.begin(), entries.end()}); }
    Texts Rows() const {
        Texts rows;
        for (const PlaylistEntry& entry : document.Entries()) {
            rows.push_back(entry.location);
        }
        return rows;
    }
    Services& services() { return *device.services; }
    /// Shows a clean-up's message as the editor does; true when it removed something.
    bool Report(const std::optional<CleanupOutcome>& outcome) {
        // An empty outcome means there was nothing to judge, as with a list of one row or none: no
        // message is shown and the result is false.
        if (!outcome) {
            return false;
        }
        device.messages.Show(nullptr, outcome->message, MessageKind::Plain);
        // "No duplicate files found." also arrives as an outcome. It is shown, but with nothing
        // removed the result is still false, so a false result alone does not tell whether there
        // was a message.
        return !outcome->removed.Empty();
    }
};

TEST_F(CleanupTest, ClearDuplicateFilesKeepsTheTopmostAndReports) {
    struct Case {
        Texts rows;
        Texts left;
        Texts messages;
    };
    const Case cases[] = {
        {{u"\\A.mp3", u"\\b.mp3", u"\\a.MP3", u"\\B.mp3"},
         {u"\\A.mp3", u"\\b.mp3"},
         {u"2 duplicate files found and removed from the playlist."}},
        {{u"http://x.y/a.mp3", u"http://x.y/a.mp3"},
         {u"http://x.y/a.mp3"},
         {u"1 duplicate file found and removed from the playlist."}},
        {{u"file://\\X.mp3", u"\\X.mp3"},
         {u"file://\\X.mp3", u"\\X.mp3"},
         {u"No duplicate files found."}},
        {{u"\\a.mp3"}, {u"\\a.mp3"}, {}},
    };
    for (const Case& c : cases) {
        SetRows(c.rows);
        device.messages.shown.clear();
        // True is expected exactly when rows went: 2 < 4 in the first case, but 2 < 2 is false in
        // the third.
        EXPECT_EQ(Report(ClearDuplicateFiles(document)), c.left.size() < c.rows.size());
        EXPECT_EQ(Rows(), c.left);
        EXPECT_EQ(device.messages.Texts(), c.messages);
        for (const auto& shown : device.messages.shown) {
            EXPECT_EQ(shown.kind, MessageKind::Plain);
        }
    }
}

// The one-pass clean-up must leave exactly what deleting from the bottom up with the pairwise
// case-insensitive test leaves.
TEST(CleanupVerdictTest, DuplicatesMatchThePairwiseTest) {
    // The fixed seed gives the same rows on every run, so a failure can be repeated.
    std::mt19937 random(11);
    const Texts stems = {u"\\a.mp3",      u"\\A.MP3",        u"\\b.mp3",      u"http://h.i/c",
                         u"HTTP://H.I/C", u"file://\\a.mp3", u"\\\u00c9.mp3", u"\\\u00e9.mp3"};
    Texts rows;
    for (int n = 0; n < 400; ++n) {
        // Eight stems with 40 possible numbers give at most 320 different texts, so 400 rows are
        // sure to hold at least 80 repeats.
        rows.push_back(stems[random() % stems.size()] + DecimalText(random() % 40));
    }
    Texts expected = rows;
    // Going from the bottom up keeps the indexes still to be visited valid after an erase, and the
    // topmost of equal rows survives. Row 0 has nothing above it and is not tested. The break is
    // needed because after the erase expected[n] is another row or lies past the end.
    for (int n = static_cast<int>(expected.size()) - 1; n >= 1; --n) {
        for (int above = 0; above < n; ++above) {
            if (EqualsIgnoreCase(expected[n], expected[above])) {
                expected.erase(expected.begin() + n);
                break;
            }
        }
    }
    PlaylistDocument document;
    document.Replace({rows.begin(), rows.end()});
    const DocumentChange change = document.ClearDuplicates(1);
    Texts left;
    for (const PlaylistEntry& entry : document.Entries()) {
        left.push_back(entry.location);
    }
    EXPECT_EQ(left, expected);
    // The returned change must account for every row that went, not just leave the right ones.
    EXPECT_EQ(change.rows.Count(), rows.size() - expected.size());
}

TEST_F(CleanupTest, ClearMissingFilesTestsLocalEntriesOnTheDevice) {
    device.Write(u"\\Music\\Here.mp3");
    device.Write(u"\\Music\\Also.wma");
    device.MakeFolder(u"\\Gone");
    SetRows({u"\\music\\here.mp3", u"file://\\Music\\Here.mp3", u"file://\\Gone\\x.mp3",
             u"http://x.y/a.mp3", u"\\Gone\\y.mp3", u"mms://s.t/u", u"\\MUSIC\\ALSO.WMA"});
    EXPECT_TRUE(Report(ClearMissingFiles(document, *device.files, *device.registry)));
    EXPECT_EQ(Rows(), (Texts{u"\\music\\here.mp3", u"file://\\Music\\Here.mp3", u"http://x.y/a.mp3",
                             u"mms://s.t/u", u"\\MUSIC\\ALSO.WMA"}));
    EXPECT_FALSE(Report(ClearMissingFiles(document, *device.files, *device.registry)));

    SetRows({u"\\Music\\Here.mp3", u"\\Music\\gone.mp3"});
    EXPECT_TRUE(Report(ClearMissingFiles(document, *device.files, *device.registry)));
    // With no rows there is no outcome: four calls after the first clean-up's kind of result leave
    // just three messages when the repeated run above is counted.
    SetRows({});
    EXPECT_FALSE(Report(ClearMissingFiles(document, *device.files, *device.registry)));
    EXPECT_EQ(
        device.messages.Texts(),
        (Texts{u"2 missing files found and removed from the playlist.", u"No missing files found.",
               u"1 missing file found and removed from the playlist."}));
}

// A missing top-level folder that was seen mounted as a card is a card that is not inserted:
// its entries cannot be judged. Mounting the card between two commands lets the next one judge
// them. A missing folder that never was a card (\Old Music, deleted) is no excuse.
TEST_F(CleanupTest, ClearMissingFilesKeepsEntriesOnAnAbsentCard) {
    device.Write(u"\\Music\\Here.mp3");
    // Both cards are remembered as seen but neither is mounted yet, which is the state that
    // protects their entries.
    SaveSeenCards(*device.registry,
                  {{u"Storage Card", "/media/user/Storage Card"}, {u"SD", "/media/user/SD"}});
    const Texts rows{u"\\Storage Card\\a.mp3", u"file://\\storage card\\b.mp3",
                     u"\\Music\\Here.mp3",     u"\\gone.mp3",
                     u"\\SD\\c.mp3",           u"\\Old Music\\d.mp3"};
    SetRows(rows);
    PlaylistModel model(document, nullptr);
    EntryRowDelegate rowLook(*device.files, LocationColumn, nullptr);
    EXPECT_TRUE(rowLook.IsMissing(model.index(0, 0)));  // grey like any missing entry
    EXPECT_TRUE(Report(ClearMissingFiles(document, *device.files, *device.registry)));
    // Rows 0, 1 and 4 lie on absent cards and are the 3 that were kept, the second despite its
    // prefix and letter case. Row 2 exists. Rows 3 and 5 are the 2 removed.
    EXPECT_EQ(Rows(), (Texts{rows[0], rows[1], rows[2], rows[4]}));  // \gone.mp3, \Old Music went

    device.AddCard(u"Storage Card");
    // Now the mounted card can be judged: a.mp3 matches A.mp3, while b.mp3 is missing and goes.
    // \SD is still absent, so 1 entry is reported as kept.
    device.Write(u"\\Storage Card\\A.mp3");
    EXPECT_TRUE(Report(ClearMissingFiles(document, *device.files, *device.registry)));
    EXPECT_EQ(Rows(), (Texts{rows[0], rows[2], rows[4]}));

    // With the card gone again its remaining row is protected once more. Together with the \SD row
    // that makes 2 kept and none removed, so the result is false although a message is shown.
    device.RemoveCard(u"Storage Card");
    EXPECT_FALSE(Report(ClearMissingFiles(document, *device.files, *device.registry)));
    EXPECT_EQ(Rows(), (Texts{rows[0], rows[2], rows[4]}));
    EXPECT_EQ(device.messages.Texts(),
              (Texts{u"2 missing files found and removed from the playlist.\n"
                     u"3 entries are on a storage card that is not present and were kept.",
                     u"1 missing file found and removed from the playlist.\n"
                     u"1 entry is on a storage card that is not present and was kept.",
                     u"No missing files found.\n"
                     u"2 entries are on a storage card that is not present and were kept."}));
}

TEST_F(CleanupTest, CandidatesAreTopLevelFoldersOnceEachShownSorted) {
    const Texts candidates =
        CollectCardCandidates({u"\\Storage Card\\a.mp3", u"\\SD Card\\b.mp3",
                               u"\\storage card\\x.mp3", u"file://\\My Documents\\c.mp3",
                               u"\\d.mp3", u"http://x.y/z.mp3", u"FILE://\\Other\\e.mp3"});
    EXPECT_EQ(candidates, (Texts{u"Storage Card", u"SD Card", u"My Documents"}));

    StorageCardDialog dialog(candidates, {u"b card", u"A Card"}, nullptr);
    // Reads a list through its object name. A missing combo box gives an empty list, so the
    // comparison fails instead of the test crashing.
    auto items = [&dialog](const char* name) {
        auto* combo = dialog.findChild<QComboBox*>(name);
        Texts texts;
        for (int i = 0; combo && i < combo->count(); ++i) {
            texts.push_back(FromQString(combo->itemText(i)));
        }
        return texts;
    };
    EXPECT_EQ(items("combo1026"), (Texts{u"My Documents", u"SD Card", u"Storage Card"}));
    EXPECT_EQ(items("combo1028"), (Texts{u"A Card", u"b card"}));
    // Without a choice by the user the first item of each sorted list is selected.
    EXPECT_EQ(dialog.OldFolder(), u"My Documents");
    EXPECT_EQ(dialog.NewFolder(), u"A Card");
    EXPECT_FALSE(dialog.ClosesAtOnce());
    EXPECT_EQ(dialog.windowTitle(), "Storage Card Location");
}

// Picks the two folders by their texts and presses OK (or Cancel).
std::function<int(QDialog&)> Choose(const QString& oldFolder, const QString& newFolder,
                                    int result = QDialog::Accepted) {
    // The folder names are captured by value because the script runs later, when the command opens
    // its dialog and the parameters of Choose no longer exist.
    return [=](QDialog& dialog) {
        auto* oldList = dialog.findChild<QComboBox*>("combo1026");
        auto* newList = dialog.findChild<QComboBox*>("combo1028");
        oldList->setCurrentIndex(oldList->findText(oldFolder));
        newList->setCurrentIndex(newList->findText(newFolder));
        return result;
    };
}

TEST_F(CleanupTest, TheSmallDialogsAreWideEnoughForTheirCaptions) {
    StorageCardDialog cards({u"\\SD"}, {u"Card"}, nullptr);
    AddUrlDialog url(device.messages, nullptr);
    QFont bold = QApplication::font();
    bold.setBold(true);
    // The two dialogs have different types, so the list names their common base to let one loop
    // take both.
    for (QDialog* dialog : std::initializer_list<QDialog*>{&cards, &url}) {
        dialog->show();
        const int caption = QFontMetrics(bold).horizontalAdvance(dialog->windowTitle());
        // Beside the caption the title bar holds an icon and three buttons.
        EXPECT_GE(dialog->width(), caption + 4 * 24) << dialog->windowTitle().toStdString();
        dialog->hide();
    }
}

TEST_F(CleanupTest, UpdateStorageCardPathMovesExactLetterCaseOnly) {
    device.AddCard(u"SD Card");
    const Texts rows = {u"\\Storage Card\\Music\\a.mp3", u"\\storage card\\b.mp3",
                        u"file://\\Storage Card\\c.mp3", u"\\Storage Card\\Storage Card\\d.mp3",
                        u"\\Storage Card\\Storage Card.mp3"};
    SetRows(rows);
    device.modal.dialogScripts.push_back(Choose("Storage Card", "SD Card"));
    EXPECT_TRUE(UpdateStorageCardPath(document, services(), nullptr));
    EXPECT_EQ(Rows(), (Texts{u"\\SD Card\\Music\\a.mp3", u"\\storage card\\b.mp3",
                             u"file://\\Storage Card\\c.mp3", u"\\SD Card\\SD Card\\d.mp3",
                             u"\\SD Card\\Storage Card.mp3"}));
    EXPECT_EQ(document.UndoLabel(), ID_UPDATE_CARD_PATH);
    EXPECT_EQ(device.modal.dialogsRun, std::vector<QString>{"dialog180"});
    EXPECT_TRUE(device.messages.shown.empty());
}

TEST_F(CleanupTest, UpdateStorageCardPathChangesNothingWhenNothingIsChosen) {
    device.AddCard(u"SD Card");
    const Texts rows = {u"\\SD Card\\a.mp3", u"\\Storage Card\\b.mp3"};
    SetRows(rows);
    device.modal.dialogScripts.push_back(Choose("Storage Card", "SD Card", QDialog::Rejected));
    // The second script presses OK with the same folder on both sides, which must count as no
    // change just as Cancel does.
    device.modal.dialogScripts.push_back(Choose("SD Card", "SD Card"));
    EXPECT_FALSE(UpdateStorageCardPath(document, services(), nullptr));
    EXPECT_FALSE(UpdateStorageCardPath(document, services(), nullptr));
    EXPECT_EQ(Rows(), rows);
    // Both dialogs did run, so the two false results come from the choices and not from an early
    // return.
    EXPECT_EQ(device.modal.dialogsRun.size(), 2u);
}

TEST_F(CleanupTest, WithoutCardOrCandidateTheDialogIsNotShown) {
    SetRows({u"\\Storage Card\\a.mp3"});
    EXPECT_FALSE(UpdateStorageCardPath(document, services(), nullptr));
    EXPECT_EQ(device.messages.Texts(), Texts{u"No storage card is present."});
    // Now a card is present but no row names a folder to replace. The command ends silently: the
    // message count stays at the 1 from the first call.
    device.AddCard(u"SD Card");
    SetRows({u"\\d.mp3", u"http://x.y/a.mp3"});
    EXPECT_FALSE(UpdateStorageCardPath(document, services(), nullptr));
    EXPECT_TRUE(device.modal.dialogsRun.empty());
    EXPECT_EQ(device.messages.shown.size(), 1u);
}

TEST_F(CleanupTest, AtMostFiveCardsAreTaken) {
    for (const char16_t* name : {u"C1", u"C2", u"C3", u"C4", u"C5", u"C6"}) {
        device.AddCard(name);
    }
    // Six cards are mounted, so the sixth must be left out.
    EXPECT_EQ(EnumerateStorageCards(*device.files).size(), 5u);
}

}  // namespace
