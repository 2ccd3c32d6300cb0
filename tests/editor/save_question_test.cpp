// The save question as every command that replaces the list or ends the program asks it: each
// answer, with the rows, the modified flag and the file on disk afterwards.

#include <QApplication>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "core/playlist_file.h"
#include "tests/editor/editor_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::u16string_view Saved = u"\\My Documents\\mine.m3u";
constexpr std::u16string_view Other = u"\\My Documents\\other.m3u";
// The CRLF ending and the missing #EXTM3U line set these bytes apart from what a save writes, so
// reading the file back tells whether a save took place.
constexpr std::string_view SavedBefore = "\\before.mp3\r\n";

enum class Answer { YesSaved, YesSaveFails, YesSaveAsCancelled, No, Cancel };

struct AnswerCase {
    const char* name;
    Answer answer;
    bool goesOn;  // the command replaces the list or ends the program
};

const AnswerCase Answers[] = {
    {"Yes, saved", Answer::YesSaved, true},
    {"Yes, the save fails", Answer::YesSaveFails, false},
    {"Yes, Save As cancelled", Answer::YesSaveAsCancelled, false},
    {"No", Answer::No, true},
    {"Cancel (also Escape and the close button)", Answer::Cancel, false},
};

struct CommandCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores. The answers' names go only into a trace and may hold spaces.
    const char* name;
    // The commands get the fixture as its base class, so whatever they use has to be a public
    // member of EditorTest.
    std::function<void(EditorTest&)> run;
    bool ends;  // ends the program instead of replacing the list
};

class SaveQuestionTest : public EditorTest, public ::testing::WithParamInterface<CommandCase> {
  protected:
    void SetUp() override {
        device.MakeFolder(u"\\My Documents");
        device.Write(Saved, SavedBefore);
        device.Write(Other, "\\other.mp3\r\n");
    }

    // Two unsaved rows under a name that the answer decides.
    void Prepare(Answer answer) {
        // The tests call this once per answer, so it first puts back the file and drops the
        // messages and chooser answers that an earlier round may have left.
        device.Write(Saved, SavedBefore);
        device.messages.shown.clear();
        device.chooser.answers.clear();
        ASSERT_TRUE(Start());
        AddRows(U({u"\\a.mp3", u"\\b.mp3"}));
        // The path decides how a Yes turns out: \Gone is a folder that SetUp does not make, and an
        // empty path makes the save ask for a name.
        device.state.playlist.path = answer == Answer::YesSaveFails         ? u"\\Gone\\mine.m3u"
                                     : answer == Answer::YesSaveAsCancelled ? u""
                                                                            : std::u16string(Saved);
        editor->SetModified(true);
        device.messages.answers = {answer == Answer::No       ? IDNO
                                   : answer == Answer::Cancel ? IDCANCEL
                                                              : IDYES};
        if (answer == Answer::YesSaveAsCancelled) {
            // Has to come before Open's answer, because the save asks first. In the other order
            // Save As would receive the path of the other playlist and write there.
            device.chooser.answers.push_back(u"");  // the Save As chooser
        }
        device.chooser.answers.push_back(std::u16string(Other));  // Open's chooser
        device.state.recentPlaylists = {std::u16string(Other)};
        // One setup serves every command: the chooser, the recent list and the browser all lead to
        // the same playlist, so the checks need not know which command ran.
        companions.browserOutcome = {true, std::u16string(Other), false};
    }
};

// Each of the six commands runs through all five answers, 30 rounds in all, with a fresh Prepare
// before each.
TEST_P(SaveQuestionTest, OnlyASaveOrNoLetsTheCommandGoOn) {
    const CommandCase& command = GetParam();
    for (const AnswerCase& c : Answers) {
        SCOPED_TRACE(c.name);
        Prepare(c.answer);
        // Made after Prepare, which calls Start(), so that it watches the editor the command will
        // act on.
        QSignalSpy finished(editor.get(), &QDialog::finished);
        command.run(*this);

        // Only the first message is compared, so a later one, for example about a failed save,
        // does not disturb the check.
        EXPECT_EQ(MessageTexts().front(), u"Do you wish to save the playlist?");
        EXPECT_EQ(device.messages.shown.front().kind, MessageKind::SaveQuestion);
        // Only a successful save may change the file. The rows carry no tags or length, so the
        // save writes a length of 0 and the file name without its extension as the title.
        EXPECT_EQ(device.Read(Saved), c.answer == Answer::YesSaved
                                          ? "#EXTM3U\n#EXTINF:0,a\n\\a.mp3\n"
                                            "#EXTINF:0,b\n\\b.mp3\n"
                                          : std::string(SavedBefore));
        // Going on means either a replaced list or an ended program, never both. Where the program
        // ends, the rows are not looked at; the finished signal and the file decide.
        const bool replaced = c.goesOn && !command.ends;
        EXPECT_EQ(finished.count(), c.goesOn && command.ends ? 1 : 0);
        if (replaced) {
            EXPECT_THAT(Locations(), ElementsAre(u"\\other.mp3"));
            EXPECT_EQ(device.state.playlist.path, Other);
            EXPECT_FALSE(editor->Modified());
        } else if (!c.goesOn) {
            EXPECT_THAT(Locations(), ElementsAre(u"\\a.mp3", u"\\b.mp3"));
            EXPECT_TRUE(editor->Modified());
            // The path differs between the failing answers (\Gone, empty or the saved name), so
            // the test only requires that the other playlist's path was not taken over.
            EXPECT_NE(device.state.playlist.path, Other);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, SaveQuestionTest,
    ::testing::Values(
        CommandCase{"Open", [](EditorTest& t) { t.editor->OnCommand(ID_OPEN_PLAYLIST); }, false},
        CommandCase{"Recent", [](EditorTest& t) { t.editor->OnCommand(ID_RECENT_FIRST); }, false},
        CommandCase{"SearchPlaylists",
                    [](EditorTest& t) { t.editor->OnCommand(ID_SEARCH_PLAYLISTS); }, false},
        CommandCase{"DroppedPlaylist",
                    [](EditorTest& t) {
                        // A drop brings host paths, not device paths, so the device path is
                        // translated first.
                        emit t.List().filesDropped(
                            {QString::fromStdString(t.device.Host(Other).string())});
                    },
                    false},
        CommandCase{"Exit", [](EditorTest& t) { t.editor->OnCommand(IDCANCEL); }, true},
        CommandCase{"CloseButton",
                    [](EditorTest& t) {
                        // QDialog's own close handling rejects the dialog only while it is
                        // visible, so the window is shown first.
                        t.editor->show();
                        t.editor->close();
                    },
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

// Stands apart from the commands above because the result is an empty list, not the other
// playlist's row.
TEST_F(SaveQuestionTest, NewPlaylistEmptiesTheListOnlyAfterASaveOrNo) {
    for (const AnswerCase& c : Answers) {
        SCOPED_TRACE(c.name);
        Prepare(c.answer);
        editor->OnCommand(ID_NEW_PLAYLIST);
        EXPECT_EQ(editor->RowCount(), c.goesOn ? 0 : 2);
        EXPECT_EQ(editor->Modified(), !c.goesOn);
    }
}

// Answering No only permits the replacement. The changes count as dropped once another list has
// really taken their place, so a command that ends without one must leave the modified flag set.
TEST_F(SaveQuestionTest, NoThenNothingReplacedKeepsTheChangesForTheNextQuestion) {
    Prepare(Answer::No);
    device.chooser.answers = {u""};  // Open's chooser cancelled
    editor->OnCommand(ID_OPEN_PLAYLIST);
    EXPECT_TRUE(editor->Modified());
    EXPECT_EQ(editor->RowCount(), 2);

    companions.browserOutcome = {};  // the browser closed without a choice
    // Each question needs an answer of its own, so a new one is set before the next command.
    device.messages.answers = {IDNO};
    editor->OnCommand(ID_SEARCH_PLAYLISTS);
    EXPECT_TRUE(editor->Modified());

    device.messages.shown.clear();
    device.messages.answers = {IDCANCEL};
    editor->OnCommand(IDCANCEL);  // Exit still asks, and Cancel keeps the window
    EXPECT_THAT(MessageTexts(), ElementsAre(u"Do you wish to save the playlist?"));
    EXPECT_EQ(editor->result(), 0);
    device.messages.answers = {IDNO};
    // Created only now, so it counts the second Exit and not the cancelled one before it.
    QSignalSpy finished(editor.get(), &QDialog::finished);
    editor->OnCommand(IDCANCEL);
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(SaveQuestionTest, OneAnswerServesTheWholeCommand) {
    // A launch from the browser ends the program after the question was answered No.
    Prepare(Answer::No);
    // No playlist was chosen, and the last field asks the editor to end. The rows are still
    // modified at that point, so a second question would appear if the first answer were not
    // carried along.
    companions.browserOutcome = {false, u"", true};
    QSignalSpy finished(editor.get(), &QDialog::finished);
    editor->OnCommand(ID_SEARCH_PLAYLISTS);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_THAT(MessageTexts(), ElementsAre(u"Do you wish to save the playlist?"));
}

TEST_F(SaveQuestionTest, NoToADroppedPlaylistServesOnlyThatDrop) {
    Prepare(Answer::No);
    emit List().filesDropped({QString::fromStdString(device.Host(Other).string())});
    ASSERT_THAT(Locations(), ElementsAre(u"\\other.mp3"));
    editor->SetModified(true);  // an edit of the opened playlist, outside any command

    // If the No given for the drop were still remembered, the window would close here without a
    // word. Both the message and the visible window are therefore checked.
    device.messages.shown.clear();
    device.messages.answers = {IDCANCEL};
    editor->show();
    editor->close();
    EXPECT_THAT(MessageTexts(), ElementsAre(u"Do you wish to save the playlist?"));
    EXPECT_TRUE(editor->isVisible());
    // hide() sends no close event, so the question is not asked again.
    editor->hide();
}

TEST_F(SaveQuestionTest, EscapeAndTheCloseButtonOfTheRealQuestionKeepTheWindowOpen) {
    // Static, so that it outlives the test body: device.services goes on using it until the
    // fixture is taken down.
    static QtMessageBoxes realMessages;
    const Services& fake = *device.services;
    // The new object is complete before the assignment destroys the old one. The reference named
    // fake is good up to that point and must not be used after it.
    device.services = std::make_unique<Services>(
        Services{fake.files, fake.registry, fake.shell, fake.clock, fake.screen, realMessages,
                 fake.chooser, fake.modal, fake.version, fake.programPath});
    for (const auto& dismiss : std::vector<std::function<void(QMessageBox*)>>{
             [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); },
             [](QMessageBox* box) { box->close(); }}) {
        // The scripted No also acts as a guard: if the fake box were asked instead of the real
        // one, the window would close and the checks below would fail.
        Prepare(Answer::No);
        editor->show();
        // close() does not return until the box is answered, so the dismissal is queued beforehand
        // and runs inside the box's own event loop.
        QTimer::singleShot(0, [&dismiss] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            dismiss(box);
        });
        editor->close();
        EXPECT_TRUE(editor->isVisible());
        EXPECT_THAT(Locations(), ElementsAre(u"\\a.mp3", u"\\b.mp3"));
        EXPECT_TRUE(editor->Modified());
        editor->hide();
    }
}

}  // namespace
