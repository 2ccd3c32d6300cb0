// Start-up: the argument text with host paths turned into device paths, and the three modes.

#include "app/playlist_app.h"

#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <QUrl>

#include "app/companion_windows.h"
#include "editor/editor_dialog.h"
#include "editor/entry_list_ctrl.h"
#include "platform/ui/qt_text.h"
#include "tests/support/fakes.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks how the command line becomes one text and what the program does with that text. The first
// two tests pass argument lists and a device's files to ArgumentText and compare the text and the
// morePlaylists flag. The StartModeTest cases hand such a text to RunEditor, where a dialog script
// receives the editor and supplies its result. Whatever a test needs from the open editor is
// therefore read inside the script, while the messages, the dialogs run and the playlist path are
// read from the device afterwards.
QString HostText(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

TEST(ArgumentTextTest, JoinsArgumentsAndTurnsDeviceHostPathsIntoDevicePaths) {
    TestDevice device;
    device.AddCard(u"Storage Card");
    const auto home = device.Write(u"\\My Documents\\Party.asx");
    const auto card = device.Write(u"\\Storage Card\\Lists\\Road Trip.m3u");
    struct Case {
        QStringList arguments;
        const char16_t* text;
    };
    // The empty middle argument keeps the separators on both sides, so "a", "" and "b" give "a  b"
    // with two blanks.
    const Case cases[] = {
        {{}, u""},
        {{HostText(home)}, u"\\My Documents\\Party.asx"},
        {{HostText(card)}, u"\\Storage Card\\Lists\\Road Trip.m3u"},
        {{QStringLiteral("-p")}, u"-p"},
        {{QStringLiteral("\\My Documents\\list.ASX")}, u"\\My Documents\\list.ASX"},
        {{QStringLiteral("/etc/list.asx")}, u"/etc/list.asx"},  // outside the device: as it is
        {{QStringLiteral("-p"), QStringLiteral("x")}, u"-p x"},
        {{QStringLiteral("a"), QString(), QStringLiteral("b")}, u"a  b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlaylistApp::ArgumentText(c.arguments, *device.files).text, c.text)
            << c.arguments.join(' ').toStdString();
    }
}

TEST(ArgumentTextTest, TakesWhatADesktopPasses) {
    TestDevice device;
    const auto party = device.Write(u"\\My Documents\\Party.asx");
    device.Write(u"\\My Documents\\Road Trip.m3u");
    device.Write(u"\\My Documents\\notes.txt");
    // The folder carries a playlist ending, so that the case naming it before Party.asx shows that
    // the ending alone does not make a name the chosen file.
    device.MakeFolder(u"\\My Documents\\Folder.m3u");
    // The current directory belongs to the whole process, so it is kept here and put back at the
    // end for the tests that follow.
    const QString before = QDir::currentPath();
    // Bare names such as Party.asx are resolved against the current directory, so this has to come
    // before the first ArgumentText call.
    QDir::setCurrent(HostText(device.Host(u"\\My Documents")));
    struct Case {
        QStringList arguments;
        std::u16string text;
        bool morePlaylists = false;
    };
    const QString documents = HostText(device.Host(u"\\My Documents"));
    // A file URL is turned into a path when its host is empty or localhost in any case; with
    // another host the text stays as given. In the pair gone.pls and Party.asx the second is
    // opened and the missing first one still sets morePlaylists, whereas notes.txt beside
    // Party.asx does not. With gone.pls and x neither the single names nor the joined one is a
    // file, so the joined text comes back unchanged.
    const Case cases[] = {
        {{QStringLiteral("Party.asx")}, u"\\My Documents\\Party.asx"},  // relative
        {{QStringLiteral("../My Documents/./Road Trip.m3u")}, u"\\My Documents\\Road Trip.m3u"},
        {{QUrl::fromLocalFile(HostText(party)).toString()}, u"\\My Documents\\Party.asx"},
        {{QStringLiteral("file://") + documents + QStringLiteral("/Road%20Trip.m3u")},
         u"\\My Documents\\Road Trip.m3u"},
        {{QStringLiteral("file://LocalHost") + documents + QStringLiteral("/Party.asx")},
         u"\\My Documents\\Party.asx"},
        {{QStringLiteral("file://elsewhere") + documents + QStringLiteral("/Party.asx")},
         u"file://elsewhere" + FromQString(documents) + u"/Party.asx"},
        // A name with a blank split by the shell is joined again.
        {{QStringLiteral("Road"), QStringLiteral("Trip.m3u")}, u"\\My Documents\\Road Trip.m3u"},
        // Of several arguments the first that names a playlist file; the others of a playlist
        // type are told of.
        {{QStringLiteral("notes.txt"), QStringLiteral("Folder.m3u"), QStringLiteral("Party.asx"),
          QStringLiteral("Road Trip.m3u")},
         u"\\My Documents\\Party.asx",
         true},
        {{QStringLiteral("gone.pls"), QStringLiteral("Party.asx")},
         u"\\My Documents\\Party.asx",
         true},
        {{QStringLiteral("Party.asx"), QStringLiteral("notes.txt")}, u"\\My Documents\\Party.asx"},
        // One argument of a playlist type that is not there: opened, so the editor says why.
        {{QStringLiteral("gone.pls")}, u"\\My Documents\\gone.pls"},
        {{QStringLiteral("notes.txt")}, u"notes.txt"},
        {{QStringLiteral("gone.pls"), QStringLiteral("x")}, u"gone.pls x"},
        {{QStringLiteral("http://example.org/a.m3u")}, u"http://example.org/a.m3u"},
    };
    for (const auto& c : cases) {
        const StartArguments start = PlaylistApp::ArgumentText(c.arguments, *device.files);
        // The bar keeps the borders between arguments visible in a failure, which a blank would
        // hide for the split name.
        EXPECT_EQ(start.text, c.text) << c.arguments.join('|').toStdString();
        EXPECT_EQ(start.morePlaylists, c.morePlaylists) << c.arguments.join('|').toStdString();
    }
    QDir::setCurrent(before);
}

class StartModeTest : public ::testing::Test {
  protected:
    TestDevice device;
    CompanionWindows companions;  // the program's own wiring

    // Gives back RunEditor's result, which these tests expect to be true when the editor was run
    // and false when quick launch ended without it.
    bool Run(std::u16string_view text, bool morePlaylists = false) {
        return PlaylistApp::RunEditor(*device.services, device.state, companions,
                                      {std::u16string(text), morePlaylists});
    }
};

// The text has blanks and a tab around it and an upper-case ending, while the file was written as
// list.asx. The path must lose the outer white space but keep the spelling of the argument, and
// the single row proves that the file was found all the same.
TEST_F(StartModeTest, APlaylistArgumentOpensTheFileInTheEditor) {
    device.Write(u"\\My Documents\\list.asx",
                 "<asx version=\"3.0\"><entry><ref href=\"\\Music\\a.mp3\"/></entry></asx>");
    // Stays at -1 if the script never runs, which cannot be confused with an empty list.
    int rows = -1;
    device.modal.dialogScripts = {[&rows](QDialog& dialog) {
        // The cast is unchecked and relies on the editor being the first dialog run.
        rows = static_cast<EditorDialog&>(dialog).RowCount();
        return static_cast<int>(QDialog::Rejected);
    }};
    EXPECT_TRUE(Run(u"  \\My Documents\\list.ASX \t"));
    EXPECT_THAT(device.modal.dialogsRun, ElementsAre("dialog102"));
    EXPECT_EQ(device.state.playlist.path, u"\\My Documents\\list.ASX");
    EXPECT_EQ(rows, 1);
}

TEST_F(StartModeTest, PlaylistsLeftUnopenedAreToldOfOverTheEditor) {
    device.Write(u"\\My Documents\\list.asx",
                 "<asx version=\"3.0\"><entry><ref href=\"\\Music\\a.mp3\"/></entry></asx>");
    // Starts as true so that the check below also fails when the script never runs.
    bool shownBefore = true;
    device.modal.dialogScripts = {[this, &shownBefore](QDialog& dialog) {
        shownBefore = !device.messages.shown.empty();
        // The message only comes once the editor is shown and events are handled, so the script
        // does both before it closes the dialog.
        dialog.show();
        QCoreApplication::processEvents();
        return static_cast<int>(QDialog::Rejected);
    }};
    EXPECT_TRUE(Run(u"\\My Documents\\list.asx", true));
    EXPECT_EQ(device.state.playlist.path, u"\\My Documents\\list.asx");
    EXPECT_FALSE(shownBefore);
    EXPECT_THAT(device.messages.Texts(), ElementsAre(u"Only the first playlist was opened."));
}

TEST_F(StartModeTest, OtherArgumentsStartAnEmptyEditorWithAMessageNamingThem) {
    struct Case {
        const char16_t* text;
        const char16_t* message;  // nullptr: none
    };
    // Blank text counts as no argument. Otherwise the message quotes the text without its outer
    // blanks, so " -p x" is named as "-p x", while quotation marks stay part of the name.
    const Case cases[] = {
        {u"", nullptr},
        {u"   ", nullptr},
        {u"\\m3u", u"The playlist could not be opened.\n\n\\m3u"},
        {u"\\list.wpl", u"The playlist could not be opened.\n\n\\list.wpl"},
        {u"\"\\a.asx\"", u"The playlist could not be opened.\n\n\"\\a.asx\""},
        {u" -p x", u"The playlist could not be opened.\n\n-p x"},
        {u"/etc/list.asx", u"The playlist could not be opened.\n\n/etc/list.asx"},
        {u"\\gone.m3u", u"The playlist could not be opened.\n\n\\gone.m3u"},
    };
    for (const Case& c : cases) {
        // All cases share one device, so its records are emptied first; otherwise the second case
        // would already find two dialogs.
        device.modal.dialogsRun.clear();
        device.messages.shown.clear();
        device.state.playlist.path.clear();
        // The message comes once the editor is on the screen, over it.
        bool shownBefore = true;
        device.modal.dialogScripts = {[this, &shownBefore](QDialog& dialog) {
            shownBefore = !device.messages.shown.empty();
            dialog.show();
            QCoreApplication::processEvents();
            return static_cast<int>(QDialog::Rejected);
        }};
        EXPECT_TRUE(Run(c.text)) << Narrow(c.text);
        EXPECT_FALSE(shownBefore) << Narrow(c.text);
        EXPECT_THAT(device.modal.dialogsRun, ElementsAre("dialog102")) << Narrow(c.text);
        EXPECT_TRUE(device.state.playlist.path.empty()) << Narrow(c.text);
        if (c.message) {
            EXPECT_THAT(device.messages.Texts(), ElementsAre(c.message)) << Narrow(c.text);
        } else {
            EXPECT_THAT(device.messages.Texts(), IsEmpty()) << Narrow(c.text);
        }
    }
}

TEST_F(StartModeTest, QuickLaunchWithNoPodcastsSaysSoAloneWithoutTheEditor) {
    EXPECT_FALSE(Run(u"-P"));
    EXPECT_THAT(device.messages.Texts(), ElementsAre(u"No media files found in podcast folder."));
    // Stops the test here if there is no message, because the next line reads the first element.
    ASSERT_EQ(device.messages.shown.size(), 1u);
    EXPECT_EQ(device.messages.shown[0].parent, nullptr) << "no half-built editor behind it";
    EXPECT_TRUE(device.modal.dialogsRun.empty());
}

TEST_F(StartModeTest, ADroppedFolderAddsItsMediaFilesWithThoseOfItsSubfolders) {
    device.Write(u"\\Music\\a.mp3");
    device.Write(u"\\Music\\notes.txt");
    device.Write(u"\\Music\\Live\\b.wma");
    EditorDialog editor(*device.services, device.state, companions);
    ASSERT_TRUE(editor.StartUp());
    // Puts the file in the list under another spelling first. The drop must recognise \Music\a.mp3
    // as the same entry, so two rows are expected and not three.
    ASSERT_EQ(editor.ReplaceEntries({u"\\Music\\A.MP3"}), 0);
    // Raises the list's signal directly with a host path, as a drop from the desktop would give,
    // so the path also has to be turned back into a device path.
    emit editor.List().filesDropped({HostText(device.Host(u"\\Music"))});
    std::vector<std::u16string> rows;
    for (int row = 0; row < editor.RowCount(); ++row) {
        rows.push_back(editor.RowLocation(row));
    }
    // The order of the rows is left open; notes.txt must be absent because it is not a media file.
    EXPECT_THAT(rows, ::testing::UnorderedElementsAre(u"\\Music\\A.MP3", u"\\Music\\Live\\b.wma"));
    EXPECT_TRUE(editor.Modified());
}

}  // namespace
