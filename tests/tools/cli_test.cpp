// Runs the built tunewright-cli on a temporary device root.
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/playlist_formats.h"
#include "tests/tools/cli_run.h"

namespace {

using namespace std::string_literals;

// The three entries end in CR LF, in LF and in nothing, so one input covers each way a line may
// end. Printed holds the same entries as cat gives them, each with a plain LF.
const std::string Lines =
    "\\Storage Card\\Music\\Caf\xC3\xA9.mp3\r\nmms://host/live\n\\Music\\Last.wma";
const std::string Printed =
    "\\Storage Card\\Music\\Caf\xC3\xA9.mp3\nmms://host/live\n\\Music\\Last.wma\n";

// The names mix upper and lower case because the type is taken from the extension in either case.
TEST_F(CliTest, WriteThenCatGivesTheLinesBackInEveryFormat) {
    for (std::string name : {"list.asx", "list.M3U", "list.pls", "list.m3u8", "list.wax",
                             "list.wvx", "list.wmx", "list.xspf", "list.WPL"}) {
        std::string path = "\\Lists\\" + name;
        CliRun write = Run({"write", path}, Lines);
        EXPECT_EQ(write.status, 0) << write.err;
        EXPECT_EQ(write.err, "");
        EXPECT_TRUE(fs::exists(root / "Lists" / name));
        CliRun cat = Run({"cat", path});
        EXPECT_EQ(cat.status, 0);
        EXPECT_EQ(cat.out, Printed) << name;
    }
    EXPECT_EQ(ReadHostFile(root / "Lists" / "list.M3U"),
              "#EXTM3U\n#EXTINF:0,Caf\xE9\n\\Storage Card\\Music\\Caf\xE9.mp3\n"
              "#EXTINF:0,mms://host/\nmms://host/live\n#EXTINF:0,Last\n\\Music\\Last.wma\n");
}

// A lone CR ends an input line as it ends a line of a playlist, so no entry holds one that a
// reader would split or refuse.
TEST_F(CliTest, LoneCarriageReturnsEndInputLinesSoEveryEntryReadsBack) {
    // Four lines: the first ends in a lone CR, the second in CR LF, which counts once, the third
    // is empty, and the fourth ends in a lone CR that starts no further line.
    const std::string input = "\\a.mp3\r\\b.mp3\r\n\r\\c.mp3\r";
    const std::string withEmpty = "\\a.mp3\n\\b.mp3\n\n\\c.mp3\n";
    const std::string withoutEmpty = "\\a.mp3\n\\b.mp3\n\\c.mp3\n";  // a blank line is no entry
    // ASX and the am-write list can hold an entry without text, so the empty line comes back from
    // them; M3U and PLS drop it.
    const struct {
        std::string write, read, path, printed;
    } cases[] = {
        {"write", "cat", "\\Lists\\cr.asx", withEmpty},
        {"write", "cat", "\\Lists\\cr.m3u", withoutEmpty},
        {"write", "cat", "\\Lists\\cr.pls", withoutEmpty},
        {"am-write", "am-cat", "\\Lists\\CR", withEmpty},
    };
    for (const auto& c : cases) {
        CliRun written = Run({c.write, c.path}, input);
        EXPECT_EQ(written.status, 0) << c.path << written.err;
        CliRun read = Run({c.read, c.path});
        EXPECT_EQ(read.err, "") << c.path;
        EXPECT_EQ(read.out, c.printed) << c.path;
    }
}

// No input is a valid list of no entries: the header is still written, and reading it back prints
// nothing.
TEST_F(CliTest, EmptyInputWritesAnEmptyPlaylist) {
    CliRun write = Run({"write", "\\Lists\\empty.m3u"}, "");
    EXPECT_EQ(write.status, 0);
    EXPECT_EQ(ReadHostFile(root / "Lists" / "empty.m3u"), "#EXTM3U\n");
    EXPECT_EQ(Run({"cat", "\\Lists\\empty.m3u"}).out, "");
}

// The source is named in another letter case than the file has on the host, so this also covers
// the lookup of device paths without regard to case.
TEST_F(CliTest, ConvertRewritesInTheTargetFormat) {
    WriteHostFile(root / "Lists" / "in.asx",
                  "<asx><entry><ref href=\"..\\Music\\a.mp3\"/></entry>\r\n"
                  "<Entry><REF HREF = \"http://host/b\" /></Entry></asx>");
    CliRun convert = Run({"convert", "\\lists\\IN.asx", "\\Lists\\out.pls"});
    EXPECT_EQ(convert.status, 0) << convert.err;
    EXPECT_EQ(ReadHostFile(root / "Lists" / "out.pls"),
              "[playlist]\nnumberofentries=2\nFile1=\\Music\\a.mp3\nTitle1=a\n"
              "File2=http://host/b\nTitle2=http://ho\n");
}

// Titles and lengths travel with the entries from one type to another; cat prints only where
// the entries lie.
TEST_F(CliTest, ConvertKeepsTitlesAndLengthsThatCatDoesNotPrint) {
    WriteHostFile(root / "Lists" / "titled.asx",
                  "<asx><title>Mix</title><entry><title>Song &amp; Dance</title>"
                  "<duration value=\"0:03:35\"/><ref href=\"\\Music\\a.mp3\"/></entry>"
                  "<entry><ref href=\"http://host/b\"/></entry></asx>");
    CliRun cat = Run({"cat", "\\Lists\\titled.asx"});
    EXPECT_EQ(cat.out, "\\Music\\a.mp3\nhttp://host/b\n");
    CliRun convert = Run({"convert", "\\Lists\\titled.asx", "\\Lists\\titled.m3u"});
    EXPECT_EQ(convert.status, 0) << convert.err;
    // The duration 0:03:35 becomes 3 * 60 + 35 = 215 seconds, and "&amp;" is written as a plain
    // "&". The second entry has neither title nor length, so it gets the derived title and 0. The
    // list's own title, "Mix", has no place in the M3U file.
    EXPECT_EQ(ReadHostFile(root / "Lists" / "titled.m3u"),
              "#EXTM3U\n#EXTINF:215,Song & Dance\n\\Music\\a.mp3\n"
              "#EXTINF:0,http://ho\nhttp://host/b\n");
}

// A playlist from a desktop program: every entry printed, as device paths where they lie on the
// device; what an ANSI type cannot hold is said on standard error and written all the same.
TEST_F(CliTest, PlaylistsOfOtherProgramsAndCharactersAnAnsiTypeCannotHold) {
    WriteHostFile(root / "Lists" / "desktop.m3u8",
                  "\xEF\xBB\xBF#EXTM3U\r\n#EXTINF:1,x\r\n../Music/\xD0\x96.mp3\r\n"
                  "file://" +
                      (root / "Music").string() +
                      "/Track%20%231.mp3\r\n"
                      "https://radio.example/live\r\nD:\\Music\\c.mp3");
    CliRun cat = Run({"cat", "\\Lists\\desktop.m3u8"});
    EXPECT_EQ(cat.status, 0) << cat.err;
    EXPECT_EQ(cat.out,
              "\\Music\\\xD0\x96.mp3\n\\Music\\Track #1.mp3\nhttps://radio.example/live\n"
              "D:\\Music\\c.mp3\n");
    CliRun convert = Run({"convert", "\\Lists\\desktop.m3u8", "\\Lists\\ansi.pls"});
    EXPECT_EQ(convert.status, 0);
    // The message is a warning, so the status above is still 0. Only the Cyrillic name is counted;
    // the other three entries fit the ANSI type.
    EXPECT_EQ(convert.err,
              "tunewright-cli: \\Lists\\ansi.pls: 1 entry has characters that this playlist type "
              "cannot hold; it will be saved with \"?\" in its place. ASX, M3U8, WAX, WVX, WMX, "
              "XSPF and WPL playlists keep them.\n");
    EXPECT_NE(ReadHostFile(root / "Lists" / "ansi.pls").find("File1=\\Music\\?.mp3\n"),
              std::string::npos);
    // Two of the three entries do not fit, which also checks the plural wording. The same kind of
    // name written to a UTF-8 type below gives no message.
    CliRun write = Run({"write", "\\Lists\\ansi.m3u"}, "\\\xE6\x97\xA5\n\\\xD0\x96\n\\a\n");
    EXPECT_EQ(write.status, 0);
    EXPECT_NE(write.err.find(": 2 entries have characters"), std::string::npos) << write.err;
    EXPECT_EQ(Run({"write", "\\Lists\\utf8.m3u8"}, "\\\xE6\x97\xA5\n").err, "");
}

// The types that are only read, the INI form of ASX and an HLS stream, as cat prints them; a
// type that is only read is not written.
TEST_F(CliTest, CatReadsCueSheetsRealAudioIniAsxAndHlsStreams) {
    // The first FILE is relative to the sheet's folder and goes up one level; the second has no
    // folder and so lies beside the sheet in \Lists.
    WriteHostFile(root / "Lists" / "album.cue",
                  "TITLE \"Live\"\r\nFILE \"../Music/one.wav\" WAVE\r\n  TRACK 01 AUDIO\r\n"
                  "FILE \"two.flac\" WAVE\r\n  TRACK 02 AUDIO\r\n");
    // The "--stop--" line ends the list and is not an entry itself.
    WriteHostFile(root / "Lists" / "live.ram", "rtsp://real.example/a.rm\r\n--stop--\r\n");
    WriteHostFile(root / "Lists" / "ini.asx", "[Reference]\r\nRef1=http://host:8000/\r\n");
    // The target duration tag marks this as one stream cut into segments. It is printed as a
    // single entry that names the playlist itself, not as seg1.ts and seg2.ts.
    WriteHostFile(
        root / "Lists" / "hls.m3u8",
        "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:10,\nseg1.ts\n#EXTINF:10,\nseg2.ts\n");
    const std::pair<const char*, const char*> cases[] = {
        {"\\Lists\\album.cue", "\\Music\\one.wav\n\\Lists\\two.flac\n"},
        {"\\Lists\\live.ram", "rtsp://real.example/a.rm\n"},
        {"\\Lists\\ini.asx", "http://host:8000/\n"},
        {"\\Lists\\hls.m3u8", "file://\\Lists\\hls.m3u8\n"},
    };
    for (const auto& [path, out] : cases) {
        CliRun cat = Run({"cat", path});
        EXPECT_EQ(cat.status, 0) << path << cat.err;
        EXPECT_EQ(cat.out, out) << path;
    }
    // The refusal comes from the extension alone, as the entry itself is a valid one. The message
    // lists the types that can be written, so it changes whenever a writer is added.
    CliRun write = Run({"write", "\\Lists\\new.cue"}, "\\a.mp3\n");
    EXPECT_EQ(write.status, 1);
    EXPECT_EQ(write.err,
              "tunewright-cli: \\Lists\\new.cue: a type that is only read; write one of asx, m3u, "
              "pls, m3u8, wax, wvx, wmx, xspf, wpl\n");
}

// A crafted reference to a line break stays one entry, as written, through a conversion: it
// neither splits the entry nor adds one of the file's choosing. A line that no playlist can
// hold is not written, and says why.
TEST_F(CliTest, NoEntryIsSmuggledThroughALineBreak) {
    WriteHostFile(root / "Lists" / "crafted.asx",
                  "<asx><entry><ref href=\"http://radio.example/live&#10;\\evil\\injected.mp3\"/>"
                  "</entry></asx>");
    // Both targets hold one entry per line, so a decoded "&#10;" would start a second entry here.
    // The output has to keep the five characters as text.
    for (const char* target : {"\\Lists\\out.m3u", "\\Lists\\out.pls"}) {
        CliRun convert = Run({"convert", "\\Lists\\crafted.asx", target});
        EXPECT_EQ(convert.status, 0) << convert.err;
        EXPECT_EQ(Run({"cat", target}).out, "http://radio.example/live&#10;\\evil\\injected.mp3\n")
            << target;
    }
    for (const char* command : {"write", "am-write"}) {
        // One line holds a tab; the other is a backslash and 32767 letters, 32768 characters in
        // all and so one over the limit. The suffix makes the first a std::string, as the list
        // needs a single type.
        for (const std::string& line : {"\\a\tb.mp3"s, "\\" + std::string(32767, 'a')}) {
            CliRun write = Run({command, "\\Lists\\refused.m3u"}, "\\ok.mp3\n" + line + "\n");
            EXPECT_EQ(write.status, 1) << command;
            EXPECT_EQ(write.err,
                      "tunewright-cli: \\Lists\\refused.m3u: cannot be written: an entry holds a "
                      "control character or is longer than 32767 characters\n");
            // The valid entry before the refused one is not saved either: a list is written whole
            // or not at all.
            EXPECT_FALSE(fs::exists(root / "Lists" / "refused.m3u"));
        }
    }
}

TEST_F(CliTest, EntriesTheReaderLeavesOutAreSaid) {
    // Of the three entries only the first has a reference. The one with just a title and the empty
    // one make up the 2 in the message, and the status stays 0 because the rest was read.
    WriteHostFile(root / "Lists" / "two.asx",
                  "<asx><entry><ref href='\\a.mp3'/></entry><entry><title>t</title></entry>"
                  "<entry></entry></asx>");
    CliRun cat = Run({"cat", "\\Lists\\two.asx"});
    EXPECT_EQ(cat.status, 0);
    EXPECT_EQ(cat.out, "\\a.mp3\n");
    EXPECT_EQ(cat.err, "tunewright-cli: \\Lists\\two.asx: 2 entries could not be read\n");
}

TEST_F(CliTest, AudioManagerListRoundTrip) {
    // The input has a CR LF line, an empty line and a last line without its line end.
    CliRun write = Run({"am-write", "\\Lists\\Road Trip"}, "A\r\n\n\xE6\x97\xA5");
    EXPECT_EQ(write.status, 0) << write.err;
    // The list is UTF-16, low byte first, after a byte order mark, and each line ends in CR LF,
    // the last one too: U+65E5 is stored as E5 65. The literal is split after \xFE because the A
    // that follows would be read as another hex digit. The suffix keeps the zero bytes, at the
    // first of which a plain literal would be cut off.
    EXPECT_EQ(ReadHostFile(root / "Lists" / "Road Trip"),
              "\xFF\xFE"
              "A\0\r\0\n\0\r\0\n\0\xE5\x65\r\0\n\0"s);
    EXPECT_EQ(Run({"am-cat", "\\Lists\\Road Trip"}).out, "A\n\n\xE6\x97\xA5\n");
}

TEST_F(CliTest, FailuresExitWithOneLineOnStandardError) {
    WriteHostFile(root / "Lists" / "old.txt", "old");
    // The cases fail at different points: the type, the folder, the path and the source. Each has
    // to end the same way, with status 1, one line of error and no output.
    const std::vector<std::vector<std::string>> cases = {
        {"write", "\\Lists\\old.txt"},    // no playlist type
        {"write", "\\Missing\\new.m3u"},  // no such folder
        {"write", "\\Lists\\..\\x.asx"},  // refused path
        {"convert", "\\Lists\\none.asx", "\\Lists\\x.wpl"},
        {"am-write", "\\Missing\\Road"},
    };
    for (const auto& args : cases) {
        CliRun run = Run(args, "\\a.mp3\n");
        EXPECT_EQ(run.status, 1) << args[1];
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(ReadHostFile(root / "Lists" / "old.txt"), "old");
    // This is where "\Lists\..\x.asx" would have landed had the ".." been followed.
    EXPECT_FALSE(fs::exists(root / "x.asx"));
}

// The two read-only files are both targets to be refused and the expected content of the folder.
// Any other name found after a case was left behind by a failed save.
TEST_F(CliTest, WritesThatMustNotLandFailAndLeaveTheFolderAsItWas) {
    WriteHostFile(root / "Lists" / "locked.m3u", "kept");
    WriteHostFile(root / "Lists" / "Locked", "kept");
    for (const char* name : {"locked.m3u", "Locked"}) {
        fs::permissions(root / "Lists" / name,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::optional<rlim_t> fileSizeLimit;
        std::string why;  // how the line on standard error ends: the system's reason for a save
    };
    // The suffix keeps the zero byte and what follows it; without it the input would end at "\b"
    // and be accepted.
    const std::string nul = "\\a.mp3\n\\b\0c.mp3\n"s;
    std::string large;  // many entries, far more bytes than the limit lets a file have
    // Each line has 13 bytes, so the input is 260000 bytes against a limit of 4096.
    for (int i = 0; i < 20000; ++i) {
        large += "\\Music\\a.mp3\n";
    }
    // An empty third field means no limit. A trailing backslash is judged differently by the two
    // commands: am-write takes the name as a folder, while write finds no playlist type in it. The
    // list of types comes from the program's own function, so this line need not change with it.
    const Case cases[] = {
        {{"write", "\\Lists\\new.m3u"}, nul, {}, "standard input holds a NUL byte"},
        {{"am-write", "\\Lists\\New"}, nul, {}, "standard input holds a NUL byte"},
        {{"write", "\\Lists\\locked.m3u"}, "\\a.mp3\n", {}, "cannot be written: Permission denied"},
        {{"am-write", "\\Lists\\Locked"}, "\\a.mp3\n", {}, "cannot be written: Permission denied"},
        {{"am-write", "\\Lists\\newlist\\"}, "\\a.mp3\n", {}, "cannot be written: Is a directory"},
        {{"write", "\\Lists\\new.asx\\"}, "\\a.mp3\n", {}, "(" + PlaylistTypesText() + ")"},
        {{"write", "\\Lists\\new.pls"}, large, 4096, "cannot be written: File too large"},
        {{"am-write", "\\Lists\\New"}, large, 4096, "cannot be written: File too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        CliRun run = Run(c.args, c.input, true, c.fileSizeLimit);
        // A tool killed by SIGXFSZ would give -1 here, so 1 also shows that it outlived the limit
        // and reported the failed write itself.
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_TRUE(run.err.ends_with(c.why + "\n")) << run.err;
        std::vector<std::string> names;
        for (auto& entry : fs::directory_iterator(root / "Lists")) {
            names.push_back(entry.path().filename().string());
        }
        // The host lists entries in no fixed order. Sorted by bytes, the capital L comes before
        // the small one.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"Locked", "locked.m3u"}));
    }
    // The listing shows names only; the contents show that the refused saves did not empty the
    // files first.
    EXPECT_EQ(ReadHostFile(root / "Lists" / "locked.m3u"), "kept");
    EXPECT_EQ(ReadHostFile(root / "Lists" / "Locked"), "kept");
}

TEST_F(CliTest, SourceThatCannotBeReadFailsAndLeavesTheTarget) {
    // This playlist is the target of the conversions below and must survive them all. Its content
    // is valid, so a replaced or emptied file would differ.
    WriteHostFile(root / "Lists" / "keep.pls", "[playlist]\nFile1=\\keep.mp3\n");
    WriteHostFile(root / "Lists" / "notes.txt", "\\a.mp3\n");
    WriteHostFile(root / "Lists" / "media.asx",
                  "0&\xB2u\x8E"
                  "f\xCF\x11");  // a media file by its name
    // A FIFO is not a file to read: reading one would wait for a writer for ever.
    ASSERT_EQ(mkfifo((root / "Lists" / "pipe.m3u").c_str(), 0600), 0);
    // The second pipe has no extension, as am-cat takes a list by any name.
    ASSERT_EQ(mkfifo((root / "Lists" / "Pipe").c_str(), 0600), 0);
    // After a command, "--help" is taken as a path like any other and fails as a missing source,
    // with status 1 and no usage text.
    const std::vector<std::vector<std::string>> cases = {
        {"convert", "\\Lists\\typo.m3u", "\\Lists\\keep.pls"},
        {"convert", "\\Lists\\notes.txt", "\\Lists\\keep.pls"},
        {"cat", "\\Lists\\typo.asx"},
        {"cat", "\\Lists\\media.asx"},
        {"convert", "\\Lists\\media.asx", "\\Lists\\keep.pls"},
        {"cat", "--help"},
        {"am-cat", "\\Lists\\No Such List"},
        {"cat", "\\Lists\\pipe.m3u"},
        {"am-cat", "\\Lists\\Pipe"},
        {"convert", "\\Lists\\pipe.m3u", "\\Lists\\keep.pls"},
    };
    for (const auto& args : cases) {
        CliRun run = Run(args);
        EXPECT_EQ(run.status, 1) << args[0] << " " << args[1];
        // The second argument is the source in each case, so a failed conversion has to name the
        // file it could not read, not its target.
        EXPECT_NE(run.err.find(args[1] + ": "), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(ReadHostFile(root / "Lists" / "keep.pls"), "[playlist]\nFile1=\\keep.mp3\n");
}

TEST_F(CliTest, MalformedCommandLinePrintsTheUsageAndExitsTwo) {
    // Wrong counts of arguments and unknown words give 2, apart from the 1 of a well-formed
    // command that fails. None of these paths exist, yet the status is 2, so the arguments are
    // judged before any file is. The empty case still gets the device root and so lacks only the
    // command.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"cat"},
        {"cat", "\\a.asx", "\\b.asx"},
        {"convert", "\\a.asx"},
        {"write"},
        {"am-cat"},
        {"--verbose", "cat", "\\a.asx"},
    };
    for (const auto& args : cases) {
        CliRun run = Run(args);
        EXPECT_EQ(run.status, 2) << (args.empty() ? "" : args[0]);
        EXPECT_NE(run.err.find("usage: tunewright-cli"), std::string::npos);
        EXPECT_EQ(run.out, "");
    }
    // Run must not add the root itself here, since the case is the option without its value.
    CliRun missingRoot = Run({"--device-root"}, "", false);
    EXPECT_EQ(missingRoot.status, 2);
}

TEST_F(CliTest, HelpPrintsTheUsageOnStandardOutput) {
    // Help works without a device root. Asked for, the text goes to standard output with status 0;
    // after a mistake it goes to standard error.
    CliRun help = Run({"--help"}, "", false);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    for (std::string command : {"cat", "write", "convert", "am-cat", "am-write"}) {
        // The spaces on both sides matter: without the two in front, "cat" would also be found in
        // "am-cat".
        EXPECT_NE(help.out.find("  " + command + " "), std::string::npos) << command;
    }
}

}  // namespace

namespace {

// A device where files moved (with their folders, alone, in another case, to a card-like
// folder), some were deleted, one has two equal candidates, and one lies in a hidden folder.
class RelinkCliTest : public CliTest {
  protected:
    // The base class has to run first, because it creates the root that the files go into. All the
    // files hold the same single byte, so a match can rest only on names and folders.
    void SetUp() override {
        CliTest::SetUp();
        for (const char* file :
             {"Archive/Music/Rock/Album/01.mp3", "Archive/Music/Rock/Album/02.mp3", "New/Solo.mp3",
              "Renamed/case.MP3", "Card/Jazz/Set/tune.mp3", "A/Dup/twin.mp3", "B/Dup/twin.mp3",
              ".hidden/Hid.mp3", "Music/Here.mp3"}) {
            // WriteHostFile does not create folders, so they have to be there first.
            fs::create_directories((root / file).parent_path());
            WriteHostFile(root / file, "x");
        }
    }
};

// The same ten entries go through each writable type. Five have one new place and change; the
// others must come back as they were, each for its own reason.
TEST_F(RelinkCliTest, MovedEntriesOfEveryTypeAreRelinkedAndNothingElseChanges) {
    const std::string entries =
        "\\Music\\Rock\\Album\\01.mp3\n\\Music\\Rock\\Album\\02.mp3\n\\Music\\Old\\Solo.mp3\n"
        "\\Music\\CASE.mp3\nfile://\\Jazz\\Set\\tune.mp3\n\\Music\\Dup\\twin.mp3\n"
        "\\Music\\Hid.mp3\n\\Music\\Deleted.mp3\nhttp://radio.example/Solo.mp3\n"
        "\\Music\\Here.mp3\n";
    // twin.mp3 lies in both A\Dup and B\Dup, and the two match equally well, so the entry keeps
    // its old path rather than getting a guessed one.
    const std::string relinked =
        "\\Archive\\Music\\Rock\\Album\\01.mp3\n\\Archive\\Music\\Rock\\Album\\02.mp3\n"
        "\\New\\Solo.mp3\n\\Renamed\\case.MP3\nfile://\\Card\\Jazz\\Set\\tune.mp3\n"
        "\\Music\\Dup\\twin.mp3\n\\Music\\Hid.mp3\n\\Music\\Deleted.mp3\n"
        "http://radio.example/Solo.mp3\n\\Music\\Here.mp3\n";
    const std::vector<std::string> types = {"asx", "m3u", "pls",  "m3u8", "wax",
                                            "wvx", "wmx", "xspf", "wpl"};
    for (const std::string& type : types) {
        ASSERT_EQ(Run({"write", "\\Lists\\list." + type}, entries).status, 0);
    }
    // The desktop's types name a file as its players do, not in the handheld's file://\ form.
    auto relinkedAs = [&](const std::string& type) {
        std::string text = relinked;
        if (type == "m3u8" || type == "xspf" || type == "wpl") {
            text.erase(text.find("file://"), 7);
        }
        return text;
    };
    // A playlist whose only file is still in its place. Its bytes are kept for comparison after
    // the run over all playlists.
    ASSERT_EQ(Run({"write", "\\Lists\\fine.m3u"}, "\\Music\\Here.mp3\n").status, 0);
    const std::string fine = ReadHostFile(root / "Lists" / "fine.m3u");
    const std::string before = ReadHostFile(root / "Lists" / "list.asx");

    // The dry run comes first, while the playlists still hold the old paths. It prints each change
    // as old path, tab and new path.
    CliRun dry = Run({"relink", "--dry-run", "\\Lists\\list.asx"});
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(dry.out,
              "\\Music\\Rock\\Album\\01.mp3\t\\Archive\\Music\\Rock\\Album\\01.mp3\n"
              "\\Music\\Rock\\Album\\02.mp3\t\\Archive\\Music\\Rock\\Album\\02.mp3\n"
              "\\Music\\Old\\Solo.mp3\t\\New\\Solo.mp3\n"
              "\\Music\\CASE.mp3\t\\Renamed\\case.MP3\n"
              "file://\\Jazz\\Set\\tune.mp3\tfile://\\Card\\Jazz\\Set\\tune.mp3\n");
    // Entries without a single new place go to standard error with the reason, and the status is
    // still 0. The web address and the file still in its place appear in neither output.
    EXPECT_EQ(dry.err,
              "tunewright-cli: \\Lists\\list.asx: \\Music\\Dup\\twin.mp3: 2 candidates\n"
              "tunewright-cli: \\Lists\\list.asx: \\Music\\Hid.mp3: not found\n"
              "tunewright-cli: \\Lists\\list.asx: \\Music\\Deleted.mp3: not found\n");
    EXPECT_EQ(ReadHostFile(root / "Lists" / "list.asx"), before) << "a dry run writes nothing";

    // No paths are given, so the tool has to find the playlists on the device by itself.
    CliRun all = Run({"relink", "--all"});
    EXPECT_EQ(all.status, 0) << all.err;
    for (const std::string& type : types) {
        EXPECT_EQ(Run({"cat", "\\Lists\\list." + type}).out, relinkedAs(type)) << type;
    }
    EXPECT_EQ(ReadHostFile(root / "Lists" / "fine.m3u"), fine) << "nothing moved: not written";
    // Only standard output is compared, since the three unresolved entries are still in the lists
    // after the first run.
    EXPECT_EQ(Run({"relink", "--all"}).out, "") << "the second run finds nothing to do";
}

TEST_F(RelinkCliTest, MalformedCommandsAndUnreadablePlaylists) {
    // The command needs either paths or --all, not both, and an unknown option is not taken as a
    // path.
    EXPECT_EQ(Run({"relink"}).status, 2);
    EXPECT_EQ(Run({"relink", "--all", "\\Lists\\a.m3u"}).status, 2);
    EXPECT_EQ(Run({"relink", "--fast", "\\Lists\\a.m3u"}).status, 2);
    ASSERT_EQ(Run({"write", "\\Lists\\ok.m3u"}, "\\Music\\Old\\Solo.mp3\n").status, 0);
    // The missing playlist is named first, so the second is reached only if the tool goes on after
    // a failure. The status still reports that failure.
    CliRun run = Run({"relink", "\\Lists\\gone.m3u", "\\Lists\\ok.m3u"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "\\Music\\Old\\Solo.mp3\t\\New\\Solo.mp3\n") << "the others are still done";
    // The change was saved as well as printed.
    EXPECT_EQ(Run({"cat", "\\Lists\\ok.m3u"}).out, "\\New\\Solo.mp3\n");
}

}  // namespace
