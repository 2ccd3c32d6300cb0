// Format dispatch by the path's type, text encodings and where read entries are placed.
#include "core/playlist_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/asx.h"
#include "core/audio_manager_list.h"
#include "core/m3u.h"
#include "core/parallel.h"
#include "core/playlist_formats.h"
#include "core/pls.h"
#include "tests/core/detailed_entries.h"

namespace {
using namespace std::string_literals;

// One entry lies outside \My Documents and one inside it, so a playlist saved there that names
// files from its own folder has to write both a climbing "../" path and a bare file name.
const EntryList Two = {u"\\Storage Card\\Music\\Song.mp3", u"\\My Documents\\Talk.wma"};

// The type is read from the end of the path, not from the last dot. "Mixxasx" is therefore written
// as ASX although it has no dot, while "Mix.3u8" shows that the last three characters of m3u8 are
// not enough to name that type.
TEST(SavePlaylistFileTest, PicksTheWriterByThePathsTypeIgnoringCase) {
    struct Case {
        std::u16string path;
        SaveOutcome outcome;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {u"\\My Documents\\Mix.M3U", SaveOutcome::Written, M3uBytes(Two)},
        {u"\\My Documents\\Mix.Pls", SaveOutcome::Written, PlsBytes(Two)},
        {u"\\My Documents\\Mixxasx", SaveOutcome::Written, AsxBytes(Two)},
        // The desktop's own types name entries from the playlist's folder.
        {u"\\My Documents\\Mix.m3u8", SaveOutcome::Written,
         "#EXTM3U\n#EXTINF:0,Song\n../Storage Card/Music/Song.mp3\n#EXTINF:0,Talk\nTalk.wma\n"},
        {u"\\My Documents\\Mix.WAX", SaveOutcome::Written, AsxBytes(Two)},
        {u"\\My Documents\\Mix.wvx", SaveOutcome::Written, AsxBytes(Two)},
        {u"\\My Documents\\Mix.wmx", SaveOutcome::Written, AsxBytes(Two)},
        {u"\\My Documents\\Mix", SaveOutcome::UnknownType, ""},
        {u"\\My Documents\\Mix.wpa", SaveOutcome::UnknownType, ""},
        {u"\\My Documents\\Mix.cue", SaveOutcome::UnknownType, ""},  // only read
        {u"\\My Documents\\Mixxspf", SaveOutcome::UnknownType, ""},  // no dot
        {u"\\My Documents\\Mix.3u8", SaveOutcome::UnknownType, ""},
    };
    for (const auto& c : cases) {
        // A fresh store for each case lets the empty-map check below prove that an unknown type
        // creates no file at all, not even an empty one.
        MemoryFileAccess files;
        EXPECT_EQ(SavePlaylistFile(files, c.path, Two), c.outcome);
        if (c.outcome == SaveOutcome::Written) {
            EXPECT_EQ(files.files[c.path], c.bytes);
        } else {
            EXPECT_TRUE(files.files.empty());
        }
    }
}

// A save that fails must leave the previous playlist whole. The path is marked as failing after
// "old" is stored, so both the reported outcome and the untouched bytes can be checked for each
// kind of writer.
TEST(SavePlaylistFileTest, FailedWriteIsReportedAndKeepsTheOldFile) {
    for (std::u16string path : {u"\\a.asx", u"\\a.m3u", u"\\a.pls", u"\\a.m3u8"}) {
        MemoryFileAccess files;
        files.files[path] = "old";
        files.failingPaths[path] = true;
        EXPECT_EQ(SavePlaylistFile(files, path, Two), SaveOutcome::WriteFailed);
        EXPECT_EQ(files.files[path], "old");
    }
}

// Each entry tests one place where a character can be lost: the path in the first four, and the
// other text fields in the last four. The literal question marks in "what?" and in the fifth entry
// are real characters and must not be mistaken for the mark put in place of a lost one.
TEST(PlaylistFormatsTest, M3u8KeepsEveryCharacterAndAnsiCountsWhatItCannotHold) {
    const EntryList entries = {
        u"\\Music\\\u041C\u0443\u0437\u044B\u043A\u0430.mp3",
        u"\\Music\\Caf\u00E9 \u20AC.mp3",
        u"\\Music\\\u65E5.mp3",
        u"\\Music\\what?.mp3",
        DetailedEntry(u"\\Music\\a.mp3", 5, u"Caf\u00E9 \u20AC", u"Bj\u00F6rk", u"?"),
        DetailedEntry(u"\\Music\\b.mp3", 5, u"\u65E5"),
        DetailedEntry(u"\\Music\\c.mp3", 5, u"", u"\u65E5"),
        DetailedEntry(u"\\Music\\d.mp3", 5, u"", u"", u"\u65E5"),
    };
    // Each Cyrillic letter takes two UTF-8 bytes. The title line is derived from the path, so the
    // name appears twice and both copies must keep every letter.
    EXPECT_EQ(M3uBytes({entries[0]}, Charset::Utf8),
              "#EXTM3U\n#EXTINF:0,\xD0\x9C\xD1\x83\xD0\xB7\xD1\x8B\xD0\xBA\xD0\xB0\n"
              "\\Music\\\xD0\x9C\xD1\x83\xD0\xB7\xD1\x8B\xD0\xBA\xD0\xB0.mp3\n");
    // Five entries cannot be held in Windows-1252: the Cyrillic path, the path with U+65E5, and
    // the three entries that have U+65E5 in one of their other fields. U+00E9, U+00F6 and U+20AC
    // are in the code page and do not count.
    EXPECT_EQ(EntriesNotHeld(*PlaylistFormatOf(u"x.m3u"), entries), 5u);
    EXPECT_EQ(EntriesNotHeld(*PlaylistFormatOf(u"x.pls"), entries), 5u);
    EXPECT_EQ(EntriesNotHeld(*PlaylistFormatOf(u"x.m3u8"), entries), 0u);
    EXPECT_EQ(EntriesNotHeld(*PlaylistFormatOf(u"x.wvx"), entries), 0u);
    // The order of the types and the semicolon after the last one are both part of the expected
    // string, so adding a format or moving one changes this test.
    EXPECT_EQ(PlaylistMimeTypes(),
              "audio/x-ms-asx;video/x-ms-asf;audio/x-mpegurl;audio/mpegurl;application/x-mpegurl;"
              "application/vnd.apple.mpegurl;audio/x-scpls;application/xspf+xml;"
              "application/vnd.ms-wpl;application/x-cue;application/ram;audio/x-pn-realaudio;");
}

// What happens to the list when the file is missing depends on the type, but read is false in
// every case. A caller therefore has to look at the outcome: an empty list alone does not tell a
// missing playlist from an empty one.
TEST(LoadPlaylistFileTest, MissingFileClearsM3uAndPlsButNotAsx) {
    const std::vector<std::pair<std::u16string, EntryList>> cases = {
        {u"\\gone.m3u", {}},
        {u"\\gone.PLS", {}},
        {u"\\gone.m3u8", {}},
        {u"\\gone.asx", {u"\\kept.mp3"}},
        {u"\\gone.wax", {u"\\kept.mp3"}},
        {u"\\gone.wpl", {u"\\kept.mp3"}},
    };
    MemoryFileAccess files;
    for (const auto& [path, expected] : cases) {
        // The list starts with one entry, since from an empty list "cleared" and "left alone"
        // would look the same.
        EntryList entries{u"\\kept.mp3"};
        const LoadOutcome outcome = LoadPlaylistFile(files, path, entries);
        EXPECT_EQ(entries, expected) << std::string(path.begin(), path.end());
        EXPECT_FALSE(outcome.read);
    }
}

// A file of a playlist type that holds nothing of its format cannot be read; an empty one is an
// empty playlist.
TEST(LoadPlaylistFileTest, AFileOfAnotherKindUnderAPlaylistsNameIsNotRead) {
    struct Case {
        std::string bytes;
        bool asxRead, plsRead;
    };
    // The media bytes are split into two literals because a hex escape takes every hex digit after
    // it: \x8E followed directly by f would be read as one longer number.
    const std::vector<Case> cases = {
        {"0&\xB2u\x8E"
         "f\xCF\x11\xA6\xD9",
         false, false},  // a media file
        {"#EXTM3U\n\\a.mp3\n", false, false},
        {"<ASX version=\"3.0\"></ASX>", true, false},
        {"", true, true},
        {" \r\n", true, true},
    };
    // The same bytes are stored under both names, so any difference in the result comes from the
    // type's own reader.
    for (const auto& c : cases) {
        MemoryFileAccess files;
        files.files[u"\\x.wvx"] = c.bytes;
        files.files[u"\\x.pls"] = c.bytes;
        EntryList entries{u"\\kept.mp3"};
        EXPECT_EQ(LoadPlaylistFile(files, u"\\x.wvx", entries).read, c.asxRead) << c.bytes;
        // None of these texts gives the ASX reader an entry, and the list then stays as it was,
        // even in the cases where the file counts as read.
        EXPECT_EQ(entries, EntryList{u"\\kept.mp3"});
        EXPECT_EQ(LoadPlaylistFile(files, u"\\x.pls", entries).read, c.plsRead) << c.bytes;
    }
}

// The bytes would make a good M3U line, but the type alone picks the reader and the content is not
// used to guess one. The outcome itself converts to false here.
TEST(LoadPlaylistFileTest, UnknownTypeLeavesEntriesEvenWhenTheFileExists) {
    MemoryFileAccess files;
    files.files[u"\\list.txt"] = "\\a.mp3\n";
    EntryList entries{u"\\kept.mp3"};
    EXPECT_FALSE(LoadPlaylistFile(files, u"\\list.txt", entries));
    EXPECT_EQ(entries, EntryList{u"\\kept.mp3"});
}

// How the bytes of every text format are taken: byte-order marks, UTF-8 and Windows-1252.
TEST(LoadPlaylistFileTest, TextEncodings) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string entry;
    };
    // Without a mark, bytes that form valid UTF-8 are taken as UTF-8 and others as Windows-1252:
    // E9 80 followed by a dot is no valid sequence, so it becomes U+00E9 and U+20AC. With a UTF-8
    // mark the choice is fixed, and a bad byte becomes U+FFFD instead. The s suffix keeps zero
    // bytes inside the literals, which a plain literal would end at. The surrogate case stores
    // D83D DE00 low byte first, as 3D D8 00 DE.
    const std::vector<Case> cases = {
        {"ansi", "\\Caf\xE9\x80.mp3\n", u"\\Caf\u00E9\u20AC.mp3"},
        {"utf-8 without mark", "\\Caf\xC3\xA9\xE2\x82\xAC.mp3\n", u"\\Caf\u00E9\u20AC.mp3"},
        {"utf-8 mark", "\xEF\xBB\xBF\\a.mp3\n", u"\\a.mp3"},
        {"utf-8 mark keeps a malformed byte", "\xEF\xBB\xBF\\a\xE9.mp3\n", u"\\a\uFFFD.mp3"},
        {"utf-16le", "\xFF\xFE\\\0\xE9\0\r\0\n\0"s, u"\\\u00E9"},
        {"utf-16be", "\xFE\xFF\0\\\x65\xE5\0\n"s, u"\\\u65E5"},
        {"utf-16le surrogate pair", "\xFF\xFE\\\0\x3D\xD8\x00\xDE"s, u"\\\U0001F600"},
        {"zero byte ends an 8-bit text", "\\A\0\\B\n"s, u"\\A"},
        {"zero unit ends a utf-16 text", "\xFF\xFE\\\0A\0\0\0\n\0\\\0"s, u"\\A"},
    };
    for (const auto& c : cases) {
        // Both types must give the same entry for the same bytes, so the name m3u8 does not force
        // UTF-8 and m3u does not force Windows-1252.
        for (std::u16string path : {u"\\l.m3u", u"\\l.m3u8"}) {
            MemoryFileAccess files;
            files.files[path] = c.bytes;
            EntryList entries;
            LoadPlaylistFile(files, path, entries);
            EXPECT_EQ(entries, EntryList{c.entry}) << c.name;
        }
    }
}

TEST(LoadPlaylistFileTest, AsxAndPlsDecodeTheirTextLikeM3u) {
    MemoryFileAccess files;
    // The ASX text is UTF-16 with its low byte first and has neither a root element nor closing
    // tags, yet its single reference must still be found.
    files.files[u"\\l.asx"] = "\xFF\xFE" + std::string(
                                               "<\0e\0n\0t\0r\0y\0>\0<\0r\0e\0f\0 \0h\0r\0e\0f\0"
                                               "=\0'\0\\\0\xE9\0'\0/\0>\0"s);
    files.files[u"\\l.pls"] = "\xEF\xBB\xBF[playlist]\nFile1=\\Caf\xC3\xA9\n";
    // This playlist has no section header and no mark. The lone E9 before the line end is not
    // valid UTF-8, so the line is read as Windows-1252 and gives U+00E9.
    files.files[u"\\m.pls"] = "File1=\\Caf\xE9\n";
    for (std::u16string path : {u"\\l.asx", u"\\l.pls"}) {
        EntryList entries;
        EXPECT_TRUE(LoadPlaylistFile(files, path, entries));
        EXPECT_EQ(entries, EntryList{path == u"\\l.asx" ? u"\\\u00E9" : u"\\Caf\u00E9"});
    }
    EntryList entries;
    LoadPlaylistFile(files, u"\\m.pls", entries);
    EXPECT_EQ(entries, EntryList{u"\\Caf\u00E9"});
}

// EntryList naming files in other ways become device paths relative to the playlist's folder.
TEST(LoadPlaylistFileTest, RelativeEntriesArePlacedInThePlaylistsFolder) {
    // The playlist lies in \Lists, one folder below the root. "sub\.\..\e.mp3" enters sub, stays,
    // and leaves it again, giving \Lists\e.mp3, and "..\b.mp3" climbs to the root. Three steps up
    // would go above the root, so that entry stays as written, as do paths from the root, paths
    // with a drive and addresses with a scheme.
    const std::string m3u =
        "Music/a.mp3\n..\\b.mp3\nc.mp3\n./d.mp3\nsub\\.\\..\\e.mp3\n\\Abs\\f.mp3\n"
        "D:\\Music\\g.mp3\nhttp://h.example/s\nfile://\\My Documents\\h.wma\n"
        "..\\..\\..\\too-high.mp3\n";
    const EntryList expected = {u"\\Lists\\Music\\a.mp3",
                                u"\\b.mp3",
                                u"\\Lists\\c.mp3",
                                u"\\Lists\\d.mp3",
                                u"\\Lists\\e.mp3",
                                u"\\Abs\\f.mp3",
                                u"D:\\Music\\g.mp3",
                                u"http://h.example/s",
                                u"file://\\My Documents\\h.wma",
                                u"..\\..\\..\\too-high.mp3"};
    MemoryFileAccess files;
    files.files[u"\\Lists\\x.m3u"] = m3u;
    EntryList entries;
    LoadPlaylistFile(files, u"\\Lists\\x.m3u", entries);
    EXPECT_EQ(entries, expected);

    // ASX: its own relative rules first, then the same placement.
    files.files[u"\\Lists\\x.asx"] =
        "<asx><entry><ref href=\"Music/a.mp3\"/></entry><entry><ref href = \".\\c.mp3\"/></entry>"
        "<entry><ref href=\"..\\b.mp3\"/></entry></asx>";
    // The list still holds the ten M3U entries at this point. Reading must replace them, so the
    // three ASX entries are all that may remain.
    LoadPlaylistFile(files, u"\\Lists\\x.asx", entries);
    EXPECT_EQ(entries, (EntryList{u"\\Lists\\Music\\a.mp3", u"\\Lists\\c.mp3", u"\\b.mp3"}));
}

// A title is judged by the entry's place on the device, from which the writer derives the title of
// an entry without one: "Song" is no title of "Music/Song.mp3" once that is
// "\Lists\Music\Song.mp3".
TEST(LoadPlaylistFileTest, ATitleThatRepeatsThePlacedEntrysDerivedTitleIsNone) {
    MemoryFileAccess files;
    files.files[u"\\Lists\\x.m3u"] =
        "#EXTINF:0,Song\nMusic/Song.mp3\n#EXTINF:61,Talk\nMusic/Talk.wma\n";
    files.files[u"\\Lists\\x.pls"] = "File1=Music/Song.mp3\nTitle1=Song\n";
    files.files[u"\\Lists\\x.asx"] =
        "<asx><entry><title>Song</title><ref href=\"Music/Song.mp3\"/></entry></asx>";
    // For Talk the title is dropped as derived, but the length of 61 stays, so the two are judged
    // apart. Song comes with a length of 0, which has to compare equal to an entry that was given
    // by its path alone.
    const std::vector<std::pair<std::u16string, EntryList>> cases = {
        {u"\\Lists\\x.m3u",
         {u"\\Lists\\Music\\Song.mp3", DetailedEntry(u"\\Lists\\Music\\Talk.wma", 61)}},
        {u"\\Lists\\x.pls", {u"\\Lists\\Music\\Song.mp3"}},
        // ASX writes no title that an entry lacks, so its titles always stay.
        {u"\\Lists\\x.asx", {DetailedEntry(u"\\Lists\\Music\\Song.mp3", UnknownDuration, u"Song")}},
    };
    for (const auto& [path, expected] : cases) {
        EntryList entries;
        LoadPlaylistFile(files, path, entries);
        EXPECT_EQ(entries, expected) << std::string(path.begin(), path.end());
    }
}

// Control characters (line breaks among them) by every way a file can carry one into an entry:
// as an ASX numeric reference, raw in an ASX address or an M3U or PLS line, in UTF-16 text, and
// as a C1 control in Windows-1252 bytes. No loaded entry holds one, and no save writes one.
const char32_t Controls[] = {0x01, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x1B, 0x1F, 0x7F, 0x85, 0x9F};

// Only the location is looked at; a control in a title or another field would not be noticed here.
bool HoldsAControl(const EntryList& entries) {
    return std::any_of(entries.begin(), entries.end(), [](const PlaylistEntry& entry) {
        return std::any_of(entry.location.begin(), entry.location.end(), IsControlCharacter);
    });
}

// Gives the low byte of each unit first, after the FF FE mark, so U+00E9 becomes E9 00. The input
// has to be valid UTF-8: a Windows-1252 marker byte such as A7 would turn into U+FFFD, so callers
// replace the markers first.
std::string Utf16Le(std::string_view utf8) {
    std::string bytes = "\xFF\xFE";
    for (char16_t c : FromUtf8(utf8)) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

// A numeric reference to a control is not decoded and its characters stay in the address as plain
// text. The entry is therefore kept, and nothing counts as left out.
TEST(ControlCharacterTest, AReferenceToOneStaysAsWritten) {
    for (char32_t control : Controls) {
        char decimal[16], hex[16];
        std::snprintf(decimal, sizeof decimal, "&#%u;", static_cast<unsigned>(control));
        std::snprintf(hex, sizeof hex, "&#x%02X;", static_cast<unsigned>(control));
        // Three spellings of one number are tried, so that a check that compares only one form
        // would fail. For 0x85 they are "&#133;", "&#x85;" and "&#000133;".
        for (std::string reference :
             {std::string(decimal), std::string(hex),
              "&#000" + std::to_string(static_cast<unsigned>(control)) + ";"}) {
            SCOPED_TRACE(reference);
            MemoryFileAccess files;
            files.files[u"\\Lists\\a.asx"] = "<asx><entry><ref href=\"http://radio.example/live" +
                                             reference + "stream.mp3\"/></entry></asx>";
            EntryList entries;
            const LoadOutcome loaded = LoadPlaylistFile(files, u"\\Lists\\a.asx", entries);
            EXPECT_EQ(loaded.leftOut, 0u);
            EXPECT_EQ(entries,
                      EntryList{u"http://radio.example/live" + Widen(reference) + u"stream.mp3"});
        }
    }
}

TEST(ControlCharacterTest, NoReaderTakesOneAndNoWriterWritesOne) {
    for (char32_t control : Controls) {
        // Below 0x80 this is one byte; a C1 control takes two, so 0x85 becomes C2 85.
        const std::string raw = ToUtf8(std::u16string(1, static_cast<char16_t>(control)));
        const bool lineBreak = control == 0x0A || control == 0x0D;
        SCOPED_TRACE(static_cast<unsigned>(control));
        for (const PlaylistFormat& format : PlaylistFormats()) {
            if (!IsWritable(format)) {
                continue;
            }
            const std::u16string path = u"\\Lists\\a." + std::u16string(format.type);
            SCOPED_TRACE(ToUtf8(path));
            // U+00A7 serves as a marker because it is no control and exists in both charsets, as
            // A7 in Windows-1252 and as C2 A7 in UTF-8. The second entry is harmless and shows
            // whether one bad entry takes its neighbours with it.
            const EntryList written = {u"\\Music\\a\u00A7b.mp3", u"\\Music\\ok.mp3"};
            MemoryFileAccess files;
            files.files[path] = "old";
            EntryList smuggled = written;
            // Index 8 is the marker: the backslash, "Music", the second backslash and "a" fill 0
            // to 7. One such entry makes the whole save fail, although the other entry could have
            // been written.
            smuggled[0].location[8] = static_cast<char16_t>(control);
            EXPECT_EQ(SavePlaylistFile(files, path, smuggled), SaveOutcome::WriteFailed);
            EXPECT_EQ(files.files[path], "old");

            // The format's own layout, with the control put in the place of the marker.
            std::string bytes = format.bytes(written, {});
            // A URI escapes the marker.
            for (const std::string marker :
                 {format.charset == Charset::Utf8 ? "\xC2\xA7" : "\xA7", "%C2%A7"}) {
                // The marker can occur more than once, for instance in a title derived from the
                // path, so the search runs until none is left. It ends because the bytes put in
                // never contain either marker.
                for (std::size_t at; (at = bytes.find(marker)) != std::string::npos;) {
                    bytes.replace(at, marker.size(), raw);
                }
            }
            // The second form carries the same text as UTF-16 with a mark, so types that normally
            // use Windows-1252 also meet the real control character.
            for (const std::string& file : {bytes, Utf16Le(bytes)}) {
                files.files[path] = file;
                EntryList entries;
                const LoadOutcome loaded = LoadPlaylistFile(files, path, entries);
                EXPECT_FALSE(HoldsAControl(entries));
                // Dropping the bad entry must not lose the good one after it.
                EXPECT_NE(std::find(entries.begin(), entries.end(), u"\\Music\\ok.mp3"),
                          entries.end());
                // A C1 control's UTF-8 bytes are Windows-1252 letters and punctuation, which the
                // ANSI types read as such.
                const bool readAsAnsi = format.charset == Charset::Ansi && control >= 0x80 &&
                                        file == bytes && raw.size() == 2;
                // A raw line break can cut the entry into two pieces, so neither a single
                // surviving entry nor a count of one can be demanded then; the two checks above
                // still apply.
                if (!lineBreak && !readAsAnsi) {
                    // Not split in two lines either: left out and counted.
                    EXPECT_EQ(entries, EntryList{u"\\Music\\ok.mp3"});
                    EXPECT_EQ(loaded.leftOut, 1u);
                }
            }
        }
        // The audio manager's list has its own writer and parser outside the table of formats, so
        // the loop above does not reach it.
        MemoryFileAccess files;
        const EntryList smuggled = {u"\\Music\\a" + std::u16string(1, control) + u"b.mp3"};
        EXPECT_FALSE(WriteAudioManagerList(files, u"\\AM\\Road", smuggled));
        EXPECT_TRUE(files.files.empty());
        // The bytes are built directly, without the refusal checked above, so the parser's own
        // filter has to drop the entry.
        EXPECT_EQ(ParseAudioManagerList(AudioManagerListBytes(smuggled)), EntryList{});
    }
    // The five bytes Windows-1252 leaves undefined stand for C1 controls.
    MemoryFileAccess files;
    // Neither 81 nor 9D can start a UTF-8 character, so the text is read as Windows-1252, where
    // they become U+0081 and U+009D. Each spoils only its own line.
    files.files[u"\\l.m3u"] = "\\a\x81.mp3\n\\b\x9D.mp3\n\\ok.mp3\n";
    EntryList entries;
    EXPECT_EQ(LoadPlaylistFile(files, u"\\l.m3u", entries).leftOut, 2u);
    EXPECT_EQ(entries, EntryList{u"\\ok.mp3"});
}

// An entry longer than the longest device path is left out, and never saved.
TEST(LoadPlaylistFileTest, EntriesLongerThanAnyPathAreLeftOut) {
    // The limit counts the leading backslash too, so the path is exactly LongestEntry units long:
    // the largest that must survive a save and a load.
    const std::u16string longest = u"\\" + std::u16string(LongestEntry - 1, u'a');
    for (const PlaylistFormat& format : PlaylistFormats()) {
        if (!IsWritable(format)) {
            continue;
        }
        const std::u16string path = u"\\l." + std::u16string(format.type);
        MemoryFileAccess files;
        ASSERT_EQ(SavePlaylistFile(files, path, {longest}), SaveOutcome::Written);
        EntryList entries;
        EXPECT_EQ(LoadPlaylistFile(files, path, entries).leftOut, 0u);
        EXPECT_EQ(entries, EntryList{longest});
        // One unit more is enough to be refused.
        EXPECT_EQ(SavePlaylistFile(files, path, {longest + u"a"}), SaveOutcome::WriteFailed);
        // The bytes come straight from the format because saving refuses such an entry, and the
        // reader has to be shown one. It must leave that one out, count it, and still give the
        // entry that follows.
        files.files[path] = format.bytes({longest + u"a", u"\\ok.mp3"}, {});
        EXPECT_EQ(LoadPlaylistFile(files, path, entries).leftOut, 1u);
        EXPECT_EQ(entries, EntryList{u"\\ok.mp3"});
    }
}

// Files in memory on a device whose root is the host folder /home/u.
class HomeFiles final : public FileAccess {
  public:
    MemoryFileAccess memory;
    std::optional<std::uint64_t> FileSize(std::u16string_view path) override {
        return memory.FileSize(path);
    }
    std::optional<std::string> ReadFile(std::u16string_view path) override {
        return memory.ReadFile(path);
    }
    WriteResult ReplaceFile(std::u16string_view path, std::string_view bytes) override {
        return memory.ReplaceFile(path, bytes);
    }
    std::optional<std::u16string> DevicePathOfHost(std::string_view hostPath) const override {
        // The closing slash in the prefix keeps out a neighbour such as /home/user2. Cutting 7
        // characters removes "/home/u" but leaves that slash, so "/home/u/Music/x" becomes
        // "\Music\x".
        if (!hostPath.starts_with("/home/u/")) {
            return std::nullopt;
        }
        std::u16string device = FromUtf8(hostPath.substr(7));
        std::replace(device.begin(), device.end(), u'/', u'\\');
        return device;
    }
};

// A list long enough to be placed in parts on several threads (three, whatever the machine), of
// every kind of entry in turn, the turn shifted so that each kind falls on the first entry of
// every part: every entry is placed, none is left as read.
TEST(LoadPlaylistFileTest, EntriesOfEveryKindArePlacedInEveryPartOfALongList) {
    // The number of parts must not depend on the machine's processors, or a small machine would
    // never place the list in parts.
    SetWorkerCount(3);
    struct Kind {
        std::u16string written, placed;  // with "#" for the entry's number
    };
    // The five kinds are a relative path, a host path, a file address with escapes (%C3%A9 is
    // U+00E9 and %20 a space), a web address that stays as it is, and a path that climbs out of
    // \Lists. They use only characters that Windows-1252 holds, so m3u and pls can carry them as
    // well.
    const std::vector<Kind> kinds = {
        {u"Music/Track #.mp3", u"\\Lists\\Music\\Track #.mp3"},
        {u"/home/u/Music/Host #.mp3", u"\\Music\\Host #.mp3"},
        {u"file:///home/u/Caf%C3%A9%20#.mp3", u"\\Caf\u00E9 #.mp3"},
        {u"http://h.example/live/#", u"http://h.example/live/#"},
        {u"..\\M\u00FCsik\\Caf\u00E9 #.mp3", u"\\M\u00FCsik\\Caf\u00E9 #.mp3"},
    };
    // Puts the number in place of the first "#". The text must contain one: without it the
    // position is npos, npos + 1 wraps to 0, and the whole text would be appended a second time.
    const auto numbered = [](std::u16string_view text, std::size_t number) {
        const std::string digits = std::to_string(number);
        const std::size_t at = text.find(u'#');
        std::u16string numberedText(text.substr(0, at));
        numberedText.append(digits.begin(), digits.end());
        numberedText += text.substr(at + 1);
        return numberedText;
    };
    constexpr std::size_t Count = 50000;
    for (std::u16string type : {u"asx", u"m3u", u"m3u8", u"pls"}) {
        const std::u16string path = u"\\Lists\\long." + type;
        // Over the five shifts each index gets each kind once, so the test need not know where the
        // parts begin. Entry 0 is the relative path at shift 0 and the host path at shift 1.
        for (std::size_t shift = 0; shift < kinds.size(); ++shift) {
            EntryList written, expected;
            for (std::size_t i = 0; i < Count; ++i) {
                const Kind& kind = kinds[(i + shift) % kinds.size()];
                written.emplace_back().location = numbered(kind.written, i);
                expected.emplace_back().location = numbered(kind.placed, i);
            }
            HomeFiles files;
            files.memory.files[path] = PlaylistFormatOf(path)->bytes(written, {});
            EntryList entries;
            ASSERT_TRUE(LoadPlaylistFile(files, path, entries));
            ASSERT_EQ(entries.size(), Count);
            for (std::size_t i = 0; i < Count; ++i) {
                // Entries are compared one by one so that a failure stops at the first wrong one
                // and names its index, instead of printing two lists of 50000.
                ASSERT_EQ(entries[i], expected[i])
                    << ToUtf8(type) << ", shift " << shift << ", entry " << i;
            }
        }
    }
    // Ends the setting of three workers, which would otherwise carry over into the tests that run
    // after this one.
    SetWorkerCount(0);
}

}  // namespace
