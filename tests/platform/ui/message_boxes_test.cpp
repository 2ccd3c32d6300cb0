// Message boxes: each kind's buttons, icon and answers.
#include "platform/ui/message_boxes.h"

#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

#include "resources/resource_ids.h"

namespace {

// Holds what the timer callback copies off the box while it is up, so that the checks can run
// after Show has returned.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Shows a real message box and answers it once it is up.
int ShowAndAnswer(MessageKind kind, SeenBox& seen,
                  const std::function<void(QMessageBox*)>& answer) {
    // The timer is queued before Show because Show blocks until the box is answered. The box's own
    // event loop fires it, and by then the box is the active modal widget. Capturing seen by
    // reference works because the callback runs before Show returns.
    QTimer::singleShot(0, [&seen, answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // ASSERT_NE leaves the enclosing function without a value, which works here because the
        // lambda returns void. It also keeps the lines below from using a null box.
        ASSERT_NE(box, nullptr);
        // Everything is read before the answer is given, since the answer ends the box.
        // standardButtons() reports standard buttons only, so a button added with its own text
        // does not show up in the mask.
        seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
        answer(box);
    });
    QtMessageBoxes boxes;
    return boxes.Show(nullptr, u"Do you wish to save the playlist?", kind);
}

// Sends a press and release to the button, so the result comes from the box's own click handling.
// button() gives null for a button the box lacks, so which must be one that the kind shows.
void Click(QMessageBox::StandardButton which, QMessageBox* box) {
    QTest::mouseClick(box->button(which), Qt::LeftButton);
}

TEST(MessageBoxesTest, KindsGiveTheirButtonsIconsAndAnswers) {
    struct Case {
        MessageKind kind;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        std::function<void(QMessageBox*)> answer;
        int result;
    };
    constexpr auto SaveButtons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    const Case cases[] = {
        {MessageKind::Plain, QMessageBox::NoIcon, QMessageBox::Ok,
         [](QMessageBox* b) { Click(QMessageBox::Ok, b); }, IDOK},
        {MessageKind::Information, QMessageBox::Information, QMessageBox::Ok,
         [](QMessageBox* b) { Click(QMessageBox::Ok, b); }, IDOK},
        {MessageKind::Question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
         [](QMessageBox* b) { Click(QMessageBox::Yes, b); }, IDYES},
        {MessageKind::Question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
         [](QMessageBox* b) { Click(QMessageBox::No, b); }, IDNO},
        // Without a Cancel, Escape on a question answers No.
        {MessageKind::Question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
         [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }, IDNO},
        // The save question has a Cancel, and dismissing it in any way is that answer.
        {MessageKind::SaveQuestion, QMessageBox::Question, SaveButtons,
         [](QMessageBox* b) { Click(QMessageBox::No, b); }, IDNO},
        {MessageKind::SaveQuestion, QMessageBox::Question, SaveButtons,
         [](QMessageBox* b) { Click(QMessageBox::Cancel, b); }, IDCANCEL},
        {MessageKind::SaveQuestion, QMessageBox::Question, SaveButtons,
         [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }, IDCANCEL},
        {MessageKind::SaveQuestion, QMessageBox::Question, SaveButtons,
         [](QMessageBox* b) { b->close(); }, IDCANCEL},
        // The characters question's third button saves as M3U8; dismissing it answers No.
        {MessageKind::CharactersQuestion, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
         [](QMessageBox* b) { Click(QMessageBox::Yes, b); }, IDYES},
        {MessageKind::CharactersQuestion, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
         [](QMessageBox* b) {
             // This button has no StandardButton value, so it is found by its object name, and the
             // expected mask for this kind stays Yes | No.
             auto* asM3u8 = b->findChild<QAbstractButton*>(QStringLiteral("saveAsM3u8"));
             ASSERT_NE(asM3u8, nullptr);
             EXPECT_EQ(asM3u8->text(), QStringLiteral("Save as M3U8"));
             QTest::mouseClick(asM3u8, Qt::LeftButton);
         },
         IDSAVEASM3U8},
        {MessageKind::CharactersQuestion, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
         [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }, IDNO},
    };
    // Each row gets a new SeenBox. If the callback stopped early, the title would be empty and
    // fail below instead of matching what the row before had left.
    for (const Case& c : cases) {
        SeenBox seen;
        EXPECT_EQ(ShowAndAnswer(c.kind, seen, c.answer), c.result);
        EXPECT_EQ(seen.title, QStringLiteral("Tunewright"));
        EXPECT_EQ(seen.text, QStringLiteral("Do you wish to save the playlist?"));
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.buttons, c.buttons);
    }
}

// A message naming a long path is broken into lines, after the path's separators where it can,
// so that the box fits the screen with nothing left out.
TEST(MessageBoxesTest, ALongPathIsBrokenIntoLinesSoTheBoxFitsTheScreen) {
    QString folders;
    // Ten names of 34 characters and twenty of 35, backslash included, give 1040 characters
    // without a blank to wrap at.
    for (int i = 0; i < 30; ++i) {
        folders += QStringLiteral("AVeryLongFolderNameWithoutBlanks%1\\").arg(i);
    }
    // The first text can be broken after backslashes. The second has a run of 400 letters with no
    // separator, so it has to be broken inside the run.
    const QString texts[] = {
        QStringLiteral("The playlist could not be opened.\n\n\\Music\\") + folders +
            QStringLiteral("list.asx"),
        QStringLiteral("Only one name: ") + QString(400, QLatin1Char('x')) + QStringLiteral(".m3u"),
    };
    for (const QString& text : texts) {
        QString shown;
        int width = 0;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shown = box->text();
            // The frame is measured, not just the contents, because the window border has to fit
            // on the screen too.
            width = box->frameGeometry().width();
            box->accept();
        });
        QtMessageBoxes boxes;
        boxes.Show(nullptr, text.toStdU16String(), MessageKind::Plain);
        EXPECT_LE(width, QApplication::primaryScreen()->availableGeometry().width());
        // At least three breaks must be added: the first text has two of its own and must show
        // five or more, the second has none and must show three or more.
        EXPECT_GT(shown.count(QLatin1Char('\n')), text.count(QLatin1Char('\n')) + 2);
        // With the breaks taken out of both, the texts must be equal, so fitting may add breaks
        // but not drop or shorten anything. remove() changes shown itself, so the count above has
        // to come first.
        EXPECT_EQ(shown.remove(QLatin1Char('\n')), QString(text).remove(QLatin1Char('\n')));
    }
    // The path's lines end at its separators.
    const QString fitted = FitMessageText(QStringLiteral("\\Music\\") + folders,
                                          QFontMetrics(QApplication::font()), 300);
    // The input ends in a backslash, so the last line is held to the same rule. A break added at
    // the very end would give an empty last piece here and fail.
    for (const QString& line : fitted.split(QLatin1Char('\n'))) {
        EXPECT_TRUE(line.endsWith(QLatin1Char('\\'))) << line.toStdString();
        EXPECT_LE(QFontMetrics(QApplication::font()).horizontalAdvance(line), 300);
    }
}

}  // namespace
