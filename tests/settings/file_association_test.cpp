/*
 * Checks how the program chosen for a playlist type becomes registry records and a message, and
 * that a cancelled or failed choice announces nothing. The records form a chain: the extension
 * key's default value names a type, and that type's Shell\Open\Command key holds the command line.
 * Most tests queue a chooser answer, run an association command and read the chain back. Others
 * damage or limit the storage, offer desktop applications, or launch a real program through the
 * written record. The about box is checked at the end.
 */
#include "settings/file_association.h"

#include <gmock/gmock.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/text.h"
#include "core/version.h"
#include "platform/association_record.h"
#include "platform/shell.h"
#include "resources/menus.h"
#include "resources/resource_ids.h"
#include "settings/about_box.h"
#include "tests/support/fakes.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

// An empty value name means the key's default value. The optional keeps a missing value apart from
// one stored as an empty string, and some tests rely on that difference.
std::optional<std::u16string> DefaultValue(RegistryStore& store, std::u16string_view keyPath) {
    return QueryKeyString(store, Hive::ClassesRoot, keyPath, u"");
}

void SetDefaultValue(RegistryStore& store, std::u16string_view keyPath, std::u16string_view text) {
    auto key = store.CreateKey(Hive::ClassesRoot, keyPath);
    ASSERT_TRUE(key);
    key->SetString(u"", text);
    ASSERT_TRUE(key->Flush());
}

class FileAssociationTest : public testing::Test {
  protected:
    // Runs one association command with the chooser answering program (empty: Cancel).
    void Run(int command, std::u16string program) {
        // Queued before the command, which takes it when it opens the chooser. A command that
        // never asks leaves the answer in the queue for the next one.
        device.chooser.answers.push_back(std::move(program));
        RunFileAssociation(*device.services, device.state.chooser, nullptr, command);
    }

    SqliteRegistryStore& Registry() { return *device.registry; }

    TestDevice device;
};

TEST_F(FileAssociationTest, NewTypeNameIsMadeForAMissingExtensionKey) {
    Run(ID_ASSOCIATE_M3U, u"\\Program Files\\Player\\player.exe");
    EXPECT_EQ(DefaultValue(Registry(), u".m3u"), u"M3UFile");
    EXPECT_EQ(DefaultValue(Registry(), u"M3UFile\\Shell\\Open\\Command"),
              u"\"\\Program Files\\Player\\player.exe\" %1");
    ASSERT_EQ(device.messages.shown.size(), 1u);
    EXPECT_EQ(device.messages.shown[0].text, u"M3U files are now associated with \"player.exe\"");
    EXPECT_EQ(device.messages.shown[0].kind, MessageKind::Information);
    // The chosen program's folder is remembered as the starting point for the next choice.
    EXPECT_EQ(device.state.chooser.programFolder, u"\\Program Files\\Player\\");
    // Stored whole with its NUL.
    auto key = Registry().OpenKey(Hive::ClassesRoot, u"m3ufile\\shell\\open\\command");
    // The size is in bytes, at two for each UTF-16 unit, with the NUL counted: the 37 characters
    // of this command take 2 × 38 = 76 bytes. The key was opened in lower case, so key paths are
    // matched without regard to case.
    EXPECT_EQ(key->QueryValue(u"")->data.size(), 2 * (key->QueryString(u"")->size() + 1));
}

TEST_F(FileAssociationTest, ExistingTypeNameIsUsedAsStored) {
    SetDefaultValue(Registry(), u".asx", u"asxfile");
    Run(ID_ASSOCIATE_ASX, u"\\Windows\\wmplayer.exe");
    EXPECT_EQ(DefaultValue(Registry(), u".asx"), u"asxfile");
    EXPECT_EQ(DefaultValue(Registry(), u"asxfile\\Shell\\Open\\Command"), u"wmplayer.exe \"%1\"");
    EXPECT_THAT(device.messages.Texts(),
                ElementsAre(u"ASX files are now associated with \"wmplayer.exe\""));

    // An empty type name counts as none.
    SetDefaultValue(Registry(), u".pls", u"");
    // The spelling in capitals does not get the short wmplayer.exe form used above, so the whole
    // path is written in quotes.
    Run(ID_ASSOCIATE_PLS, u"\\Windows\\WMPLAYER.EXE");
    EXPECT_EQ(DefaultValue(Registry(), u".pls"), u"PLSFile");
    EXPECT_EQ(DefaultValue(Registry(), u"PLSFile\\Shell\\Open\\Command"),
              u"\"\\Windows\\WMPLAYER.EXE\" %1");
}

// One command per playlist type, in the menu as in the format table; the handheld's three keep
// their numbers.
TEST_F(FileAssociationTest, EveryPlaylistTypeHasItsCommand) {
    std::vector<std::u16string> texts;
    for (const auto& association : AssociationCommands()) {
        texts.push_back(std::u16string(association.menuText));
    }
    EXPECT_THAT(texts, ElementsAre(u"ASX Files", u"M3U Files", u"PLS Files", u"M3U8 Files",
                                   u"WAX Files", u"WVX Files", u"WMX Files", u"XSPF Files",
                                   u"WPL Files", u"CUE Files", u"RAM Files"));
    EXPECT_EQ(AssociationCommands()[1].command, ID_ASSOCIATE_M3U);
    const struct {
        std::u16string extension, typeName, letters;
    } more[] = {{u".m3u8", u"M3U8File", u"M3U8"}, {u".wax", u"WAXFile", u"WAX"},
                {u".wvx", u"WVXFile", u"WVX"},    {u".wmx", u"WMXFile", u"WMX"},
                {u".xspf", u"XSPFFile", u"XSPF"}, {u".wpl", u"WPLFile", u"WPL"},
                {u".cue", u"CUEFile", u"CUE"},    {u".ram", u"RAMFile", u"RAM"}};
    for (std::size_t i = 0; i < std::size(more); ++i) {
        device.messages.shown.clear();
        // The first three commands are ASX, M3U and PLS, so row i of the table belongs to command
        // 3 + i.
        Run(AssociationCommands()[3 + i].command, u"\\Apps\\player");
        EXPECT_EQ(DefaultValue(Registry(), more[i].extension), more[i].typeName);
        EXPECT_EQ(DefaultValue(Registry(), more[i].typeName + u"\\Shell\\Open\\Command"),
                  u"\"\\Apps\\player\" %1");
        EXPECT_THAT(device.messages.Texts(),
                    ElementsAre(more[i].letters + u" files are now associated with \"player\""));
    }
}

// The short form is used when wmplayer.exe occurs anywhere after the first character, so
// mywmplayer.exe.old counts as well. A bare wmplayer.exe matches at position 0 and does not count,
// and neither does any other spelling in capitals.
TEST(OpenCommandFor, WmplayerTestIsCaseSensitiveAfterTheFirstCharacter) {
    struct Case {
        std::u16string_view program;
        std::u16string_view command;
    };
    const Case cases[] = {
        {u"\\Windows\\wmplayer.exe", u"wmplayer.exe \"%1\""},
        {u"\\Apps\\mywmplayer.exe.old", u"wmplayer.exe \"%1\""},
        {u"\\Windows\\WMPLAYER.EXE", u"\"\\Windows\\WMPLAYER.EXE\" %1"},
        {u"\\Windows\\WMPlayer.exe", u"\"\\Windows\\WMPlayer.exe\" %1"},
        {u"wmplayer.exe", u"\"wmplayer.exe\" %1"},
        {u"\\Program Files\\Tunewright\\tunewright",
         u"\"\\Program Files\\Tunewright\\tunewright\" %1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OpenCommandFor(c.program), c.command) << ToUtf8(c.program);
    }
}

TEST_F(FileAssociationTest, NothingChangesWithoutAUsableChoice) {
    device.state.chooser.programFolder = u"\\Apps\\";
    struct Case {
        const char* what;
        std::u16string answer;
        std::u16string programFolder;
    };
    const Case cases[] = {
        {"cancel", u"", u"\\Apps\\"},
        {"program in the root folder", u"\\player.exe", u"\\"},
        {"no file name", u"\\Apps\\", u"\\Apps\\"},
    };
    for (const Case& c : cases) {
        Run(ID_ASSOCIATE_ASX, c.answer);
        EXPECT_EQ(device.state.chooser.programFolder, c.programFolder) << c.what;
    }
    // A name without any folder is turned down too, here by calling the function directly, past
    // the chooser.
    AssociateFileType(*device.services, nullptr, u"player.exe", u".asx");
    EXPECT_THAT(device.messages.shown, IsEmpty());
    // No database file exists, which shows that none of these attempts stored anything.
    EXPECT_FALSE(fs::exists(Registry().DatabasePath()));
    // Only the three association commands choose anything.
    RunFileAssociation(*device.services, device.state.chooser, nullptr, ID_ABOUT);
    // Still the three requests from the loop, so this command opened no chooser.
    EXPECT_EQ(device.chooser.requests.size(), 3u);
}

TEST_F(FileAssociationTest, LongProgramPathIsWrittenWhole) {
    // 15 + 224 + 11 characters make 250. The quotes and the %1 bring the command to 255, and none
    // of it may be cut off.
    std::u16string program = u"\\Program Files\\" + std::u16string(224, u'p') + u"\\player.exe";
    ASSERT_EQ(program.size(), 250u);
    AssociateFileType(*device.services, nullptr, program, u".pls");
    EXPECT_EQ(DefaultValue(Registry(), u"PLSFile\\Shell\\Open\\Command"),
              u"\"" + program + u"\" %1");
}

TEST_F(FileAssociationTest, FailuresAreSilent) {
    const std::string garbage(3000, '\x01');
    // These bytes are no SQLite database, so the store fails whenever it is used. They are written
    // before the first command touches the registry.
    std::ofstream(Registry().DatabasePath(), std::ios::binary) << garbage;
    Run(ID_ASSOCIATE_M3U, u"\\Program Files\\Player\\player.exe");
    EXPECT_THAT(device.messages.shown, IsEmpty());
    // Failure shows only in the return values: an empty type name, or false for the record.
    EXPECT_EQ(CreateFileTypeName(Registry(), u".m3u"), u"");
    EXPECT_FALSE(WriteAssociationRecord(Registry(), u".m3u", u"\"\\a\\b.exe\" %1"));
    EXPECT_EQ(ReadFileTypeName(Registry(), u".m3u"), u"");
}

// A command that cannot reach the disk must not be announced as written. The file-size limit
// lets the store open (its shared-memory file is 32 KiB) but not commit the long command.
TEST_F(FileAssociationTest, CommandLostOnTheWayToDiskIsAFailure) {
    SetDefaultValue(Registry(), u".asx", u"asxfile");
    // The limit is set in a child process because it would otherwise hold for the rest of the test
    // run. The parent keeps its normal limits and can check the database afterwards.
    pid_t child = fork();
    if (child == 0) {
        // Going over the limit raises this signal, which would end the process. When it is
        // ignored, the write fails with an error that the store can report.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 32768;
        setrlimit(RLIMIT_FSIZE, &limit);
        // The child opens a store of its own, because an SQLite connection must not be carried
        // across a fork.
        SqliteRegistryStore store(Registry().DatabasePath());
        // The command takes over 60000 bytes, well past the limit of 32768. Exit code 0 means that
        // the write was reported as failed, as wanted. _exit skips the destructors, so the child
        // does not clean up the fixture that the parent still uses.
        _exit(WriteAssociationRecord(store, u".asx", u"\\Apps\\" + std::u16string(30000, u'p'))
                  ? 1
                  : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal fails here too, not just one with the wrong exit code.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(DefaultValue(Registry(), u"asxfile\\Shell\\Open\\Command"));
}

// The installed applications for the type come first (not one whose program is missing);
// "Other Program..." asks for a program, which may be a host program.
TEST_F(FileAssociationTest, OffersTheDesktopApplicationsOfTheType) {
    fs::path applications = device.desktop / "data" / "applications";
    fs::create_directories(applications);
    // The blank in the folder name makes the quotes in the Exec line matter.
    const fs::path program = device.desktop / "tune player" / "run";
    fs::create_directories(program.parent_path());
    std::ofstream(program) << "#!/bin/sh\n";
    fs::permissions(program, fs::perms::owner_all);
    std::ofstream(applications / "tune.desktop")
        << "[Desktop Entry]\nType=Application\nName=Tune Player\nIcon=tune\nExec=\""
        << program.string() << "\" --enqueue %U\nMimeType=audio/x-mpegurl;\n";
    std::ofstream(applications / "gone.desktop")
        << "[Desktop Entry]\nType=Application\nName=Gone Player\n"
           "Exec=/nonexistent/gone %U\nMimeType=audio/x-mpegurl;\n";
    // The program exists, but the entry is for another MIME type, so it must not be offered for
    // M3U.
    std::ofstream(applications / "pls.desktop")
        << "[Desktop Entry]\nType=Application\nName=PLS Only\nExec=\"" << program.string()
        << "\" %f\nMimeType=audio/x-scpls;\n";

    device.modal.menuAnswers = {FirstApplicationChoice};
    Run(ID_ASSOCIATE_M3U, u"");
    ASSERT_EQ(device.modal.menusShown.size(), 1u);
    EXPECT_THAT(device.modal.menusShown[0],
                ElementsAre(QStringLiteral("Tune Player"), QStringLiteral("-"),
                            QStringLiteral("Other Program...")));
    // The entry's own arguments are kept and its %U becomes %1, the placeholder used in the
    // registry.
    EXPECT_EQ(DefaultValue(Registry(), u"M3UFile\\Shell\\Open\\Command"),
              u"\"" + FromUtf8(program.string()) + u"\" --enqueue %1");
    EXPECT_THAT(device.chooser.requests, IsEmpty());
    // The chooser was not opened, so the empty answer queued by Run is still waiting. Left there,
    // it would cancel the next choice.
    device.chooser.answers.clear();

    device.modal.menuAnswers = {OtherProgramChoice};
    Run(ID_ASSOCIATE_M3U, u"/usr/bin/player");
    EXPECT_EQ(device.chooser.requests.size(), 1u);
    EXPECT_EQ(DefaultValue(Registry(), u"M3UFile\\Shell\\Open\\Command"),
              u"\"/usr/bin/player\" %1");
    EXPECT_EQ(device.state.chooser.programFolder, u"\\");  // a host program is no device folder

    device.modal.menuAnswers = {0};  // dismissed: nothing more
    Run(ID_ASSOCIATE_PLS, u"\\Apps\\p.exe");
    EXPECT_EQ(device.chooser.requests.size(), 1u);
    EXPECT_FALSE(DefaultValue(Registry(), u".pls"));
    // A desktop application is announced by the Name of its entry, a chosen program by its file
    // name.
    EXPECT_EQ(device.messages.Texts(),
              (std::vector<std::u16string>{u"M3U files are now associated with \"Tune Player\"",
                                           u"M3U files are now associated with \"player\""}));
}

// The records written here are the ones the real shell follows.
TEST_F(FileAssociationTest, TheShellRunsTheAssociatedProgram) {
    fs::path record = device.root.parent_path() / "player.args";
    fs::path player =
        device.Write(u"\\Apps\\Player\\player",
                     "#!/bin/sh\nprintf '%s' \"$1\" > '" + record.string() + ".part' && mv '" +
                         record.string() + ".part' '" + record.string() + "'\n");
    fs::permissions(player, fs::perms::owner_exec, fs::perm_options::add);
    // The blanks, semicolon and quotes would split or break a command line that was put together
    // without quoting.
    device.Write(u"\\Lists\\Road trip; 'best'.m3u", "#EXTM3U\n");
    Run(ID_ASSOCIATE_M3U, u"\\Apps\\Player\\player");
    fs::path runtime = device.desktop / "run";
    DesktopShell shell(*device.files, device.registry.get());
    // The path differs in case from the file written above, so the lookup has to ignore case.
    ASSERT_TRUE(shell.OpenFile(u"\\lists\\road trip; 'best'.M3U", u"Open"));
    // The player runs as a process of its own, so its record is awaited for up to 1000 × 10 ms,
    // about ten seconds.
    for (int i = 0; i < 1000 && !fs::exists(record); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(record, std::ios::binary);
    // The player gets the playlist's copy in host terms, in a folder of its own.
    const fs::path copy = std::string(std::istreambuf_iterator<char>(in), {});
    // The copy keeps the stored file's spelling, not the one passed to OpenFile, and takes the
    // extension .m3u8.
    EXPECT_EQ(copy.filename(), "Road trip; 'best'.m3u8");
    EXPECT_EQ(copy.parent_path().parent_path(), runtime / "tunewright");
}

TEST(AboutBox, ShowsThreeLinesWithTheVersion) {
    std::u16string text = AboutText();
    EXPECT_TRUE(text.starts_with(u"Version " + std::u16string(AppVersion) + u"\n"));
    // Two line feeds separate three lines, so the text must not end with one.
    EXPECT_EQ(std::count(text.begin(), text.end(), u'\n'), 2);
    EXPECT_EQ(text.find(u'\r'), std::u16string::npos);
    FakeMessageBoxes messages;
    ShowAboutBox(messages, nullptr);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, text);
    EXPECT_EQ(messages.shown[0].kind, MessageKind::Information);
}

}  // namespace
