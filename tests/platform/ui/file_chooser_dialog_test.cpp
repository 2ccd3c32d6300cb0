/*
 * Drives FileChooserDialog through its own widgets, found by object name, over the files of a
 * TestDevice. A test adjusts the fixture's request, calls Open, and then acts as the user would
 * with Tap, Type or keys. The outcome is read from ChosenPath, which stays empty until a name is
 * accepted, from the dialog's visibility, and from the messages the device recorded. The dialog is
 * shown without a modal loop, except in the last test, which goes through QtFileChooser and the
 * device's modal runner.
 */
#include "platform/ui/file_chooser_dialog.h"

#include <gmock/gmock.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "core/text.h"
#include "platform/shell.h"
#include "platform/ui/qt_text.h"
#include "tests/support/fakes.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Kind = FileChooserDialog::Kind;

// The order counts: filterIndex starts at zero, so 0 is *.asx, 1 is *.m3u and 2 is *.*, and the
// tests pick filters by these numbers.
const std::vector<FileFilter> PlaylistTypes = {{u"Windows Media Playlist (*.asx)", u"*.asx"},
                                               {u"M3U Playlist (*.m3u)", u"*.m3u"},
                                               {u"All Files (*.*)", u"*.*"}};

class FileChooserDialogTest : public testing::Test {
  protected:
    TestDevice device;
    FileChooserRequest request;

    FileChooserDialogTest() {
        // The names probe the listing: "b.ASX" differs from its pattern in case, "notes" has no
        // extension, ".hidden.asx" matches a pattern but is hidden, and "live.asx" sits one folder
        // down.
        device.Write(u"\\Music\\b.ASX");
        device.Write(u"\\Music\\a.asx");
        device.Write(u"\\Music\\c.m3u");
        device.Write(u"\\Music\\notes");
        device.Write(u"\\Music\\.hidden.asx");
        device.Write(u"\\Music\\rock\\live.asx");
        device.MakeFolder(u"\\Music\\Jazz");
        device.MakeFolder(u"\\My Documents");
        request.filters = PlaylistTypes;
        request.initialFolder = u"\\Music\\";
        request.title = u"Save Playlist";
        // OFN_OVERWRITEPROMPT makes a save over an existing file ask first; tests that want no
        // question replace the flags.
        request.flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    }

    // The dialog is built from the request as it stands at the call, so a test has to change the
    // request before it.
    std::unique_ptr<FileChooserDialog> Open(Kind kind = Kind::Save) {
        auto dialog =
            std::make_unique<FileChooserDialog>(*device.files, device.messages, request, kind);
        // Tests tell an open chooser from a closed one by isVisible, so it has to be shown first.
        dialog->show();
        return dialog;
    }

    template <typename T>
    static T* Part(QDialog& dialog, const char* name) {
        T* part = dialog.findChild<T*>(QString::fromLatin1(name));
        // EXPECT and not ASSERT, as a fatal assertion can only stand in a function that returns
        // void.
        EXPECT_NE(part, nullptr) << name;
        return part;
    }

    static std::vector<QString> Rows(QDialog& dialog) {
        std::vector<QString> rows;
        auto* list = Part<QListWidget>(dialog, "chooser-list");
        for (int i = 0; i < list->count(); ++i) {
            rows.push_back(list->item(i)->text());
        }
        return rows;
    }

    static void Tap(QDialog& dialog, const QString& row, bool twice = false) {
        auto* list = Part<QListWidget>(dialog, "chooser-list");
        auto found = list->findItems(row, Qt::MatchExactly);
        // A failure here returns from Tap alone; the calling test goes on.
        ASSERT_EQ(found.size(), 1) << row.toStdString();
        // The point is taken once, before the first click. If that click opens a folder, the
        // second one lands on whatever row now stands in the same place, as a finger's would.
        QPoint at = list->visualItemRect(found[0]).center();
        // A double tap arrives as press, release, double-click, release.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        if (twice) {
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
        }
    }

    // Replaces whatever the name box holds and presses OK, so a typed name takes the same way as a
    // user's. The name may be refused, and then the dialog is still open on return.
    static void Type(QDialog& dialog, const QString& name) {
        Part<QLineEdit>(dialog, "chooser-name")->setText(name);
        QTest::mouseClick(Part<QPushButton>(dialog, "chooser-ok"), Qt::LeftButton);
    }

    static QString Shown(QDialog& dialog) { return Part<QLabel>(dialog, "chooser-folder")->text(); }
};

TEST_F(FileChooserDialogTest, ListsFoldersThenMatchingFilesByName) {
    request.filterIndex = 0;
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Save Playlist"));
    EXPECT_EQ(Shown(*dialog), QStringLiteral("\\Music\\"));
    // "*.asx" matches "b.ASX"; hidden entries stay out of the list.
    EXPECT_THAT(Rows(*dialog), ElementsAre("Jazz", "rock", "a.asx", "b.ASX"));

    auto* filter = Part<QComboBox>(*dialog, "chooser-filter");
    ASSERT_EQ(filter->count(), 3);
    EXPECT_EQ(filter->itemText(1), QStringLiteral("M3U Playlist (*.m3u)"));
    filter->setCurrentIndex(1);
    EXPECT_THAT(Rows(*dialog), ElementsAre("Jazz", "rock", "c.m3u"));
    filter->setCurrentIndex(2);
    // "*.*" takes every file that is not hidden, also "notes", which has no dot.
    EXPECT_THAT(Rows(*dialog), ElementsAre("Jazz", "rock", "a.asx", "b.ASX", "c.m3u", "notes"));
}

// "All Playlists" holds several patterns: it lists every file of any of them, and a typed name
// without a type is saved with the first.
TEST_F(FileChooserDialogTest, FilterOfSeveralTypesListsThemAllAndSavesAsTheFirst) {
    request.filters = {{u"All Playlists", u"*.asx;*.m3u"}};
    auto dialog = Open();
    EXPECT_THAT(Rows(*dialog), ElementsAre("Jazz", "rock", "a.asx", "b.ASX", "c.m3u"));
    Type(*dialog, "mix");
    // The first pattern, "*.asx", gives "mix" its type; the second only widens the list.
    EXPECT_EQ(dialog->ChosenPath(), u"\\Music\\mix.asx");
}

TEST_F(FileChooserDialogTest, StartsInTheRequestedFolderOrTheRoot) {
    struct Case {
        std::u16string initial;
        QString shown;
    };
    // The folder is found without regard to case but shown as the request spells it, with a
    // closing backslash added where it lacks one. A missing folder, an empty name and a path that
    // names a file all fall back to the root.
    const Case cases[] = {{u"\\music", "\\music\\"},
                          {u"\\Music\\rock\\", "\\Music\\rock\\"},
                          {u"\\Gone\\", "\\"},
                          {u"", "\\"},
                          {u"\\Music\\a.asx", "\\"}};
    // The initial folder is read at opening, so each case needs a new dialog.
    for (const Case& c : cases) {
        request.initialFolder = c.initial;
        auto dialog = Open();
        EXPECT_EQ(Shown(*dialog), c.shown) << Narrow(c.initial);
    }
    request.filterIndex = 2;
    auto dialog = Open();
    EXPECT_EQ(Part<QComboBox>(*dialog, "chooser-filter")->currentIndex(), 2);
}

TEST_F(FileChooserDialogTest, TapsOpenFoldersAndGoUp) {
    auto dialog = Open();
    auto* up = Part<QPushButton>(*dialog, "chooser-up");
    // One tap is enough to open a folder; for a file it takes two to accept.
    Tap(*dialog, "rock");
    EXPECT_EQ(Shown(*dialog), QStringLiteral("\\Music\\rock\\"));
    EXPECT_THAT(Rows(*dialog), ElementsAre("live.asx"));
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(Shown(*dialog), QStringLiteral("\\Music\\"));
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(Shown(*dialog), QStringLiteral("\\"));
    // There is nothing above the root, so the button is off rather than doing nothing.
    EXPECT_FALSE(up->isEnabled());
    EXPECT_THAT(Rows(*dialog), ElementsAre("Music", "My Documents"));

    // A double tap on a folder only opens it, even with a file where the second tap lands.
    Tap(*dialog, "Music", true);
    // "Music" was the top row of the root, and "Jazz" is the top row of the folder it opens. Were
    // the second tap taken as a new one, the chooser would now show "\Music\Jazz\".
    EXPECT_EQ(Shown(*dialog), QStringLiteral("\\Music\\"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_THAT(dialog->ChosenPath(), IsEmpty());
}

TEST_F(FileChooserDialogTest, TapNamesAFileAndDoubleTapAcceptsIt) {
    request.flags = OFN_HIDEREADONLY;
    auto dialog = Open(Kind::Open);
    // The first tap only copies the row's text to the name box; it must not close the chooser.
    Tap(*dialog, "b.ASX");
    EXPECT_EQ(Part<QLineEdit>(*dialog, "chooser-name")->text(), QStringLiteral("b.ASX"));
    EXPECT_TRUE(dialog->isVisible());
    // The box still holds "b.ASX" here, so the result shows that the tapped row decides and not
    // the earlier name.
    Tap(*dialog, "a.asx", true);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->ChosenPath(), u"\\Music\\a.asx");
}

TEST_F(FileChooserDialogTest, TypedNamesGiveFullPathsOrAreRefused) {
    // An empty path and an empty message together mean a name that is ignored without a word.
    struct Case {
        QString typed;
        std::u16string defaultExtension;
        std::u16string path;     // empty: the chooser stays open
        std::u16string message;  // shown when refused
        int filter = 0;          // the selected filter: *.asx, *.m3u, *.*
    };
    // A name without a known type gets one: the default extension if the request has it, else the
    // selected filter's, and none under "*.*". So "Mix" gives "Mix.lnk" with lnk, "Mix.m3u" under
    // filter 1 and plain "Mix" under filter 2. A type from the filters stays as typed, even when
    // another filter is selected, as "Mix.M3U" under *.asx. Blanks around the name are dropped. A
    // relative folder counts from the shown one and a leading backslash from the root; the refusal
    // of a missing folder names it in full.
    const Case cases[] = {
        {"Mix", u"", u"\\Music\\Mix.asx", u""},
        {"Mix", u"", u"\\Music\\Mix.m3u", u"", 1},
        {"Mix", u"", u"\\Music\\Mix", u"", 2},
        {"Mix", u"lnk", u"\\Music\\Mix.lnk", u""},
        {"Mix.asx", u"lnk", u"\\Music\\Mix.asx", u""},
        // A dot alone is no type: the selected filter's is added as to a name without one.
        {"Best of 2010.v2", u"", u"\\Music\\Best of 2010.v2.asx", u""},
        {"Best of 2010.v2", u"", u"\\Music\\Best of 2010.v2.m3u", u"", 1},
        {"Best of 2010.v2", u"", u"\\Music\\Best of 2010.v2", u"", 2},
        {"Best of 2010.v2", u"lnk", u"\\Music\\Best of 2010.v2.lnk", u""},
        {"Mix.M3U", u"", u"\\Music\\Mix.M3U", u""},
        {"  Mix.asx ", u"", u"\\Music\\Mix.asx", u""},
        {"rock\\Mix.asx", u"", u"\\Music\\rock\\Mix.asx", u""},
        {"\\My Documents\\Mix.asx", u"", u"\\My Documents\\Mix.asx", u""},
        {"Gone\\Mix.asx", u"", u"", u"\\Music\\Gone\\\nThe folder does not exist."},
        {"\\Gone\\Mix", u"lnk", u"", u"\\Gone\\\nThe folder does not exist."},
        {"Mix?.asx", u"", u"", u"The file name is not valid."},
        {"..\\Mix.asx", u"", u"", u"The file name is not valid."},
        {"   ", u"", u"", u""},
    };
    for (const Case& c : cases) {
        // The device serves all the cases, so a refusal left from an earlier one would be counted
        // again.
        device.messages.shown.clear();
        request.defaultExtension = c.defaultExtension;
        request.filterIndex = c.filter;
        auto dialog = Open();
        Type(*dialog, c.typed);
        EXPECT_EQ(dialog->ChosenPath(), c.path) << c.typed.toStdString();
        // The chooser closes exactly when it has a path; a refused name leaves it open for another
        // try.
        EXPECT_EQ(dialog->isVisible(), c.path.empty()) << c.typed.toStdString();
        if (c.message.empty()) {
            EXPECT_THAT(device.messages.shown, IsEmpty()) << c.typed.toStdString();
        } else {
            EXPECT_THAT(device.messages.Texts(), ElementsAre(c.message)) << c.typed.toStdString();
        }
    }
}

// The program chooser reaches the host's programs: by absolute path, or by a command name on
// PATH that is no entry of the shown folder.
TEST_F(FileChooserDialogTest, ProgramChooserTakesHostPrograms) {
    // Gives the shown folder an entry with the name of a host command, so that the two compete.
    device.Write(u"\\Music\\sh");
    // If the host has no env, "?" is a path the chooser cannot give, and the case fails instead of
    // passing by chance.
    const std::u16string onPath = FromUtf8(FindHostProgram("env").value_or("?"));
    struct Case {
        QString typed;
        bool hostPrograms;
        std::u16string path;
    };
    // With host programs on, an absolute path has to name a program that exists, while a bare name
    // is looked for in the shown folder and then on PATH. A bare name found in neither place still
    // gives a path in the shown folder. With host programs off, "/bin/sh" is refused and "env" is
    // just a name in the folder. No type is added to these names.
    const Case cases[] = {
        {"/bin/sh", true, u"/bin/sh"},
        {"env", true, onPath},
        {"sh", true, u"\\Music\\sh"},  // the folder's own entry comes first
        {"/nonexistent/player", true, u""},
        {"no-such-program-anywhere", true, u"\\Music\\no-such-program-anywhere"},
        {"/bin/sh", false, u""},
        {"env", false, u"\\Music\\env"},
    };
    for (const Case& c : cases) {
        request.hostPrograms = c.hostPrograms;
        request.flags = OFN_HIDEREADONLY;
        auto dialog = Open(Kind::Open);
        Type(*dialog, c.typed);
        EXPECT_EQ(dialog->ChosenPath(), c.path) << c.typed.toStdString() << c.hostPrograms;
    }
}

TEST_F(FileChooserDialogTest, TheNameBoxHasTheFocusAtOpeningAndAfterATapOnAFolder) {
    auto dialog = Open();
    auto* name = Part<QLineEdit>(*dialog, "chooser-name");
    EXPECT_EQ(dialog->focusWidget(), name);
    Tap(*dialog, "rock");
    // The click lands in the list, so the chooser has to hand the focus back; a name can then be
    // typed right after entering the folder.
    EXPECT_EQ(dialog->focusWidget(), name);
    Tap(*dialog, "live.asx");  // a file only fills the name box
    EXPECT_EQ(name->text(), QStringLiteral("live.asx"));
}

// Tab reaches the list; Enter opens a folder and takes a file, Backspace goes up, and the name
// box follows the selected file.
TEST_F(FileChooserDialogTest, WorksFromTheKeyboard) {
    request.flags = OFN_HIDEREADONLY;
    auto dialog = Open(Kind::Open);
    dialog->activateWindow();
    // Focus follows the active window, so the keys below would go astray before the window is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    auto* list = Part<QListWidget>(*dialog, "chooser-list");
    auto* name = Part<QLineEdit>(*dialog, "chooser-name");
    // Looks up the focus at each call, so a key goes where the one before it left the focus.
    auto key = [&](Qt::Key which) { QTest::keyClick(dialog->focusWidget(), which); };
    auto current = [&] { return list->currentItem() ? list->currentItem()->text() : QString(); };

    key(Qt::Key_Tab);
    ASSERT_EQ(dialog->focusWidget(), list);
    // Entering the list by Tab has to make a row current, or the arrow keys would have no place to
    // start from.
    EXPECT_EQ(current(), "Jazz");
    key(Qt::Key_Down);
    // The rows are Jazz, rock, a.asx, b.ASX, so one step down from Jazz opens "rock".
    key(Qt::Key_Return);
    EXPECT_EQ(Shown(*dialog), QStringLiteral("\\Music\\rock\\"));
    // Unlike after a tap, the focus stays in the list, so the keyboard can go on from there.
    EXPECT_EQ(dialog->focusWidget(), list);
    EXPECT_EQ(current(), "live.asx");
    EXPECT_EQ(name->text(), "live.asx");

    key(Qt::Key_Backspace);
    EXPECT_EQ(Shown(*dialog), QStringLiteral("\\Music\\"));
    // Going up puts the mark on the folder that was left, not on the first row; the next step down
    // therefore reaches "a.asx".
    EXPECT_EQ(current(), "rock");  // the folder just left
    key(Qt::Key_Down);
    EXPECT_EQ(name->text(), "a.asx");
    key(Qt::Key_Down);
    EXPECT_EQ(name->text(), "b.ASX");
    // Key_Enter is the keypad's key and Key_Return the main one; the list has to take both.
    key(Qt::Key_Enter);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->ChosenPath(), u"\\Music\\b.ASX");
}

TEST_F(FileChooserDialogTest, TypedFolderIsOpened) {
    auto dialog = Open();
    Type(*dialog, "JAZZ");
    // The folder on the device is "Jazz", but the path keeps the spelling that was typed.
    EXPECT_EQ(Shown(*dialog), QStringLiteral("\\Music\\JAZZ\\"));
    EXPECT_TRUE(dialog->isVisible());
    // The box is emptied, since the text was a folder and the file's name is still to come.
    EXPECT_TRUE(Part<QLineEdit>(*dialog, "chooser-name")->text().isEmpty());
}

TEST_F(FileChooserDialogTest, AsksBeforeReplacingAnExistingFile) {
    // The answers are used up in order: No to the first question, Yes to the second.
    device.messages.answers = {IDNO, IDYES};
    auto dialog = Open();
    Type(*dialog, "A.ASX");
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_EQ(device.messages.shown.size(), 1u);
    // The question carries the name alone, as typed, and not the full path.
    EXPECT_EQ(device.messages.shown[0].text, u"A.ASX already exists.\nDo you want to replace it?");
    EXPECT_EQ(device.messages.shown[0].kind, MessageKind::Question);
    // After No the name is still in the box, so pressing OK again is enough to be asked once more.
    QTest::mouseClick(Part<QPushButton>(*dialog, "chooser-ok"), Qt::LeftButton);
    EXPECT_EQ(dialog->ChosenPath(), u"\\Music\\A.ASX");

    // The open kind, and a save without the flag, never ask.
    device.messages.shown.clear();
    request.flags = OFN_HIDEREADONLY;
    for (Kind kind : {Kind::Open, Kind::Save}) {
        auto again = Open(kind);
        Type(*again, "a.asx");
        EXPECT_EQ(again->ChosenPath(), u"\\Music\\a.asx");
    }
    EXPECT_THAT(device.messages.shown, IsEmpty());
}

// The request's confirm decides before the chooser closes: refused, the chooser stays; it may
// also return another path.
TEST_F(FileChooserDialogTest, TheRequestsConfirmDecidesBeforeClosing) {
    std::vector<std::u16string> asked;
    // Gets the finished path, with folder and type. Returning nothing refuses it, and a returned
    // path takes its place, so "new.asx" is chosen as "new.asx8".
    request.confirm = [&](const std::u16string& path) -> std::optional<std::u16string> {
        asked.push_back(path);
        if (path.ends_with(u".m3u")) {
            return std::nullopt;
        }
        return path + u"8";
    };
    auto dialog = Open();
    Type(*dialog, "new.m3u");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->ChosenPath().empty());
    Type(*dialog, "new.asx");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->ChosenPath(), u"\\Music\\new.asx8");
    // One call for each press of OK, in order, with the path as it was before the confirm changed
    // it.
    EXPECT_EQ(asked, (std::vector<std::u16string>{u"\\Music\\new.m3u", u"\\Music\\new.asx"}));
}

TEST_F(FileChooserDialogTest, PathMustFitTheBufferWithItsZero) {
    const std::u16string folderName(200, u'f');
    device.MakeFolder(u"\\" + folderName);
    request.initialFolder = u"\\" + folderName + u"\\";
    request.filterIndex = 2;  // "*.*": nothing is appended to the typed name
    // "\" + 200 + "\" is 202 characters; a name of 57 makes 259, which fits with the zero.
    for (int length : {57, 58}) {
        device.messages.shown.clear();
        auto dialog = Open();
        Type(*dialog, QString(length, QLatin1Char('n')));
        if (length == 57) {
            EXPECT_EQ(dialog->ChosenPath().size(), 259u);
            EXPECT_THAT(device.messages.shown, IsEmpty());
        } else {
            // 202 and 58 make 260 characters, 261 with the zero, one more than MAX_PATH holds.
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_THAT(device.messages.Texts(), ElementsAre(u"The file name is too long."));
        }
    }
}

TEST_F(FileChooserDialogTest, ChooserRunsThroughTheModalRunner) {
    QWidget owner;
    request.owner = static_cast<const QWidget*>(&owner);
    request.file = u"Podcast QuickLaunch";
    request.defaultExtension = u"lnk";
    QtFileChooser chooser(*device.files, device.messages, device.modal);

    QWidget* parent = nullptr;
    QString title;
    QString suggested;
    // The script takes the user's part while the modal runner has the dialog, and what it returns
    // is the result of the run. The values are copied out here, while the dialog is at hand.
    device.modal.dialogScripts.push_back([&](QDialog& dialog) {
        parent = dialog.parentWidget();
        title = dialog.windowTitle();
        suggested = Part<QLineEdit>(dialog, "chooser-name")->text();
        QTest::mouseClick(Part<QPushButton>(dialog, "chooser-ok"), Qt::LeftButton);
        return dialog.result();
    });
    // On success the call returns 1 and writes the chosen path back into the request's file, which
    // until then held the suggested name.
    EXPECT_EQ(chooser.GetSaveFileName(request), 1);
    EXPECT_EQ(parent, &owner);
    EXPECT_EQ(title, QStringLiteral("Save Playlist"));
    EXPECT_EQ(suggested, QStringLiteral("Podcast QuickLaunch"));
    EXPECT_EQ(request.file, u"\\Music\\Podcast QuickLaunch.lnk");
    EXPECT_THAT(device.modal.dialogsRun, ElementsAre("file-chooser"));

    // Cancel, and a run that ends accepted without a chosen path, leave the request as it was.
    request.file = u"Mix";
    device.modal.dialogScripts.push_back([&](QDialog& dialog) {
        QTest::mouseClick(Part<QPushButton>(dialog, "chooser-cancel"), Qt::LeftButton);
        return dialog.result();
    });
    // Accepts without pressing OK, so the dialog has no path; the result alone must not count as
    // success.
    device.modal.dialogScripts.push_back([](QDialog&) { return int(QDialog::Accepted); });
    // The two calls take the two scripts in the order they were added, the cancelled one first.
    EXPECT_EQ(chooser.GetOpenFileName(request), 0);
    EXPECT_EQ(chooser.GetOpenFileName(request), 0);
    EXPECT_EQ(request.file, u"Mix");
}

}  // namespace
