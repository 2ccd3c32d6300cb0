// Writers' exact bytes, round trips through the dispatcher, and the readers' edge cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/asx.h"
#include "core/audio_manager_list.h"
#include "core/m3u.h"
#include "core/playlist_file.h"
#include "core/playlist_formats.h"
#include "core/pls.h"
#include "core/text.h"

namespace {

using Entries = std::vector<PlaylistEntry>;
using namespace std::string_literals;

const Entries TwoFiles = {u"\\Storage Card\\Music\\Song.mp3", u"\\My Documents\\Talk.wma"};

std::string Utf16Le(std::u16string_view text) {
    std::string bytes;
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

TEST(WriterTest, AsxLayout) {
    const std::string head =
        "<ASX version = \"3.0\">\n        <PARAM NAME = \"Encoding\" VALUE = \"UTF-8\" />\n";
    EXPECT_EQ(AsxBytes({}), head + "</ASX>");
    EXPECT_EQ(
        AsxBytes({u"\\Storage Card\\Music\\Caf\u00E9 & <Co>.mp3", u"mms://host/live"}),
        head +
            "    <ENTRY>\n\t    <ref href = \"\\Storage Card\\Music\\Caf\xC3\xA9 & <Co>.mp3\" "
            "/>\n    </ENTRY>\n"
            "    <ENTRY>\n\t    <ref href = \"mms://host/live\" />\n    </ENTRY>\n"
            "</ASX>");
}

TEST(WriterTest, M3uLayout) {
    EXPECT_EQ(M3uBytes({}), "#EXTM3U\n");
    EXPECT_EQ(M3uBytes(TwoFiles),
              "#EXTM3U\n#EXTINF:0,Song\n\\Storage Card\\Music\\Song.mp3\n"
              "#EXTINF:0,Talk\n\\My Documents\\Talk.wma\n");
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
    Entries twelve(12, u"\\a\\b.mp3");
    EXPECT_NE(PlsBytes(twelve).find("\nFile12=\\a\\b.mp3\nTitle12=b\n"), std::string::npos);
}

TEST(WriterTest, AudioManagerLayout) {
    EXPECT_EQ(AudioManagerListBytes({}), "\xFF\xFE");
    EXPECT_EQ(AudioManagerListBytes({u"A", u"\u00E9\u65E5"}),
              "\xFF\xFE"
              "A\0\r\0\n\0\xE9\0\xE5\x65\r\0\n\0"s);
}

// Every format through the program's own writer and reader.
struct RoundTrip {
    std::u16string path;
    Entries written, read;
};

const Entries Mixed = {u"\\Storage Card\\Music\\Song.mp3", u"mms://host/live",
                       u"\\My Documents\\Caf\u00E9 \u20AC #1.wma", u"https://h.example/a?b=1&c=2",
                       u"\\Music\\\u65E5\u672C\U0001F600.mp3"};
const Entries MixedAnsi = {u"\\Storage Card\\Music\\Song.mp3", u"mms://host/live",
                           u"\\My Documents\\Caf\u00E9 \u20AC #1.wma",
                           u"https://h.example/a?b=1&c=2", u"\\Music\\???.mp3"};

TEST(RoundTripTest, ReadingTheOwnOutputGivesTheEntriesBack) {
    std::vector<RoundTrip> cases = {
        {u"\\Music\\list.m3u", Mixed, MixedAnsi},  // ANSI loses what it cannot hold
        {u"\\Music\\list.pls", Mixed, MixedAnsi},
        {u"\\Music\\list.m3u", {}, {}},
        {u"\\Music\\list.pls", {}, {}},
    };
    for (std::u16string utf8 : {u"asx", u"m3u8", u"wax", u"wvx", u"wmx"}) {
        cases.push_back({u"\\Music\\list." + utf8, Mixed, Mixed});
    }
    for (const auto& c : cases) {
        MemoryFileAccess files;
        ASSERT_EQ(SavePlaylistFile(files, c.path, c.written), SaveOutcome::Written);
        Entries entries{u"\\stale.mp3"};
        LoadPlaylistFile(files, c.path, entries);
        EXPECT_EQ(entries, c.read) << std::string(c.path.begin(), c.path.end());
    }
}

// Lists long enough to be written in parts on several threads: every part lands where it
// belongs, so that the whole reads back (a part's bytes counted and written differently would
// leave a gap or an overlap that breaks the entries after it).
TEST(RoundTripTest, LongListsWrittenInPartsReadBack) {
    Entries written, ansi;
    for (std::size_t i = 0; i < 120000; ++i) {
        const std::string number = std::to_string(i);
        const std::u16string folder = u"\\" + std::u16string(number.begin(), number.end());
        written.push_back(folder + Mixed[i % Mixed.size()]);
        ansi.push_back(folder + MixedAnsi[i % MixedAnsi.size()]);
    }
    auto read = [](std::string bytes, auto reader) {
        auto reading = reader(DetectPlaylistText(std::move(bytes)));
        return reading ? reading->entries : Entries{u"\\unreadable"};
    };
    const auto asx = [](const PlaylistText& text) { return ReadAsx(text, u"\\list.asx"); };
    const auto m3u = [](const PlaylistText& text) { return std::optional(ReadM3u(text)); };
    EXPECT_EQ(read(AsxBytes(written), asx), written);
    EXPECT_EQ(read(M3uBytes(written, Charset::Utf8), m3u), written);
    EXPECT_EQ(read(M3uBytes(written), m3u), ansi);
    EXPECT_EQ(read(PlsBytes(written), ReadPls), ansi);
    EXPECT_EQ(ParseAudioManagerList(AudioManagerListBytes(written)), written);
    // Units whose bytes spell CR LF between two units: no line ends there, and no cut either.
    const Entries oddLineEnds(120000, u"\\\u0D41\u0A00\u4100.mp3");
    EXPECT_EQ(ParseAudioManagerList(AudioManagerListBytes(oddLineEnds)), oddLineEnds);
}

// Converting between every pair of formats keeps what both can hold.
TEST(RoundTripTest, ConvertingThroughEveryWriterKeepsTheEntries) {
    const Entries entries = {u"\\Music\\Track #1.mp3", u"http://h.example/live",
                             u"\\Storage Card\\Caf\u00E9.mp3"};
    MemoryFileAccess files;
    for (const auto& from : PlaylistFormats()) {
        for (const auto& to : PlaylistFormats()) {
            const std::u16string source = u"\\a." + std::u16string(from.type);
            const std::u16string target = u"\\b." + std::u16string(to.type);
            ASSERT_EQ(SavePlaylistFile(files, source, entries), SaveOutcome::Written);
            Entries read;
            LoadPlaylistFile(files, source, read);
            ASSERT_EQ(SavePlaylistFile(files, target, read), SaveOutcome::Written);
            read.clear();
            LoadPlaylistFile(files, target, read);
            EXPECT_EQ(read, entries) << std::string(source.begin(), source.end()) << " to "
                                     << std::string(target.begin(), target.end());
        }
    }
}

TEST(RoundTripTest, AudioManagerListKeepsEveryEntry) {
    MemoryFileAccess files;
    const Entries entries = {u"\\Music\\\u65E5.mp3", u"", u"\U0001F600"};
    ASSERT_TRUE(WriteAudioManagerList(files, u"\\AM\\Road", entries));
    Entries read;
    ReadAudioManagerList(files, u"\\AM\\Road", read);
    EXPECT_EQ(read, entries);
}

struct ReadCase {
    const char* name;
    std::string text;
    Entries expected;
};

Entries ReadM3uBytes(std::string bytes) {
    return ReadM3u(DetectPlaylistText(std::move(bytes))).entries;
}

TEST(M3uReadTest, LinesCommentsAndBlanks) {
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
    const char* const lineEnds[] = {"\n", "\r\n", "\r"};
    Entries expected;
    std::string m3u = "#EXTM3U\n";
    std::string pls = "[playlist]\n";
    for (int i = 0; i < Count; ++i) {
        const std::string name = "\\Music\\Track " + std::to_string(i) + ".mp3";
        const char* end = lineEnds[i % 3];
        expected.emplace_back(name.begin(), name.end());
        m3u += (i % 4 == 0 ? "#EXTINF:0,x" + std::string(end) + "  " : ""s) + name + end;
        m3u += i % 5 == 0 ? end : "";
        // Written last number first, so that the order comes only from the numbers; a key
        // without a number now and then.
        const int number = Count - i;
        pls += "File" + std::to_string(number) + "=" + "\\Music\\Track " +
               std::to_string(number - 1) + ".mp3" + end;
        pls += i % 1000 == 0 ? "FileX=\\left out.mp3"s + end : "";
    }
    EXPECT_EQ(ReadM3uBytes(m3u), expected);
    auto reading = ReadPls(DetectPlaylistText(std::move(pls)));
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->entries, expected);
    EXPECT_EQ(reading->leftOut, std::size_t{Count / 1000});
}

TEST(PlsReadTest, EntriesInTheOrderOfTheirNumbers) {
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
        EXPECT_EQ(reading ? reading->entries : Entries{u"(no PLS text)"}, c.expected) << c.name;
    }
}

TEST(PlsReadTest, FileKeysWithoutANumberAreCountedAsLeftOut) {
    const auto reading = ReadPls(DetectPlaylistText("filename=x\nFile=y\nFile1=\\a.mp3\nFileA=\n"));
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->entries, Entries{u"\\a.mp3"});
    EXPECT_EQ(reading->leftOut, 2u);
}

TEST(AudioManagerReadTest, EdgeCases) {
    struct Case {
        const char* name;
        std::string bytes;
        Entries expected;
    };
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
    EXPECT_EQ(ParseAudioManagerList("\xFF\xFE" + Utf16Le(u"A\r\nB")), (Entries{u"A", u"B"}));
}

TEST(AudioManagerReadTest, LeadingEmptyLineIsAnEmptyEntry) {
    EXPECT_EQ(ParseAudioManagerList("\xFF\xFE" + Utf16Le(u"\r\nA\r\nB\r\n")),
              (Entries{u"", u"A", u"B"}));
}

TEST(AudioManagerReadTest, UnreadableFileLeavesEntries) {
    MemoryFileAccess files;
    Entries entries{u"\\kept.mp3"};
    ReadAudioManagerList(files, u"\\AM\\missing", entries);
    ReadAudioManagerList(files, u"", entries);
    EXPECT_EQ(entries, Entries{u"\\kept.mp3"});
    files.files[u"\\AM\\empty"] = "";
    ReadAudioManagerList(files, u"\\AM\\empty", entries);
    EXPECT_EQ(entries, Entries{});
}

}  // namespace
