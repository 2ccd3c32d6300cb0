// New, Open, Save, Save As, Search Playlists and the recent-playlists list, on real files and
// the real registry store.

#include <QSignalSpy>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "core/playlist_file.h"
#include "core/playlist_formats.h"
#include "core/text.h"
#include "headless/settings_store.h"
#include "tests/editor/editor_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::string_view ThreeEntries =
    "#EXTM3U\r\n#EXTINF:0,a\r\n\\Music\\a.mp3\r\n#EXTINF:0,b\r\nhttp://radio.example/b\r\n"
    "#EXTINF:0,c\r\nfile://\\Music\\c.wma\r\n";

class DocumentTest : public EditorTest {
  protected:
    // The folder must exist before a test saves into it, since a save to a missing folder fails.
    void SetUp() override { device.MakeFolder(u"\\My Documents"); }
};

TEST_F(DocumentTest, OpenFillsTheRowsAndSaveWritesThemBack) {
    device.Write(u"\\My Documents\\Mix.2010.m3u", ThreeEntries);
    ASSERT_TRUE(Start());
    // The fake chooser hands out these answers in order and records each request, which lets the
    // test count how often the user was asked.
    device.chooser.answers = {u"\\My Documents\\Mix.2010.m3u"};
    editor->OnCommand(ID_OPEN_PLAYLIST);
    EXPECT_EQ(device.chooser.requests[0].title, u"Select Playlist File");
    EXPECT_THAT(Names(), ElementsAre(u"a.mp3", u"<Remote>", u"c.wma"));
    EXPECT_EQ(device.state.playlist.path, u"\\My Documents\\Mix.2010.m3u");
    EXPECT_EQ(device.state.playlist.title, u"Mix.2010");
    // Pending events are run before the selection is read. After that the last row, index 2 of 3
    // rows, is the selected one.
    QCoreApplication::processEvents();
    EXPECT_EQ(List().SelectedRow(), 2);
    EXPECT_FALSE(editor->Modified());

    // Removing the first row leaves two entries for the save, and a different count in the file
    // shows that it was really rewritten.
    List().SelectRow(0);
    editor->OnCommand(ID_REMOVE);
    editor->OnCommand(ID_SAVE_PLAYLIST);
    EXPECT_FALSE(editor->Modified());
    std::vector<PlaylistEntry> written;
    LoadPlaylistFile(*device.files, u"\\My Documents\\Mix.2010.m3u", written);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].location, u"http://radio.example/b");
    EXPECT_EQ(written[0].Title(), u"b") << "the title the file gave is kept";
    EXPECT_EQ(written[1].location, u"file://\\Music\\c.wma");
    // The file gave this entry the title c, which merely repeats the name of c.wma without its
    // type, and it reads back without details.
    EXPECT_FALSE(written[1].HasDetails());
    EXPECT_EQ(device.chooser.requests.size(), 1u);  // Save needs no chooser for a named list
}

TEST_F(DocumentTest, SaveAsWritesTheChosenTypeAndBecomesTheNewestRecentPlaylist) {
    ASSERT_TRUE(Start());
    AddRows(U({u"\\Music\\a.mp3"}));
    editor->SetModified(true);
    device.chooser.answers = {u"\\My Documents\\party.pls"};
    editor->OnCommand(ID_SAVE_PLAYLIST);  // no path yet: Save As
    ASSERT_EQ(device.chooser.requests.size(), 1u);
    EXPECT_TRUE(device.chooser.wasSave[0]);
    // The type of the chosen name decides the format: the first 10 characters are the PLS header.
    EXPECT_EQ(device.Read(u"\\My Documents\\party.pls").substr(0, 10), "[playlist]");
    EXPECT_EQ(device.state.playlist.path, u"\\My Documents\\party.pls");
    EXPECT_FALSE(editor->Modified());
    // Recent items read as name=command number. The first slot has the number 40000, which is
    // ID_RECENT_FIRST.
    EXPECT_THAT(RecentItems(), ElementsAre("party.pls=40000"));
    EXPECT_TRUE(RecentItem()->isEnabled());

    // A save to the same path leaves the recent list alone.
    device.state.recentPlaylists = {u"\\My Documents\\party.pls", u"\\marker"};
    // The marker stands in slot 1 behind the saved path. Had this save moved party.pls to the
    // newest place, the marker would have slipped to slot 0.
    editor->OnCommand(ID_SAVE_PLAYLIST);
    EXPECT_EQ(device.state.recentPlaylists[1], u"\\marker");
}

TEST_F(DocumentTest, SaveOfAnEmptyListDoesNothing) {
    ASSERT_TRUE(Start());
    editor->SetModified(true);
    // With no rows both commands end before a chooser or a message, even though the list is marked
    // as modified.
    editor->OnCommand(ID_SAVE_PLAYLIST);
    editor->OnCommand(ID_SAVE_AS);
    EXPECT_TRUE(device.chooser.requests.empty());
    EXPECT_THAT(MessageTexts(), IsEmpty());
}

TEST_F(DocumentTest, AFailedSaveSaysSoAndKeepsTheChanges) {
    ASSERT_TRUE(Start());
    AddRows(U({u"\\Music\\a.mp3"}));
    struct Case {
        const char16_t* path;
        const char* why;
    };
    const std::string previous = "previous bytes";
    auto locked = device.Write(u"\\My Documents\\locked.asx", previous);
    // Replaces the permissions with read-only ones for owner, group and others, so that the file
    // exists but does not accept a write.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
    const Case cases[] = {
        {u"\\No Such Folder\\list.asx", "folder missing"},
        {u"\\My Documents\\list.txt", "not a playlist type"},
        {u"\\My Documents\\locked.asx", "write-protected"},
    };
    for (const auto& c : cases) {
        device.messages.shown.clear();
        // Each case starts modified and without a path. Otherwise the checks below could not tell
        // a state kept by the failed save from one left by the case before.
        editor->SetModified(true);
        device.state.playlist.path.clear();
        device.chooser.answers = {c.path};
        editor->OnCommand(ID_SAVE_AS);
        EXPECT_THAT(MessageTexts(), ElementsAre(u"The playlist could not be saved.")) << c.why;
        EXPECT_EQ(device.messages.shown[0].kind, MessageKind::Plain);
        EXPECT_TRUE(editor->Modified()) << c.why;
        // A failed save must not adopt the chosen path, or the next plain Save would go straight
        // to a file that was never written.
        EXPECT_TRUE(device.state.playlist.path.empty()) << c.why;
        EXPECT_THAT(RecentItems(), IsEmpty()) << c.why;
    }

    // The file that was already there keeps its bytes, so a failed save has not emptied or cut it
    // short.
    EXPECT_EQ(device.Read(u"\\My Documents\\locked.asx"), previous);

    // Save to a path that has become unwritable.
    device.messages.shown.clear();
    // Setting the path directly makes this a named list, so Save goes to \Gone without a chooser.
    // The folder was never made, so the write fails.
    device.state.playlist.path = u"\\Gone\\list.asx";
    editor->OnCommand(ID_SAVE_PLAYLIST);
    EXPECT_THAT(MessageTexts(), ElementsAre(u"The playlist could not be saved."));
    EXPECT_TRUE(editor->Modified());
}

// A row holding a line break (no playlist brings one in) is never written: the file would read
// back with an entry split in two, one of them of the row's choosing.
TEST_F(DocumentTest, ASaveOfAnEntryHoldingALineBreakFails) {
    ASSERT_TRUE(Start());
    AddRows(U({u"\\Music\\a.mp3", u"\\Music\\b.mp3\n\\evil\\injected.mp3"}));
    editor->SetModified(true);
    device.chooser.answers = {u"\\My Documents\\list.m3u"};
    editor->OnCommand(ID_SAVE_AS);
    EXPECT_THAT(MessageTexts(), ElementsAre(u"The playlist could not be saved."));
    EXPECT_TRUE(editor->Modified());
    // The first row alone could have been written, but one bad row stops the whole save and no
    // partial file is left.
    EXPECT_FALSE(std::filesystem::exists(device.Host(u"\\My Documents\\list.m3u")));
}

TEST_F(DocumentTest, EntriesThatCannotBeShownAreReported) {
    struct Case {
        std::string_view bytes;
        // The number of rows the editor shows. Lines of the file beyond it are those the message
        // counts.
        int rows;
        const char16_t* message;  // nullptr: none
    };
    // The second list has two lines and shows one, so the message uses the singular. The third has
    // four lines of which just \Music\c.mp3 is shown, which leaves 3 for the plural form.
    const Case cases[] = {
        {ThreeEntries, 3, nullptr},
        {"\\Music\\a.mp3\r\nD:\\Music\\b.mp3\r\n", 1,
         u"1 entry of this playlist could not be shown and will be left out when it is saved."},
        {"\\Music\\README\r\nrtsp://x/z\r\nhttp://nodot\r\n\\Music\\c.mp3\r\n", 1,
         u"3 entries of this playlist could not be shown and will be left out when they are "
         u"saved."},
    };
    ASSERT_TRUE(Start());
    for (const auto& c : cases) {
        device.messages.shown.clear();
        // Every case overwrites the same file, so opening a path that is already open must read it
        // again.
        device.Write(u"\\My Documents\\list.m3u", c.bytes);
        editor->OpenPlaylistInEditor(u"\\My Documents\\list.m3u");
        EXPECT_EQ(editor->RowCount(), c.rows);
        if (c.message == nullptr) {
            EXPECT_THAT(MessageTexts(), IsEmpty());
        } else {
            EXPECT_THAT(MessageTexts(), ElementsAre(c.message));
            EXPECT_EQ(device.messages.shown[0].kind, MessageKind::Information);
        }
    }
}

TEST_F(DocumentTest, EntriesTheReaderLeftOutAreReportedWithTheRest) {
    ASSERT_TRUE(Start());
    // The second entry has no ref and is left out by the reader, while the D: path is read but
    // cannot be shown. The message adds both up: 1 + 1 = 2, with one row left.
    device.Write(u"\\My Documents\\list.asx",
                 "<asx><entry><ref href=\"\\Music\\a.mp3\"/></entry><entry><title>x</title></entry>"
                 "<entry><ref href=\"D:\\b.mp3\"/></entry></asx>");
    editor->OpenPlaylistInEditor(u"\\My Documents\\list.asx");
    EXPECT_EQ(editor->RowCount(), 1);
    EXPECT_THAT(MessageTexts(),
                ElementsAre(u"2 entries of this playlist could not be shown and will be left out "
                            u"when they are saved."));
}

// Saving characters that an ANSI playlist cannot hold asks first: No writes nothing and keeps
// the changes; the types that keep every character ask nothing.
TEST_F(DocumentTest, SavingCharactersThatTheTypeCannotHoldAsksFirst) {
    struct Case {
        const char16_t* path;
        std::vector<std::u16string> rows;
        int answer;
        const char16_t* question;  // nullptr: none
        bool written;
    };
    // Letters of two scripts outside the ANSI character set, against the accented Latin letter in
    // the cases below that fits it.
    const std::u16string Cyrillic = u"\\Music\\\u041C\u0443\u0437\u044B\u043A\u0430.mp3";
    const std::u16string Japanese = u"\\Music\\\u65E5\u672C.mp3";
    const std::u16string Plural =
        u"2 entries have characters that this playlist type cannot hold; they will be saved with "
        u"\"?\" in their place. Save anyway?\n\nASX, M3U8, WAX, WVX, WMX, XSPF and WPL playlists "
        u"keep "
        u"them.";
    const std::u16string Singular =
        u"1 entry has characters that this playlist type cannot hold; it will be saved with \"?\" "
        u"in its place. Save anyway?\n\nASX, M3U8, WAX, WVX, WMX, XSPF and WPL playlists keep "
        u"them.";
    // In the first case Café fits, so 2 of 3 rows are counted. The PLS case has one such row and
    // gets the singular text. The last three cases expect no question and carry the answer No, so
    // a question asked by mistake would also stop the write. The question pointers lead into the
    // two strings above, which must outlive this table.
    const Case cases[] = {
        {u"\\My Documents\\a.m3u",
         {Cyrillic, u"\\Music\\Caf\u00E9.mp3", Japanese},
         IDYES,
         Plural.c_str(),
         true},
        {u"\\My Documents\\b.pls", {Cyrillic, u"\\Music\\a.mp3"}, IDNO, Singular.c_str(), false},
        {u"\\My Documents\\c.m3u8", {Cyrillic, Japanese}, IDNO, nullptr, true},
        {u"\\My Documents\\d.asx", {Cyrillic}, IDNO, nullptr, true},
        {u"\\My Documents\\e.m3u", {u"\\Music\\Caf\u00E9 \u20AC.mp3"}, IDNO, nullptr, true},
    };
    ASSERT_TRUE(Start());
    for (const auto& c : cases) {
        device.messages.answers = {IDNO};  // the changes the last case kept are dropped
        editor->OnCommand(ID_NEW_PLAYLIST);
        AddRows(c.rows);
        editor->OnCommand(ID_REMOVE);  // sets modified; the selected last row goes
        // Puts the removed row back, so the case saves all its rows while the list counts as
        // modified.
        AddRows({c.rows.back()});
        // Drops the message that New may have shown, so that only those of the save are compared.
        device.messages.shown.clear();
        device.messages.answers = {c.answer};
        device.chooser.answers = {c.path};
        editor->OnCommand(ID_SAVE_AS);
        // This check is an assertion because the next line reads the first message, which must
        // exist.
        if (c.question) {
            ASSERT_THAT(MessageTexts(), ElementsAre(c.question)) << Narrow(c.path);
            EXPECT_EQ(device.messages.shown[0].kind, MessageKind::CharactersQuestion);
        } else {
            EXPECT_THAT(MessageTexts(), IsEmpty()) << Narrow(c.path);
        }
        EXPECT_EQ(device.files->Exists(c.path), c.written) << Narrow(c.path);
        // The list stays modified exactly when nothing was written. A save that replaced
        // characters after Yes counts as a full save.
        EXPECT_EQ(editor->Modified(), !c.written) << Narrow(c.path);
    }
    std::vector<PlaylistEntry> read;
    LoadPlaylistFile(*device.files, u"\\My Documents\\c.m3u8", read);
    // Comparing whole entries shows that M3U8 brought both scripts back unchanged, not just that a
    // file exists.
    EXPECT_EQ(read, (std::vector<PlaylistEntry>{Cyrillic, Japanese}));
}

// The question is asked while the chooser is open: No chooses again, "Save as M3U8" saves the
// same name as M3U8; a plain Save of such a playlist asks the same.
TEST_F(DocumentTest, TheCharactersQuestionOffersM3u8AndNoChoosesAgain) {
    const std::u16string Japanese = u"\\Music\\\u65E5\u672C.mp3";
    ASSERT_TRUE(Start());
    AddRows({Japanese});
    device.messages.answers = {IDNO};
    // No rejects the first path, and the second is then taken from the same open chooser. XSPF can
    // hold the characters, so one answer to one question is enough.
    device.chooser.answers = {u"\\My Documents\\a.m3u", u"\\My Documents\\a.xspf"};
    editor->OnCommand(ID_SAVE_AS);
    EXPECT_FALSE(device.files->Exists(u"\\My Documents\\a.m3u"));
    EXPECT_TRUE(device.files->Exists(u"\\My Documents\\a.xspf"));
    EXPECT_EQ(device.chooser.requests.size(), 1u);  // one chooser, two choices
    EXPECT_EQ(device.messages.shown.size(), 1u);

    device.messages.shown.clear();
    device.messages.answers = {IDSAVEASM3U8};
    // The type is replaced and not appended: b.Pls becomes b.m3u8, whatever the letter case of the
    // type.
    device.chooser.answers = {u"\\My Documents\\b.Pls"};
    editor->OnCommand(ID_SAVE_AS);
    EXPECT_FALSE(device.files->Exists(u"\\My Documents\\b.Pls"));
    std::vector<PlaylistEntry> read;
    ASSERT_TRUE(LoadPlaylistFile(*device.files, u"\\My Documents\\b.m3u8", read));
    EXPECT_EQ(read, std::vector<PlaylistEntry>{Japanese});
    EXPECT_FALSE(editor->Modified());

    // Save keeps the opened M3U's name until the question says otherwise.
    ASSERT_EQ(SavePlaylistFile(*device.files, u"\\My Documents\\c.m3u", {u"\\Music\\a.mp3"}),
              SaveOutcome::Written);
    editor->OpenPlaylistInEditor(u"\\My Documents\\c.m3u");
    // The opened M3U held nothing special. The added row is what makes the next plain Save ask.
    AddRows({Japanese});
    device.messages.shown.clear();
    device.messages.answers = {IDSAVEASM3U8};
    editor->OnCommand(ID_SAVE_PLAYLIST);
    // The vector still holds the row read before. The two rows expected here show that loading
    // replaces its contents and does not append.
    ASSERT_TRUE(LoadPlaylistFile(*device.files, u"\\My Documents\\c.m3u8", read));
    EXPECT_EQ(read, (std::vector<PlaylistEntry>{u"\\Music\\a.mp3", Japanese}));
    EXPECT_EQ(device.messages.shown.size(), 1u);
    device.messages.answers = {IDYES};
    device.chooser.requests.clear();
    AddRows({u"\\Music\\b.mp3"});
    editor->OnCommand(ID_SAVE_PLAYLIST);  // now the M3U8 itself, without a question or a chooser
    // The list of messages was not cleared since the last save, so a count of 1 means that no new
    // question came. The answer Yes above stays unused.
    EXPECT_EQ(device.messages.shown.size(), 1u);
    EXPECT_TRUE(device.chooser.requests.empty());
}

// XSPF and WPL of other programs open with their titles and go through the other types and back
// with every entry and title.
TEST_F(DocumentTest, DesktopPlaylistsOpenWithTheirTitlesAndGoThroughEveryType) {
    device.Write(u"\\Music\\a.mp3");
    device.Write(u"\\Music\\b c.ogg");
    // The locations are relative to \Lists, so ../Music must lead to \Music. The second track also
    // needs %20 turned into a space and &amp; into an ampersand.
    device.Write(u"\\Lists\\other.xspf",
                 "<?xml version=\"1.0\"?><playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\">"
                 "<trackList><track><location>../Music/a.mp3</location><title>First</title>"
                 "</track><track><location>../Music/b%20c.ogg</location><title>Second &amp; "
                 "last</title><duration>61000</duration></track></trackList></playlist>");
    device.Write(u"\\Lists\\other.wpl",
                 "<?wpl version=\"1.0\"?><smil><head><title>x</title></head><body><seq>"
                 "<media src=\"..\\Music\\a.mp3\" trackTitle=\"First\"/>"
                 "<media src=\"..\\Music\\b c.ogg\" trackTitle=\"Second &amp; last\" "
                 "duration=\"61000\"/></seq></body></smil>");
    ASSERT_TRUE(Start());
    for (const char16_t* other : {u"\\Lists\\other.xspf", u"\\Lists\\other.wpl"}) {
        ASSERT_TRUE(editor->OpenPlaylistInEditor(other));
        EXPECT_THAT(Locations(), ElementsAre(u"\\Music\\a.mp3", u"\\Music\\b c.ogg"));
        EXPECT_THAT(Column(TitleColumn), ElementsAre(u"First", u"Second & last"));
        // A copy is needed because opening each saved file below replaces the entries of the
        // document.
        const std::vector<PlaylistEntry> opened = device.state.playlist.Entries();
        for (const PlaylistFormat& format : PlaylistFormats()) {
            // Types that can only be read cannot be the target of Save As and are skipped.
            if (!IsWritable(format)) {
                continue;
            }
            const std::u16string path = u"\\Lists\\copy." + std::u16string(format.type);
            device.chooser.answers = {path};
            // Each type is saved from the list that the previous type gave back, not from the
            // original. Something lost in one type would therefore show there and in the types
            // after it.
            editor->OnCommand(ID_SAVE_AS);
            ASSERT_TRUE(editor->OpenPlaylistInEditor(path));
            EXPECT_EQ(device.state.playlist.Entries(), opened) << ToUtf8(path);
        }
    }
}

// A type that is only read opens in the editor; saving it asks for another type.
TEST_F(DocumentTest, SavingAReadOnlyTypeAsksForAnother) {
    device.Write(u"\\My Documents\\album.cue",
                 "TITLE \"Live\"\nFILE \"one.wav\" WAVE\n TRACK 01 AUDIO\n  TITLE \"One\"\n");
    ASSERT_TRUE(Start());
    ASSERT_TRUE(editor->OpenPlaylistInEditor(u"\\My Documents\\album.cue"));
    ASSERT_EQ(editor->RowCount(), 1);
    device.chooser.answers = {u"\\My Documents\\album.xspf"};
    // Adds a row to the one from the cue sheet, so the new file must hold 2 entries, one with a
    // title from the sheet and one without.
    AddRows({u"\\Music\\a.mp3"});
    editor->OnCommand(ID_SAVE_PLAYLIST);
    ASSERT_EQ(device.chooser.requests.size(), 1u);
    EXPECT_TRUE(device.chooser.wasSave[0]);
    // The chooser proposes the name without its type, since .cue cannot be kept.
    EXPECT_EQ(device.chooser.requests[0].file, u"album");
    EXPECT_EQ(device.chooser.requests[0].filters[0].pattern, u"*.asx");
    // The read-only type must not be offered at all, or the user could choose the type that the
    // save has just refused.
    for (const FileFilter& filter : device.chooser.requests[0].filters) {
        EXPECT_EQ(filter.pattern.find(u"cue"), std::u16string::npos);
    }
    std::vector<PlaylistEntry> read;
    ASSERT_TRUE(LoadPlaylistFile(*device.files, u"\\My Documents\\album.xspf", read));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].Title(), u"One");
}

TEST_F(DocumentTest, OpeningSetsTitleAndSeedsTheFoldersOnce) {
    struct Case {
        const char16_t* path;
        const char16_t* title;
    };
    // The order matters, because the last case expects the title left by the one before it.
    // Mix.2010.m3u loses just its last part, and a name that starts with its single dot is kept
    // whole.
    const Case cases[] = {
        {u"\\My Documents\\Party.asx", u"Party"},
        {u"\\My Documents\\Mix.2010.m3u", u"Mix.2010"},
        {u"\\My Documents\\.pls", u".pls"},
        {u"\\Party.asx", u".pls"},  // a root-folder file leaves the title as it was
    };
    ASSERT_TRUE(Start());
    for (const auto& c : cases) {
        device.Write(c.path, "");
        editor->OpenPlaylistInEditor(c.path);
        EXPECT_EQ(device.state.playlist.title, c.title) << Narrow(c.path);
        // The path follows every open, even the one from the root folder that leaves the title
        // alone.
        EXPECT_EQ(device.state.playlist.path, c.path);
    }
    // The folders and the type come from the first file, \My Documents\Party.asx. The later M3U
    // and PLS files do not change the type, and the last open from the root folder does not change
    // the folders.
    EXPECT_EQ(device.state.chooser.openFolder, u"\\My Documents\\");
    EXPECT_EQ(device.state.chooser.saveFolder, u"\\My Documents\\");
    EXPECT_EQ(device.state.chooser.playlistType, u"asx");
}

TEST_F(DocumentTest, NewPlaylistAsksThenClearsEverything) {
    device.Write(u"\\My Documents\\a.m3u", ThreeEntries);
    ASSERT_TRUE(Start(StartOpenPlaylist, u"\\My Documents\\a.m3u"));
    EXPECT_EQ(editor->RowCount(), 3);
    // New asks about saving because the list is modified. The answer No drops the changes without
    // opening a chooser.
    editor->SetModified(true);
    device.messages.answers = {IDNO};
    editor->OnCommand(ID_NEW_PLAYLIST);
    EXPECT_THAT(MessageTexts(), ElementsAre(u"Do you wish to save the playlist?"));
    EXPECT_EQ(editor->RowCount(), 0);
    EXPECT_TRUE(device.state.playlist.path.empty());
    // Clearing the path and the title together with the rows makes the next Save ask for a name
    // instead of overwriting the old file.
    EXPECT_TRUE(device.state.playlist.title.empty());
    EXPECT_FALSE(editor->Modified());
}

TEST_F(DocumentTest, StartWithAPlaylistOpensItAndAMissingOneSaysSoOverTheWindow) {
    device.Write(u"\\My Documents\\a.m3u", ThreeEntries);
    ASSERT_TRUE(Start(StartOpenPlaylist, u"\\My Documents\\a.m3u"));
    EXPECT_EQ(editor->RowCount(), 3);
    EXPECT_FALSE(editor->Modified());
    EXPECT_THAT(RecentItems(), ElementsAre("a.m3u=40000"));

    // The device outlives the first editor and still holds its playlist path, so the path is
    // cleared to make the empty check below meaningful.
    device.state.playlist.path.clear();
    ASSERT_TRUE(Start(StartOpenPlaylist, u"\\My Documents\\gone.asx"));
    EXPECT_EQ(editor->RowCount(), 0);
    EXPECT_TRUE(device.state.playlist.path.empty());
    EXPECT_THAT(MessageTexts(), IsEmpty());  // not before the window is shown
    editor->show();
    // The message waits for the event loop after the window is shown. Unlike a failed open from
    // the running editor, it also names the path.
    QCoreApplication::processEvents();
    EXPECT_THAT(MessageTexts(), ElementsAre(u"The playlist could not be opened.\n\n"
                                            u"\\My Documents\\gone.asx"));
}

TEST_F(DocumentTest, APlaylistThatCannotBeReadLeavesTheListAsItWas) {
    device.Write(u"\\My Documents\\a.m3u", ThreeEntries);
    device.Write(u"\\My Documents\\b.m3u", "\\Music\\b.mp3\r\n");
    device.Write(u"\\My Documents\\a.txt", "\\Music\\b.mp3\r\n");
    device.Write(u"\\My Documents\\empty.asx", "<asx version=\"3.0\"></asx>");
    // Opening a FIFO for reading waits for a writer unless it does not block.
    ASSERT_EQ(mkfifo(device.Host(u"\\My Documents\\pipe.m3u").c_str(), 0600), 0);
    ASSERT_TRUE(Start(StartOpenPlaylist, u"\\My Documents\\a.m3u"));
    // The list is marked as modified so the loop can prove that a failed open keeps this mark
    // along with the rows.
    editor->SetModified(true);
    // A missing file, a type that is not a playlist and a pipe without a writer must all fail in
    // the same way.
    for (const char16_t* path :
         {u"\\My Documents\\gone.asx", u"\\My Documents\\a.txt", u"\\My Documents\\pipe.m3u"}) {
        device.messages.shown.clear();
        // If the open blocks on the pipe, the alarm signal ends the test program after 10 seconds
        // instead of letting it hang. The call with 0 below cancels it, so that it cannot strike a
        // later step.
        alarm(10);
        EXPECT_FALSE(editor->OpenPlaylistInEditor(path));
        alarm(0);
        EXPECT_THAT(MessageTexts(), ElementsAre(u"The playlist could not be opened."));
        EXPECT_EQ(editor->RowCount(), 3) << Narrow(path);
        EXPECT_EQ(device.state.playlist.path, u"\\My Documents\\a.m3u");
        EXPECT_EQ(device.state.playlist.title, u"a");
        EXPECT_TRUE(editor->Modified());
    }
    // A readable ASX text without entries never shows the previous playlist's rows.
    ASSERT_TRUE(editor->OpenPlaylistInEditor(u"\\My Documents\\b.m3u"));
    // The list opened just before has one row, so 0 rows here shows that it was cleared. A
    // playlist without entries counts as opened, not as a failure.
    EXPECT_TRUE(editor->OpenPlaylistInEditor(u"\\My Documents\\empty.asx"));
    EXPECT_EQ(editor->RowCount(), 0);
}

TEST_F(DocumentTest, OpenCancelledChangesNothing) {
    ASSERT_TRUE(Start());
    AddRows(U({u"\\a.mp3"}));
    // The chooser has no answer queued, which stands for Cancel, so the row already in the list
    // must stay.
    editor->OnCommand(ID_OPEN_PLAYLIST);
    EXPECT_EQ(editor->RowCount(), 1);
}

TEST_F(DocumentTest, SearchPlaylistsOpensTheChosenPlaylistOrEndsAfterALaunch) {
    device.Write(u"\\My Documents\\a.m3u", ThreeEntries);
    ASSERT_TRUE(Start());
    // The spy is attached after Start because it needs the editor that Start creates.
    QSignalSpy closed(editor.get(), &QDialog::finished);
    // The path is filled in although the browser was cancelled, so the first flag and not the path
    // must decide whether a playlist is opened.
    companions.browserOutcome = {false, u"\\My Documents\\a.m3u", false};  // cancelled
    editor->OnCommand(ID_SEARCH_PLAYLISTS);
    EXPECT_EQ(editor->RowCount(), 0);

    companions.browserOutcome = {true, u"\\My Documents\\a.m3u", false};
    editor->OnCommand(ID_SEARCH_PLAYLISTS);
    EXPECT_EQ(editor->RowCount(), 3);
    EXPECT_EQ(closed.count(), 0);

    // The last flag reports a launch. It closes the editor as accepted, whereas the chosen
    // playlist above left it open.
    companions.browserOutcome = {false, u"", true};
    editor->OnCommand(ID_SEARCH_PLAYLISTS);
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(closed.at(0).at(0).toInt(), QDialog::Accepted);
}

class RecentTest : public DocumentTest {
  protected:
    // Writes a real playlist with one entry into the root folder and returns its device path. Real
    // files are needed because start-up drops recent paths whose file is gone.
    std::u16string Make(const char16_t* name) {
        std::u16string path = std::u16string(u"\\") + name;
        device.Write(path, "\\Music\\a.mp3\r\n");
        return path;
    }
};

TEST_F(RecentTest, ReopeningMovesAPlaylistToTheTop) {
    // The list is stored from oldest to newest, while the menu shows the newest first. The command
    // number is 40000 plus the slot, so c.m3u in slot 2 is on top as 40002.
    SaveRecentPlaylists(*device.registry, {Make(u"a.m3u"), Make(u"b.m3u"), Make(u"c.m3u")});
    ASSERT_TRUE(Start());
    EXPECT_THAT(RecentItems(), ElementsAre("c.m3u=40002", "b.m3u=40001", "a.m3u=40000"));
    editor->OpenPlaylistInEditor(u"\\B.M3U");  // the same file, other letter case
    // The old entry is taken out of slot 1 and added behind the last used slot in its new
    // spelling, so the file is not listed twice. The list has 5 slots, and unused ones are empty
    // texts.
    EXPECT_THAT(device.state.recentPlaylists,
                ElementsAre(u"\\a.m3u", u"\\c.m3u", u"\\B.M3U", u"", u""));
    EXPECT_THAT(RecentItems(), ElementsAre("B.M3U=40002", "c.m3u=40001", "a.m3u=40000"));

    // This is slot 1, which after the move holds c.m3u and no longer b.m3u. Command numbers belong
    // to slots and change meaning with each reordering.
    editor->OnCommand(ID_RECENT_FIRST + 1);
    EXPECT_EQ(device.state.playlist.path, u"\\c.m3u");
    EXPECT_THAT(RecentItems(), ElementsAre("c.m3u=40002", "B.M3U=40001", "a.m3u=40000"));
}

TEST_F(RecentTest, ASixthPlaylistDropsTheOldest) {
    SaveRecentPlaylists(*device.registry, {Make(u"1.m3u"), Make(u"2.m3u"), Make(u"3.m3u"),
                                           Make(u"4.m3u"), Make(u"5.m3u")});
    ASSERT_TRUE(Start());
    editor->OpenPlaylistInEditor(Make(u"6.m3u"));
    // With all 5 slots in use, 1.m3u leaves at the front, the others move down one slot and the
    // new path takes slot 4. Hence its number is 40004.
    EXPECT_THAT(device.state.recentPlaylists,
                ElementsAre(u"\\2.m3u", u"\\3.m3u", u"\\4.m3u", u"\\5.m3u", u"\\6.m3u"));
    EXPECT_EQ(RecentItems().front(), "6.m3u=40004");
}

TEST_F(RecentTest, StartUpDropsDeletedFilesAndGraysAnEmptySubmenu) {
    SaveRecentPlaylists(*device.registry,
                        {Make(u"a.m3u"), u"\\deleted.m3u", Make(u"c.m3u"), u"nofolder.m3u"});
    ASSERT_TRUE(Start());
    // The deleted file goes and the rest close the gap, so c.m3u moves from slot 2 to slot 1. The
    // name without a backslash keeps its slot but gets no menu item.
    EXPECT_THAT(device.state.recentPlaylists,
                ElementsAre(u"\\a.m3u", u"\\c.m3u", u"nofolder.m3u", u"", u""));
    EXPECT_THAT(RecentItems(), ElementsAre("c.m3u=40001", "a.m3u=40000"));
    EXPECT_TRUE(RecentItem()->isEnabled());

    // A second start with nothing but a deleted file leaves the submenu without items, and it must
    // be disabled rather than open empty.
    SaveRecentPlaylists(*device.registry, {u"\\deleted.m3u"});
    ASSERT_TRUE(Start());
    EXPECT_THAT(RecentItems(), IsEmpty());
    EXPECT_FALSE(RecentItem()->isEnabled());

    editor->OpenPlaylistInEditor(Make(u"new.m3u"));  // enables it again
    EXPECT_TRUE(RecentItem()->isEnabled());
    EXPECT_THAT(RecentItems(), ElementsAre("new.m3u=40000"));
}

TEST_F(RecentTest, ARecentPlaylistDeletedSinceStartUpSaysSoAndKeepsTheList) {
    SaveRecentPlaylists(*device.registry, {Make(u"a.m3u"), Make(u"b.m3u")});
    ASSERT_TRUE(Start());
    AddRows(U({u"\\x.mp3"}));
    editor->SetModified(true);
    // The file is deleted after Start, so it passed the check at start-up and is still in the menu
    // when it is chosen.
    std::filesystem::remove(device.Host(u"\\b.m3u"));
    editor->OnCommand(ID_RECENT_FIRST + 1);
    // The open fails before the modified list is touched: its row and its mark stay, and the one
    // message is the failure, not a question about saving.
    EXPECT_THAT(Locations(), ElementsAre(u"\\x.mp3"));
    EXPECT_TRUE(editor->Modified());
    EXPECT_THAT(MessageTexts(), ElementsAre(u"The playlist could not be opened."));
    EXPECT_THAT(RecentItems(), ElementsAre("a.m3u=40000"));

    std::filesystem::remove(device.Host(u"\\a.m3u"));
    // The entry for b.m3u was dropped by the failed open. Once a.m3u fails as well no item
    // remains, so the submenu is disabled while the editor is running, not just at start-up.
    editor->OnCommand(ID_RECENT_FIRST);
    EXPECT_THAT(RecentItems(), IsEmpty());
    EXPECT_FALSE(RecentItem()->isEnabled());
}

TEST_F(RecentTest, TheListSurvivesTheNextRun) {
    ASSERT_TRUE(Start());
    editor->OpenPlaylistInEditor(Make(u"kept.m3u"));
    editor->done(QDialog::Rejected);
    // Emptying the list in memory leaves the registry as the one place from which the next start
    // can get the name back.
    device.state.recentPlaylists = {};
    ASSERT_TRUE(Start());
    EXPECT_THAT(RecentItems(), ElementsAre("kept.m3u=40000"));
}

TEST_F(RecentTest, MenuTextsShowAmpersandsAsTheyAre) {
    SaveRecentPlaylists(*device.registry, {Make(u"Rock & Roll.m3u")});
    ASSERT_TRUE(Start());
    // Qt takes a single ampersand in a menu text as the mark of a shortcut key and hides it.
    // Doubling it makes the menu show one.
    EXPECT_EQ(RecentItem()->menu()->actions().at(0)->text(), "Rock && Roll.m3u");
}

}  // namespace
