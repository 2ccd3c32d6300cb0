// Start-up: the argument text with host paths turned into device paths, and the three modes.

#include "app/playlist_app.h"

#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QStringList>

#include "app/companion_windows.h"
#include "editor/editor_dialog.h"
#include "tests/support/fakes.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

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
        EXPECT_EQ(PlaylistApp::ArgumentText(c.arguments, *device.files), c.text)
            << c.arguments.join(' ').toStdString();
    }
}

class StartModeTest : public ::testing::Test {
  protected:
    TestDevice device;
    CompanionWindows companions;  // the program's own wiring

    bool Run(std::u16string_view text) {
        return PlaylistApp::RunEditor(*device.services, device.state, companions, text);
    }
};

TEST_F(StartModeTest, APlaylistArgumentOpensTheFileInTheEditor) {
    device.Write(u"\\My Documents\\list.asx",
                 "<asx version=\"3.0\"><entry><ref href=\"\\Music\\a.mp3\"/></entry></asx>");
    int rows = -1;
    device.modal.dialogScripts = {[&rows](QDialog& dialog) {
        rows = static_cast<EditorDialog&>(dialog).RowCount();
        return static_cast<int>(QDialog::Rejected);
    }};
    EXPECT_TRUE(Run(u"  \\My Documents\\list.ASX \t"));
    EXPECT_THAT(device.modal.dialogsRun, ElementsAre("dialog102"));
    EXPECT_EQ(device.state.playlist.path, u"\\My Documents\\list.ASX");
    EXPECT_EQ(rows, 1);
}

TEST_F(StartModeTest, OtherArgumentsStartAnEmptyEditor) {
    for (const char16_t* text : {u"", u"   ", u"\\m3u", u"\\list.wpl", u"\"\\a.asx\"", u"-p x"}) {
        device.modal.dialogsRun.clear();
        device.state.playlist.path.clear();
        EXPECT_TRUE(Run(text)) << Narrow(text);
        EXPECT_THAT(device.modal.dialogsRun, ElementsAre("dialog102")) << Narrow(text);
        EXPECT_TRUE(device.state.playlist.path.empty()) << Narrow(text);
    }
    EXPECT_THAT(device.messages.Texts(), IsEmpty());
}

TEST_F(StartModeTest, QuickLaunchWithNoPodcastsSaysSoOverTheEditorWhichThenCloses) {
    bool closed = false;
    device.modal.dialogScripts = {[&closed](QDialog& dialog) {
        dialog.show();
        QCoreApplication::processEvents();
        closed = !dialog.isVisible();
        return dialog.result();
    }};
    EXPECT_TRUE(Run(u"-P"));
    EXPECT_THAT(device.messages.Texts(), ElementsAre(u"No media files found in podcast folder."));
    EXPECT_TRUE(closed);
}

}  // namespace
