// Writers' exact bytes, round trips through the dispatcher, and the readers' edge cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/asx.h"
#include "core/audio_manager_list.h"
#include "core/m3u.h"
#include "core/playlist_file.h"
#include "core/playlist_formats.h"
#include "core/pls.h"
#include "core/text.h"
#include "tests/core/detailed_entries.h"

namespace {

using namespace std::string_literals;

// Plain paths without details, so the titles in the expected output are derived from the file
// names.
const EntryList TwoFiles = {u"\\Storage Card\\Music\\Song.mp3", u"\\My Documents\\Talk.wma"};

// Writes each unit low byte first, so U+65E5 becomes E5 65. No byte order mark is added: the tests
// put it in front where they want one.
std::string Utf16Le(std::u16string_view text) {
    std::string bytes;
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

// Compares the bytes whole, so tabs, blanks and the missing line end after the closing tag are
// part of the layout.
TEST(WriterTest, AsxLayout) {
    const std::string head =
        "<ASX version = \"3.0\">\n        <PARAM NAME = \"Encoding\" VALUE = \"UTF-8\" />\n";
    EXPECT_EQ(AsxBytes({}), head + "</ASX>");
    // The location is written as it stands, with & and < unescaped, and only encoded as UTF-8:
    // U+00E9 becomes C3 A9.
    EXPECT_EQ(
        AsxBytes({u"\\Storage Card\\Music\\Caf\u00E9 & <Co>.mp3", u"mms://host/live"}),
        head +
            "    <ENTRY>\n\t    <ref href = \"\\Storage Card\\Music\\Caf\xC3\xA9 & <Co>.mp3\" "
            "/>\n    </ENTRY>\n"
            "    <ENTRY>\n\t    <ref href = \"mms://host/live\" />\n    </ENTRY>\n"
            "</ASX>");
}

TEST(WriterTest, M3uLayout) {
    // Without a charset argument the text is ANSI, and an empty list still gets its header.
    EXPECT_EQ(M3uBytes({}), "#EXTM3U\n");
    EXPECT_EQ(M3uBytes(TwoFiles),
              "#EXTM3U\n#EXTINF:0,Song\n\\Storage Card\\Music\\Song.mp3\n"
              "#EXTINF:0,Talk\n\\My Documents\\Talk.wma\n");
    // The derived title drops the folder and the extension. Only a backslash ends a folder here,
    // so a URL keeps everything but ".mp3". U+00E9 fits into one ANSI byte, while U+65E5 becomes a
    // question mark.
    EXPECT_EQ(M3uBytes({u"http://radio.example/stream.mp3", u"\\Caf\u00E9\u65E5.mp3"}),
              "#EXTM3U\n#EXTINF:0,http://radio.example/stream\nhttp://radio.example/stream.mp3\n"
              "#EXTINF:0,Caf\xE9?\n\\Caf\xE9?.mp3\n");
}

TEST(WriterTest, PlsLayout) {
    EXPECT_EQ(PlsBytes({}), "[playlist]\nnumberofentries=0\n");
    EXPECT_EQ(PlsBytes(TwoFiles),
              "[playlist]\nnumberofentries=2\n"
              "File1=\\Storage Card\\Music\\Song.mp3\nTitle1=Song\n"
              "File2=\\My Documents\\Talk.wma\nTitle2=Talk\n");
    // Numbers start at 1 and are not padded. The leading line end in the searched text ties the
    // match to the start of a line.
    EntryList twelve(12, u"\\a\\b.mp3");
    EXPECT_NE(PlsBytes(twelve).find("\nFile12=\\a\\b.mp3\nTitle12=b\n"), std::string::npos);
}

// Entries with details: what each layout writes for a title, a creator, an album and a duration,
// each present or missing; entries without details stay as the layouts above write them.
TEST(WriterTest, EntriesWithDetails) {
    // One entry with everything, one with line breaks in its title and no known duration, one with
    // a duration alone, one without details and one with only an album.
    const EntryList entries = {
        DetailedEntry(u"\\Music\\Song.mp3", 215, u"Artist - Caf\u00E9", u"Artist", u"Album"),
        DetailedEntry(u"http://radio.example/live", UnknownDuration, u"News & <Talk>\r\nLive"),
        DetailedEntry(u"\\Music\\Talk.wma", 3725),
        u"\\My Documents\\Plain.wma",
        DetailedEntry(u"\\Music\\Only.mp3", UnknownDuration, u"", u"", u"Album"),
    };
    // CR and LF in a title each become a blank, since a line break would end the directive early.
    // A missing title falls back to the derived one. An unknown duration is -1 for an entry that
    // has other details, but 0 for an entry without any.
    EXPECT_EQ(M3uBytes(entries),
              "#EXTM3U\n"
              "#EXTINF:215,Artist - Caf\xE9\n#EXTALB:Album\n#EXTART:Artist\n\\Music\\Song.mp3\n"
              "#EXTINF:-1,News & <Talk>  Live\nhttp://radio.example/live\n"
              "#EXTINF:3725,Talk\n\\Music\\Talk.wma\n"
              "#EXTINF:0,Plain\n\\My Documents\\Plain.wma\n"
              "#EXTINF:-1,Only\n#EXTALB:Album\n\\Music\\Only.mp3\n");
    EXPECT_EQ(M3uBytes({entries[0]}, Charset::Utf8),
              "#EXTM3U\n#EXTINF:215,Artist - Caf\xC3\xA9\n#EXTALB:Album\n#EXTART:Artist\n"
              "\\Music\\Song.mp3\n");
    // Creator and album have no key here. The last entry still gets a length of -1, because its
    // album alone counts as a detail, while the plain entry gets no length line.
    EXPECT_EQ(PlsBytes(entries),
              "[playlist]\nnumberofentries=5\n"
              "File1=\\Music\\Song.mp3\nTitle1=Artist - Caf\xE9\nLength1=215\n"
              "File2=http://radio.example/live\nTitle2=News & <Talk>  Live\nLength2=-1\n"
              "File3=\\Music\\Talk.wma\nTitle3=Talk\nLength3=3725\n"
              "File4=\\My Documents\\Plain.wma\nTitle4=Plain\n"
              "File5=\\Music\\Only.mp3\nTitle5=Only\nLength5=-1\n");
    // Titles are escaped, unlike locations, and keep their line breaks. 215 seconds are 3 * 60 +
    // 35, so 00:03:35, and 3725 are 01:02:05. An unknown duration or a missing title leaves its
    // element out, and an album is not written, so the last entry looks like a plain one.
    EXPECT_EQ(AsxBytes(entries),
              "<ASX version = \"3.0\">\n        <PARAM NAME = \"Encoding\" VALUE = \"UTF-8\" />\n"
              "    <ENTRY>\n\t    <ref href = \"\\Music\\Song.mp3\" />\n"
              "\t    <TITLE>Artist - Caf\xC3\xA9</TITLE>\n\t    <AUTHOR>Artist</AUTHOR>\n"
              "\t    <DURATION VALUE = \"00:03:35\" />\n    </ENTRY>\n"
              "    <ENTRY>\n\t    <ref href = \"http://radio.example/live\" />\n"
              "\t    <TITLE>News &amp; &lt;Talk&gt;\r\nLive</TITLE>\n    </ENTRY>\n"
              "    <ENTRY>\n\t    <ref href = \"\\Music\\Talk.wma\" />\n"
              "\t    <DURATION VALUE = \"01:02:05\" />\n    </ENTRY>\n"
              "    <ENTRY>\n\t    <ref href = \"\\My Documents\\Plain.wma\" />\n    </ENTRY>\n"
              "    <ENTRY>\n\t    <ref href = \"\\Music\\Only.mp3\" />\n    </ENTRY>\n"
              "</ASX>");
    // 360000 / 3600 is 100: the hours grow to a third digit and do not wrap into days.
    EXPECT_NE(AsxBytes({DetailedEntry(u"\\a.mp3", 360000)}).find("\"100:00:00\""),
              std::string::npos);
    // The Audio Manager's lists have no place for details.
    EXPECT_EQ(AudioManagerListBytes(entries), AudioManagerListBytes(Locations(entries)));
}

TEST(WriterTest, AudioManagerLayout) {
    EXPECT_EQ(AudioManagerListBytes({}), "\xFF\xFE");
    // The s suffix is needed because the text contains zero bytes: as a plain literal it would end
    // at the first of them.
    EXPECT_EQ(AudioManagerListBytes({u"A", u"\u00E9\u65E5"}),
              "\xFF\xFE"
              "A\0\r\0\n\0\xE9\0\xE5\x65\r\0\n\0"s);
}

// Every format through the program's own writer and reader.
struct RoundTrip {
    // The ending of the path is what tells the save which format to write.
    std::u16string path;
    // These differ where a format's charset cannot hold every character that was written.
    EntryList written, read;
};

// Titles and durations, which every text format keeps, on some of the entries.
const EntryList Mixed = {
    u"\\Storage Card\\Music\\Song.mp3",
    DetailedEntry(u"mms://host/live", UnknownDuration, u"Live \u65E5 & <more>"),
    DetailedEntry(u"\\My Documents\\Caf\u00E9 \u20AC #1.wma", 215, u"Caf\u00E9, \u20AC #1"),
    DetailedEntry(u"https://h.example/a?b=1&c=2", 3725), u"\\Music\\\u65E5\u672C\U0001F600.mp3"};
// Mixed after a trip through ANSI. U+65E5 becomes one question mark, and so does the surrogate
// pair, while U+00E9 and the euro sign survive. The entries must match Mixed one for one, because
// the long list test takes both by the same index. The comma in the third title keeps it different
// from the derived title, which would read back as no title.
const EntryList MixedAnsi = {
    u"\\Storage Card\\Music\\Song.mp3",
    DetailedEntry(u"mms://host/live", UnknownDuration, u"Live ? & <more>"),
    DetailedEntry(u"\\My Documents\\Caf\u00E9 \u20AC #1.wma", 215, u"Caf\u00E9, \u20AC #1"),
    DetailedEntry(u"https://h.example/a?b=1&c=2", 3725), u"\\Music\\???.mp3"};

TEST(RoundTripTest, ReadingTheOwnOutputGivesTheEntriesBack) {
    std::vector<RoundTrip> cases;
    // The cases come from the table of formats, so a new writable format is covered without a
    // change here.
    for (const PlaylistFormat& format : PlaylistFormats()) {
        if (IsWritable(format)) {
            const std::u16string path = u"\\Music\\list." + std::u16string(format.type);
            // ANSI loses what it cannot hold.
            cases.push_back({path, Mixed, format.charset == Charset::Ansi ? MixedAnsi : Mixed});
            // An ASX text without entries leaves them as they were.
            if (format.bytes({}, {}) != AsxBytes({})) {
                cases.push_back({path, {}, {}});
            }
        }
    }
    for (const auto& c : cases) {
        // Starts without files, so a load can find only what its own case has saved.
        MemoryFileAccess files;
        ASSERT_EQ(SavePlaylistFile(files, c.path, c.written), SaveOutcome::Written);
        // Loading has to replace this entry. It also makes the empty lists a real test, since an
        // untouched vector would fail.
        EntryList entries{u"\\stale.mp3"};
        LoadPlaylistFile(files, c.path, entries);
        EXPECT_EQ(entries, c.read) << std::string(c.path.begin(), c.path.end());
    }
}

// Lists long enough to be written in parts on several threads: every part lands where it
// belongs, so that the whole reads back (a part's bytes counted and written differently would
// leave a gap or an overlap that breaks the entries after it).
TEST(RoundTripTest, LongListsWrittenInPartsReadBack) {
    EntryList written, ansi;
    // The five entries repeat, and the number in front makes each location unique: entry 7 is the
    // third one with "\7" before it. A part that lands in the wrong place therefore cannot go
    // unnoticed.
    for (std::size_t i = 0; i < 120000; ++i) {
        const std::string number = std::to_string(i);
        const std::u16string folder = u"\\" + std::u16string(number.begin(), number.end());
        written.push_back(Mixed[i % Mixed.size()]);
        written.back().location.insert(0, folder);
        ansi.push_back(MixedAnsi[i % MixedAnsi.size()]);
        ansi.back().location.insert(0, folder);
    }
    // Turns a failed reading into a single entry that no expected list contains, so that it shows
    // as a mismatch and an empty optional is not dereferenced.
    auto read = [](std::string bytes, auto reader) {
        auto reading = reader(DetectPlaylistText(std::move(bytes)));
        return reading ? reading->entries : EntryList{u"\\unreadable"};
    };
    const auto asx = [](const PlaylistText& text) { return ReadAsx(text, u"\\list.asx"); };
    // ReadM3u returns its reading directly, so it is wrapped to fit the check for a missing
    // reading.
    const auto m3u = [](const PlaylistText& text) { return std::optional(ReadM3u(text)); };
    // Output in UTF-8 must equal what was written. The ANSI output of M3U and PLS is compared with
    // the list that has the question marks.
    EXPECT_EQ(read(AsxBytes(written), asx), written);
    EXPECT_EQ(read(M3uBytes(written, Charset::Utf8), m3u), written);
    EXPECT_EQ(read(M3uBytes(written), m3u), ansi);
    EXPECT_EQ(read(PlsBytes(written), ReadPls), ansi);
    // This format stores UTF-16, so locations come back in full, but without details.
    EXPECT_EQ(ParseAudioManagerList(AudioManagerListBytes(written)), Locations(written));
    // Units whose bytes spell CR LF between two units: no line ends there, and no cut either.
    const EntryList oddLineEnds(120000, u"\\\u0D41\u0A00\u4100.mp3");
    // The three units are stored as 41 0D 00 0A 00 41. The 0D 00 0A 00 inside is CR LF only when
    // read from an odd offset, so line ends count only at even offsets.
    EXPECT_EQ(ParseAudioManagerList(AudioManagerListBytes(oddLineEnds)), oddLineEnds);
}

// Converting between every pair of formats keeps what both can hold.
TEST(RoundTripTest, ConvertingThroughEveryWriterKeepsTheEntries) {
    // Limited to what every writer can hold: no creator, no album, and no character outside ANSI.
    const EntryList entries = {
        u"\\Music\\Track #1.mp3", DetailedEntry(u"http://h.example/live", UnknownDuration, u"Live"),
        DetailedEntry(u"\\Storage Card\\Caf\u00E9.mp3", 61, u"Caf\u00E9 Song")};
    MemoryFileAccess files;
    for (const auto& from : PlaylistFormats()) {
        // Includes pairs of the same format. Each pair writes its source and target anew in the
        // shared files.
        for (const auto& to : PlaylistFormats()) {
            if (!IsWritable(from) || !IsWritable(to)) {
                continue;
            }
            const std::u16string source = u"\\a." + std::u16string(from.type);
            const std::u16string target = u"\\b." + std::u16string(to.type);
            ASSERT_EQ(SavePlaylistFile(files, source, entries), SaveOutcome::Written);
            EntryList read;
            LoadPlaylistFile(files, source, read);
            ASSERT_EQ(SavePlaylistFile(files, target, read), SaveOutcome::Written);
            // Without this, a load that failed and left the vector alone would pass with the
            // entries of the first reading.
            read.clear();
            LoadPlaylistFile(files, target, read);
            EXPECT_EQ(read, entries) << std::string(source.begin(), source.end()) << " to "
                                     << std::string(target.begin(), target.end());
        }
    }
}

// Creators and albums come back where the layout has a place for them.
TEST(RoundTripTest, CreatorsAndAlbumsComeBackWhereTheLayoutHoldsThem) {
    const PlaylistEntry entry = DetailedEntry(u"\\Music\\a.mp3", 61, u"Song", u"Artist", u"Album");
    const PlaylistEntry titleAndCreator = DetailedEntry(u"\\Music\\a.mp3", 61, u"Song", u"Artist");
    // The ASX family drops the album, and PLS drops both the creator and the album. The other
    // formats keep all of it.
    const std::vector<std::pair<std::u16string_view, PlaylistEntry>> kept = {
        {u"asx", titleAndCreator},
        {u"m3u", entry},
        {u"pls", DetailedEntry(u"\\Music\\a.mp3", 61, u"Song")},
        {u"m3u8", entry},
        {u"wax", titleAndCreator},
        {u"wvx", titleAndCreator},
        {u"wmx", titleAndCreator},
        {u"xspf", entry},
        {u"wpl", entry},
    };
    // Fails as soon as a writable format is added without a row above, as the loop would otherwise
    // skip it silently.
    ASSERT_EQ(kept.size(),
              std::count_if(PlaylistFormats().begin(), PlaylistFormats().end(), IsWritable));
    for (const auto& [type, expected] : kept) {
        MemoryFileAccess files;
        const std::u16string path = u"\\list." + std::u16string(type);
        ASSERT_EQ(SavePlaylistFile(files, path, {entry}), SaveOutcome::Written);
        EntryList read;
        LoadPlaylistFile(files, path, read);
        EXPECT_EQ(read, EntryList{expected}) << std::string(type.begin(), type.end());
    }
}

// What the program wrote before entries had details reads back without any (each title only
// repeats the one derived from the location), and is written again byte for byte.
TEST(RoundTripTest, OldOutputReadsBackWithoutDetails) {
    // Includes borderline names: blanks at both ends of the derived title, no extension at all,
    // and a name shorter than an extension with its dot.
    const EntryList written = {u"\\Storage Card\\Music\\Song.mp3",
                               u"\\Music\\ Blank  .mp3",
                               u"http://radio.example/stream.mp3",
                               u"\\Music\\Caf\u00E9 \u20AC.wma",
                               u"\\Music\\noext",
                               u"\\ab"};
    // Its derived title ends in half a surrogate pair, which UTF-8 writes as U+FFFD.
    const PlaylistEntry cutPair = u"\\Music\\Smile\U0001F600abc";
    for (const PlaylistFormat& format : PlaylistFormats()) {
        if (!IsWritable(format)) {
            continue;
        }
        MemoryFileAccess files;
        const std::u16string path = u"\\Music\\list." + std::u16string(format.type);
        EntryList entries = written;
        // ANSI would turn the surrogate pair in the location itself into a question mark, so this
        // entry could not come back there.
        if (format.charset == Charset::Utf8) {
            entries.push_back(cutPair);
        }
        // The bytes are stored directly, so this test covers reading and not SavePlaylistFile.
        files.files[path] = format.bytes(entries, {});
        EntryList read;
        LoadPlaylistFile(files, path, read);
        EXPECT_EQ(read, entries) << files.files[path];
        // Writing again reveals a detail that was picked up by mistake. In M3U, for example, the 0
        // seconds of a plain entry would turn into -1.
        EXPECT_EQ(format.bytes(read, {}), files.files[path]);
    }
}

TEST(RoundTripTest, AudioManagerListKeepsEveryEntry) {
    MemoryFileAccess files;
    // An empty location is an entry too and has to keep its place between the others.
    const EntryList entries = {u"\\Music\\\u65E5.mp3", u"", u"\U0001F600"};
    ASSERT_TRUE(WriteAudioManagerList(files, u"\\AM\\Road", entries));
    EntryList read;
    ReadAudioManagerList(files, u"\\AM\\Road", read);
    EXPECT_EQ(read, entries);
}

// A row for the M3U and PLS tables. The text holds the raw bytes of a file, so a single E9 in it
// is an ANSI character and not broken UTF-8. The name is printed when the row fails.
struct ReadCase {
    const char* name;
    std::string text;
    EntryList expected;
};

// Takes the same way as a file's bytes: the encoding is detected first, then the lines are read.
// There is no failure to handle, since ReadM3u always returns a reading.
EntryList ReadM3uBytes(std::string bytes) {
    return ReadM3u(DetectPlaylistText(std::move(bytes))).entries;
}

// Directive lines give the path line after them its details, as other programs write them.
TEST(M3uReadTest, DirectivesGiveTheNextPathItsDetails) {
    // Details wait for the next path line and are used up by it: \b.mp3 gets none after \a.mp3
    // took them, and a directive at the end is dropped. Comments and empty lines in between do not
    // reset them, and directive names match in any case. Zero seconds and text that is no number
    // both mean an unknown duration. 12.5 is cut to 12, 3:05 is 3 * 60 + 5 = 185, and a directive
    // without a comma gives seconds but no title.
    const std::vector<ReadCase> cases = {
        {"seconds and title",
         "#EXTM3U\n#EXTINF:215,Artist - Song\n\\Music\\a.mp3\n",
         {DetailedEntry(u"\\Music\\a.mp3", 215, u"Artist - Song")}},
        {"unknown seconds",
         "#EXTINF:-1,Radio\r\nhttp://radio.example/live\r\n",
         {DetailedEntry(u"http://radio.example/live", UnknownDuration, u"Radio")}},
        {"album, creator and other lines between",
         "#EXTINF:61,Song\r#EXTALB: Album \n\n#EXTVLCOPT:x\n  #extart:Artist\n\\a.mp3\n",
         {DetailedEntry(u"\\a.mp3", 61, u"Song", u"Artist", u"Album")}},
        {"one path each, the later #EXTINF wins",
         "#EXTINF:10,Lost\n#EXTINF:20,Kept\n\\a.mp3\n\\b.mp3\n#EXTINF:30,At the end\n",
         {DetailedEntry(u"\\a.mp3", 20, u"Kept"), u"\\b.mp3"}},
        {"seconds spelled otherwise",
         "#EXTINF:0,Zero\n\\a.mp3\n#EXTINF:abc,Word\n\\b.mp3\n#EXTINF:12.5,Fraction\n\\c.mp3\n"
         "#EXTINF:-1 tvg-id=\"x\",Attributes\n\\d.mp3\n#EXTINF: 30 ,  Blanks \t\n\\e.mp3\n"
         "#EXTINF:99\n\\f.mp3\n#EXTINF:3:05,Clock\n\\g.mp3\n",
         {DetailedEntry(u"\\a.mp3", UnknownDuration, u"Zero"),
          DetailedEntry(u"\\b.mp3", UnknownDuration, u"Word"),
          DetailedEntry(u"\\c.mp3", 12, u"Fraction"),
          DetailedEntry(u"\\d.mp3", UnknownDuration, u"Attributes"),
          DetailedEntry(u"\\e.mp3", 30, u"Blanks"), DetailedEntry(u"\\f.mp3", 99),
          DetailedEntry(u"\\g.mp3", 185, u"Clock")}},
        {"ansi title",
         "#EXTINF:5,Caf\xE9\n\\a.mp3\n",
         {DetailedEntry(u"\\a.mp3", 5, u"Caf\u00E9")}},
        {"the derived title is none",
         "#EXTINF:0,Song\n\\Music\\Song.mp3\n#EXTINF:215,Talk\n\\Music\\Talk.wma\n",
         {u"\\Music\\Song.mp3", DetailedEntry(u"\\Music\\Talk.wma", 215)}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadM3uBytes(c.text), c.expected) << c.name;
    }
}

TEST(M3uReadTest, LinesCommentsAndBlanks) {
    // CR, LF and CR LF each end a line, even mixed in one text. A # starts a comment only as the
    // first character after blanks, so it can be part of a path or URL. Empty input gives an empty
    // list.
    const std::vector<ReadCase> cases = {
        {"crlf", "#EXTM3U\r\n#EXTINF:0,a\r\n\\a.mp3\r\n\\b.mp3\r\n", {u"\\a.mp3", u"\\b.mp3"}},
        {"lone cr", "#EXTM3U\r\\a.mp3\r\\b.mp3", {u"\\a.mp3", u"\\b.mp3"}},
        {"mixed line ends",
         "\\a.mp3\n\\b.mp3\r\n\\c.mp3\r\\d.mp3",
         {u"\\a.mp3", u"\\b.mp3", u"\\c.mp3", u"\\d.mp3"}},
        {"hash inside a path",
         "\\Music\\Track #1.mp3\nhttp://h.example/a#frag\n#comment\n",
         {u"\\Music\\Track #1.mp3", u"http://h.example/a#frag"}},
        {"comment after blanks", "  #EXTINF:0,x\n", {}},
        {"blanks and tabs trimmed",
         " \t\\a b.mp3 \t\n  \n\t\n\\c.mp3\n",
         {u"\\a b.mp3", u"\\c.mp3"}},
        {"empty lines skipped", "\n\n\\a.mp3\n\n", {u"\\a.mp3"}},
        {"last line without a line end", "#EXTM3U\n\\a.mp3\n\\b.mp3", {u"\\a.mp3", u"\\b.mp3"}},
        {"empty", "", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadM3uBytes(c.text), c.expected) << c.name;
    }
}

// Lists long enough to be read in parts on several threads: the entries of every part come back
// in their places, whatever line ends and comments surround the cuts.
TEST(LongListReadTest, EntriesOfEveryPartComeBackInOrder) {
    constexpr int Count = 150000;
    // Changes with each entry, so cuts between parts can meet all three line ends.
    const char* const lineEnds[] = {"\n", "\r\n", "\r"};
    EntryList m3uExpected, plsExpected;
    std::string m3u = "#EXTM3U\n";
    std::string pls = "[playlist]\n";
    for (int i = 0; i < Count; ++i) {
        const std::string name = "\\Music\\Track " + std::to_string(i) + ".mp3";
        const std::u16string location(name.begin(), name.end());
        const std::string n = std::to_string(i);
        const char* end = lineEnds[i % 3];
        // Details now and then, some after a forgotten #EXTINF or with a comment between.
        if (i % 4 == 0) {
            // Every twelfth entry starts with a directive that the one after it must replace. If
            // it won instead, the entry would show 9 seconds and the title "Forgotten".
            m3u += i % 12 == 0 ? "#EXTINF:9,Forgotten"s + end : ""s;
            m3u += "#EXTINF:" + n + ",Title " + n + end + (i % 8 == 0 ? "#comment"s + end : "");
            // The first entry writes 0 seconds, which reads back as unknown. The titles differ
            // from the derived "Track" names, so they count as details.
            m3uExpected.push_back(DetailedEntry(location, i > 0 ? i : UnknownDuration,
                                                u"Title " + std::u16string(n.begin(), n.end())));
        } else {
            m3uExpected.emplace_back(location);
        }
        // The blanks in front have to be trimmed, and the extra line end after every fifth entry
        // must not produce an entry.
        m3u += "  " + name + end;
        m3u += i % 5 == 0 ? end : "";
        // Written last number first, so that the order comes only from the numbers; a key
        // without a number now and then, lengths before their files and titles after them.
        const int number = Count - i;
        const std::string key = std::to_string(number);
        pls += number % 2 == 0 ? "Length" + key + "=" + key + end : ""s;
        // File numbers start at 1 and tracks at 0, so number 150000 belongs to track 149999. This
        // lets the expected list below reuse the M3U locations.
        pls += "File" + key + "=" + "\\Music\\Track " + std::to_string(number - 1) + ".mp3" + end;
        pls += number % 3 == 0 ? "Title" + key + "=Title " + key + end : ""s;
        pls += i % 1000 == 0 ? "FileX=\\left out.mp3"s + end : "";
    }
    // Built in ascending order, although the text was written backwards. Number 6 has both a
    // length and a title, number 1 has neither and equals a plain entry.
    for (int i = 0; i < Count; ++i) {
        const int number = i + 1;
        const std::string key = std::to_string(number);
        plsExpected.push_back(DetailedEntry(
            m3uExpected[i].location, number % 2 == 0 ? number : UnknownDuration,
            number % 3 == 0 ? u"Title " + std::u16string(key.begin(), key.end()) : u""));
    }
    EXPECT_EQ(ReadM3uBytes(m3u), m3uExpected);
    auto reading = ReadPls(DetectPlaylistText(std::move(pls)));
    // Has to stop the test on a failed reading, because the next lines dereference it.
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->entries, plsExpected);
    // One FileX line was written for every 1000 entries, which makes 150.
    EXPECT_EQ(reading->leftOut, std::size_t{Count / 1000});
}

TEST(PlsReadTest, EntriesInTheOrderOfTheirNumbers) {
    // Numbers are compared by value, so 10 follows 2, and one with too many digits for a 64-bit
    // integer is still an entry and sorts last. Only the first equals sign separates key and
    // value. A section line or a file key makes the text PLS. Text with neither is refused, but
    // blank or empty text gives an empty list.
    const std::vector<ReadCase> cases = {
        {"number order",
         "[playlist]\nFile2=\\b.mp3\nFile10=\\j.mp3\nFile1=\\a.mp3\n",
         {u"\\a.mp3", u"\\b.mp3", u"\\j.mp3"}},
        {"equal numbers in line order", "File1=\\x.mp3\nFile1=\\y.mp3\n", {u"\\x.mp3", u"\\y.mp3"}},
        {"key in any case, blanks around",
         " fIlE3 = \\c.mp3 \nFILE1=\\a.mp3\n",
         {u"\\a.mp3", u"\\c.mp3"}},
        {"empty value is no entry", "File1=\nFile2= \t\nFile3=\\c.mp3\n", {u"\\c.mp3"}},
        {"first equals", "File1=http://h/?a=b\n", {u"http://h/?a=b"}},
        {"other keys", "[Playlist]\nTitle1=Song\nLength1=-1\nnumberofentries=1\nfile\n", {}},
        {"no section and no file key", "Title1=Song\nVersion=2\n", {u"(no PLS text)"}},
        {"blank", " \r\n\t\n", {}},
        {"crlf and lone cr",
         "[playlist]\r\nFile1=\\a.mp3\rTitle1=a\r\nFile2=\\b.mp3",
         {u"\\a.mp3", u"\\b.mp3"}},
        {"huge number last",
         "File99999999999999999999999=\\z.mp3\nFile2=\\b.mp3\n",
         {u"\\b.mp3", u"\\z.mp3"}},
        {"empty", "", {}},
    };
    for (const auto& c : cases) {
        const auto reading = ReadPls(DetectPlaylistText(c.text));
        // The marker entry lets a row of the table expect a refused text, as distinct from an
        // empty list.
        EXPECT_EQ(reading ? reading->entries : EntryList{u"(no PLS text)"}, c.expected) << c.name;
    }
}

TEST(PlsReadTest, TitlesAndLengthsOfTheFilesNumbers) {
    // Titles and lengths are matched to files by number, wherever their lines stand. The last
    // title of a number wins, and two files with the same number both get it. A length that is 0,
    // empty or no number is unknown, and 99.9 is cut to 99. A derived title with a length of -1
    // leaves the entry without details.
    const std::vector<ReadCase> cases = {
        {"title and length",
         "[playlist]\nFile1=\\a.mp3\nTitle1=Artist - Song\nLength1=215\n",
         {DetailedEntry(u"\\a.mp3", 215, u"Artist - Song")}},
        {"any key case and blanks, before the file",
         " TITLE2 = Radio \n length2 = -1 \r\nfile2=http://radio.example/live\n",
         {DetailedEntry(u"http://radio.example/live", UnknownDuration, u"Radio")}},
        {"lengths alone, and lengths that are none",
         "File1=\\a.mp3\nLength1=61\nFile2=\\b.mp3\nLength2=0\nFile3=\\c.mp3\nLength3=abc\n"
         "File4=\\d.mp3\nLength4=\nFile5=\\e.mp3\nLength5=99.9\n",
         {DetailedEntry(u"\\a.mp3", 61), u"\\b.mp3", u"\\c.mp3", u"\\d.mp3",
          DetailedEntry(u"\\e.mp3", 99)}},
        {"the last line of a number; numbers without a file",
         "File1=\\a.mp3\nTitle1=First\nTitle1=Second\nTitle7=Nobody\nLength=5\nTitleX=x\n",
         {DetailedEntry(u"\\a.mp3", UnknownDuration, u"Second")}},
        {"equal file numbers share them",
         "File1=\\a.mp3\nFile1=\\b.mp3\nTitle1=Both\n",
         {DetailedEntry(u"\\a.mp3", UnknownDuration, u"Both"),
          DetailedEntry(u"\\b.mp3", UnknownDuration, u"Both")}},
        {"ansi title",
         "File1=\\a.mp3\nTitle1=Caf\xE9\n",
         {DetailedEntry(u"\\a.mp3", UnknownDuration, u"Caf\u00E9")}},
        {"the derived title is none",
         "File1=\\Music\\Song.mp3\nTitle1=Song\nFile2=\\Music\\Talk.wma\nTitle2=Talk\n"
         "Length2=-1\nFile3=\\Music\\Long.mp3\nTitle3=Long\nLength3=300\n",
         {u"\\Music\\Song.mp3", u"\\Music\\Talk.wma", DetailedEntry(u"\\Music\\Long.mp3", 300)}},
    };
    for (const auto& c : cases) {
        const auto reading = ReadPls(DetectPlaylistText(c.text));
        EXPECT_EQ(reading ? reading->entries : EntryList{u"(no PLS text)"}, c.expected) << c.name;
    }
}

TEST(PlsReadTest, FileKeysWithoutANumberAreCountedAsLeftOut) {
    // "filename" and "File" have a value but no number, which makes the two that are counted.
    // "FileA" has no value, so it is not counted.
    const auto reading = ReadPls(DetectPlaylistText("filename=x\nFile=y\nFile1=\\a.mp3\nFileA=\n"));
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->entries, EntryList{u"\\a.mp3"});
    EXPECT_EQ(reading->leftOut, 2u);
}

TEST(AudioManagerReadTest, EdgeCases) {
    struct Case {
        const char* name;
        std::string bytes;
        EntryList expected;
    };
    // Only CR LF ends a line. In the row with lone characters, everything up to the first CR LF is
    // one line, and it is left out whole because of them. The byte order mark is optional, and a
    // single byte at the end is dropped because a unit needs two.
    const std::vector<Case> cases = {
        {"mark dropped", "\xFF\xFE" + Utf16Le(u"A\r\n"), {u"A"}},
        {"no mark keeps first", Utf16Le(u"A\r\nB\r\n"), {u"A", u"B"}},
        {"empty line", "\xFF\xFE" + Utf16Le(u"A\r\n\r\nB\r\n"), {u"A", u"", u"B"}},
        {"a lone cr or lf leaves its line out", "\xFF\xFE" + Utf16Le(u"A\rB\nC\r\nD\r\n"), {u"D"}},
        {"odd last byte dropped", "\xFF\xFE" + Utf16Le(u"A\r\n") + "x", {u"A"}},
        {"mark only", "\xFF\xFE", {}},
        {"nothing", "", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseAudioManagerList(c.bytes), c.expected) << c.name;
    }
}

TEST(AudioManagerReadTest, LastLineWithoutCrLfIsRead) {
    // The text after the last CR LF counts as a line if it is not empty: a list that ends with CR
    // LF gets no extra entry, as the table above shows.
    EXPECT_EQ(ParseAudioManagerList("\xFF\xFE" + Utf16Le(u"A\r\nB")), (EntryList{u"A", u"B"}));
}

TEST(AudioManagerReadTest, LeadingEmptyLineIsAnEmptyEntry) {
    // The line end directly after the mark closes an empty line, which is kept as the first entry.
    EXPECT_EQ(ParseAudioManagerList("\xFF\xFE" + Utf16Le(u"\r\nA\r\nB\r\n")),
              (EntryList{u"", u"A", u"B"}));
}

TEST(AudioManagerReadTest, UnreadableFileLeavesEntries) {
    MemoryFileAccess files;
    // Must survive both a missing file and an empty path.
    EntryList entries{u"\\kept.mp3"};
    ReadAudioManagerList(files, u"\\AM\\missing", entries);
    ReadAudioManagerList(files, u"", entries);
    EXPECT_EQ(entries, EntryList{u"\\kept.mp3"});
    // This file exists and can be read, so its empty list replaces the entries, unlike the two
    // failed reads before it.
    files.files[u"\\AM\\empty"] = "";
    ReadAudioManagerList(files, u"\\AM\\empty", entries);
    EXPECT_EQ(entries, EntryList{});
}

}  // namespace
