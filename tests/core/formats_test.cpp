// Writers' exact bytes, round trips through the dispatcher, and the readers' edge cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/asx.h"
#include "core/audio_manager_list.h"
#include "core/m3u.h"
#include "core/playlist_file.h"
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
                       u"\\My Documents\\Caf\u00E9 \u20AC.wma", u"  ",
                       u"\\Music\\\u65E5\u672C\U0001F600.mp3"};
const Entries MixedAnsi = {u"\\Storage Card\\Music\\Song.mp3", u"mms://host/live",
                           u"\\My Documents\\Caf\u00E9 \u20AC.wma", u"  ", u"\\Music\\???.mp3"};

TEST(RoundTripTest, ReadingTheOwnOutputGivesTheEntriesBack) {
    const std::vector<RoundTrip> cases = {
        {u"\\Music\\list.asx", Mixed, Mixed},
        {u"\\Music\\list.m3u", Mixed, MixedAnsi},  // ANSI loses what it cannot hold
        {u"\\Music\\list.pls", Mixed, MixedAnsi},
        {u"\\Music\\list.m3u", {}, {}},
        {u"\\Music\\list.pls", {}, {}},
    };
    for (const auto& c : cases) {
        MemoryFileAccess files;
        ASSERT_EQ(SavePlaylistFile(files, c.path, c.written), SaveOutcome::Written);
        Entries entries{u"\\stale.mp3"};
        LoadPlaylistFile(files, c.path, entries);
        EXPECT_EQ(entries, c.read) << std::string(c.path.begin(), c.path.end());
    }
}

TEST(RoundTripTest, AudioManagerListKeepsEveryEntry) {
    MemoryFileAccess files;
    const Entries entries = {u"\\Music\\\u65E5.mp3", u"", u"\\a\rb", u"\U0001F600"};
    ASSERT_TRUE(WriteAudioManagerList(files, u"\\AM\\Road", entries));
    Entries read;
    ReadAudioManagerList(files, u"\\AM\\Road", read);
    EXPECT_EQ(read, entries);
}

struct ReadCase {
    const char* name;
    std::u16string text;
    Entries expected;
};

TEST(M3uReadTest, EdgeCases) {
    const std::vector<ReadCase> cases = {
        {"crlf", u"#EXTM3U\r\n#EXTINF:0,a\r\n\\a.mp3\r\n\\b.mp3\r\n", {u"\\a.mp3", u"\\b.mp3"}},
        {"hash skipped", u"\\a.mp3\n\\b#1.mp3\n#comment\n", {u"\\a.mp3"}},
        {"blanks are an entry", u"\\a.mp3\n  \n\\b.mp3\n", {u"\\a.mp3", u"  ", u"\\b.mp3"}},
        {"empty lines skipped", u"\n\n\\a.mp3\n\n", {u"\\a.mp3"}},
        {"lone cr stays", u"\\a\r.mp3\n", {u"\\a\r.mp3"}},
        {"empty", u"", {}},
    };
    for (const auto& c : cases) {
        Entries entries{u"\\stale.mp3"};
        ReadM3u(c.text, entries);
        EXPECT_EQ(entries, c.expected) << c.name;
    }
}

TEST(M3uReadTest, LastLineWithoutLineEndIsRead) {
    Entries entries;
    ReadM3u(u"#EXTM3U\n\\a.mp3\n\\b.mp3", entries);
    EXPECT_EQ(entries, (Entries{u"\\a.mp3", u"\\b.mp3"}));
    ReadM3u(u"\\only.mp3", entries);
    EXPECT_EQ(entries, Entries{u"\\only.mp3"});
}

TEST(PlsReadTest, EdgeCases) {
    const std::vector<ReadCase> cases = {
        {"line order", u"[playlist]\nFile2=\\b.mp3\nFile1=\\a.mp3\n", {u"\\b.mp3", u"\\a.mp3"}},
        {"upper-case key", u"FILE1=\\a.mp3\n", {u"\\a.mp3"}},
        {"blank kept", u"File1= \\a.mp3\n", {u" \\a.mp3"}},
        {"first equals", u"File1=http://h/?a=b\n", {u"http://h/?a=b"}},
        {"no equals", u"file\n", {u"file"}},
        {"any file key", u"filename=x\nTitle1=Song\nLength1=-1\nnumberofentries=1\n", {u"x"}},
        {"crlf", u"[playlist]\r\nFile1=\\a.mp3\r\nTitle1=a\r\n", {u"\\a.mp3"}},
        {"empty", u"", {}},
    };
    for (const auto& c : cases) {
        Entries entries{u"\\stale.mp3"};
        ReadPls(c.text, entries);
        EXPECT_EQ(entries, c.expected) << c.name;
    }
}

TEST(PlsReadTest, LastLineWithoutLineEndIsRead) {
    Entries entries;
    ReadPls(u"[playlist]\r\nFile1=\\a.mp3\r\nFile2=\\b.mp3", entries);
    EXPECT_EQ(entries, (Entries{u"\\a.mp3", u"\\b.mp3"}));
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
        {"lone cr and lf stay", "\xFF\xFE" + Utf16Le(u"A\rB\nC\r\n"), {u"A\rB\nC"}},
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
