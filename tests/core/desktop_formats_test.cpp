// The desktop's playlist types: the paths their players resolve, the markup types read from other
// programs' files, the read-only types, HLS streams and the judgement of a text's charset.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/asx.h"
#include "core/m3u.h"
#include "core/playlist_file.h"
#include "core/playlist_formats.h"
#include "core/text.h"
#include "tests/core/detailed_entries.h"

namespace {

// Files in memory on a device whose home folder is /home/u and whose card "\Card" is mounted at
// /media/u/Card, so that entries have host paths and two volumes.
class HostedFiles final : public FileAccess {
  public:
    // Keyed by the device path exactly as given, letter case included. Tests fill it to stage a
    // file and read it to see what was written.
    std::map<std::u16string, std::string> files;

    // A missing file gives no value, which is different from an empty file of size 0.
    std::optional<std::uint64_t> FileSize(std::u16string_view path) override {
        auto found = files.find(std::u16string(path));
        return found == files.end() ? std::nullopt : std::optional(found->second.size());
    }
    std::optional<std::string> ReadFile(std::u16string_view path) override {
        auto found = files.find(std::u16string(path));
        return found == files.end() ? std::nullopt : std::optional(found->second);
    }
    // Creates the file or replaces its whole content; the default result stands for success.
    WriteResult ReplaceFile(std::u16string_view path, std::string_view bytes) override {
        files[std::u16string(path)] = bytes;
        return {};
    }
    // Turns /home/u/Music/a.mp3 into \Music\a.mp3. A host path outside both volumes, such as
    // /srv/elsewhere.mp3, has no device path, and the tests expect it to be kept as it was read.
    std::optional<std::u16string> DevicePathOfHost(std::string_view host) const override {
        for (const auto& [prefix, device] : Volumes) {
            if (host.starts_with(prefix)) {
                std::u16string path = std::u16string(device) + FromUtf8(host.substr(prefix.size()));
                std::replace(path.begin(), path.end(), u'/', u'\\');
                return path;
            }
        }
        return std::nullopt;
    }
    // The reverse way: the six characters of "\Card\" or the one leading backslash are cut off,
    // since the host prefix already ends in a slash. \Card\b.mp3 becomes /media/u/Card/b.mp3.
    std::optional<std::string> HostPathOfDevice(std::u16string_view device) const override {
        const bool card = StartsWithIgnoreCase(device, u"\\Card\\");
        std::string host = card ? "/media/u/Card/" : "/home/u/";
        host += ToUtf8(device.substr(card ? 6 : 1));
        std::replace(host.begin(), host.end(), '\\', '/');
        return host;
    }
    // Two paths share a volume when these roots are equal. That decides whether an entry can be
    // written relative to its playlist or needs its host path.
    std::u16string VolumeOf(std::u16string_view device) const override {
        return StartsWithIgnoreCase(device, u"\\Card\\") ? u"\\Card\\" : u"\\";
    }

  private:
    // The prefixes end in a slash, so /home/user is not taken for a folder inside /home/u.
    static constexpr std::pair<std::string_view, std::u16string_view> Volumes[] = {
        {"/media/u/Card/", u"\\Card\\"}, {"/home/u/", u"\\"}};
};

EntryList Load(FileAccess& files, std::u16string_view path, std::size_t* leftOut = nullptr) {
    EntryList entries{u"\\untouched"};
    const LoadOutcome loaded = LoadPlaylistFile(files, path, entries);
    if (leftOut) {
        *leftOut = loaded.leftOut;
    }
    return loaded ? entries : EntryList{u"\\unread"};
}

const EntryList AcrossVolumes = {
    DetailedEntry(u"\\Music\\Rock\\A & B.mp3", 215, u"Song & B", u"Band <1>", u"\"Best\""),
    u"\\Music\\Lists\\#1 50%.mp3",
    u"\\Card\\Caf\u00E9 \u65E5.mp3",
    u"file://\\Music\\Old.wma",
    u"http://radio.example:8000/",
    u"\\Music\\ Blank.mp3",
};

// What each desktop type writes for the entries of a playlist in \Music\Lists: paths relative to
// it on the home volume and host paths on the card (XSPF: file URIs of both), streams as they are.
TEST(DesktopPathTest, EntriesAreNamedAsTheDesktopsPlayersNameThem) {
    HostedFiles files;
    ASSERT_EQ(SavePlaylistFile(files, u"\\Music\\Lists\\mix.m3u8", AcrossVolumes),
              SaveOutcome::Written);
    // From \Music\Lists the Rock folder is "../Rock". The file in the list's own folder gets "./"
    // in front, because a line starting with "#" would read as a comment. The card is another
    // volume, so its file is named by the host path. An unknown duration is written as 0.
    EXPECT_EQ(
        files.files[u"\\Music\\Lists\\mix.m3u8"],
        "#EXTM3U\n#EXTINF:215,Song & B\n#EXTALB:\"Best\"\n#EXTART:Band <1>\n../Rock/A & B.mp3\n"
        "#EXTINF:0,#1 50%\n./#1 50%.mp3\n"
        "#EXTINF:0,Caf\xC3\xA9 \xE6\x97\xA5\n/media/u/Card/Caf\xC3\xA9 \xE6\x97\xA5.mp3\n"
        "#EXTINF:0,Old\n../Old.wma\n"
        "#EXTINF:0,http://radio.example:8\nhttp://radio.example:8000/\n"
        "#EXTINF:0, Blank\n../ Blank.mp3\n");

    ASSERT_EQ(SavePlaylistFile(files, u"\\Music\\Lists\\mix.xspf", AcrossVolumes),
              SaveOutcome::Written);
    // Locations are URIs, so blank, "&", "#" and "%" become %20, %26, %23 and %25, and the letters
    // beyond ASCII are escaped byte by byte from their UTF-8. The stream address stays as it is.
    // Durations are in milliseconds: 215 seconds give 215000.
    const std::string xspf = files.files[u"\\Music\\Lists\\mix.xspf"];
    EXPECT_NE(xspf.find("<title>mix</title>"), std::string::npos);
    for (const char* location :
         {"<location>file:///home/u/Music/Rock/A%20%26%20B.mp3</location>",
          "<location>file:///home/u/Music/Lists/%231%2050%25.mp3</location>",
          "<location>file:///media/u/Card/Caf%C3%A9%20%E6%97%A5.mp3</location>",
          "<location>http://radio.example:8000/</location>",
          "<title>Song &amp; B</title>\n      <creator>Band &lt;1&gt;</creator>\n      "
          "<album>&quot;Best&quot;</album>\n      <duration>215000</duration>"}) {
        EXPECT_NE(xspf.find(location), std::string::npos) << location << '\n' << xspf;
    }

    ASSERT_EQ(SavePlaylistFile(files, u"\\Music\\Lists\\mix.wpl", AcrossVolumes),
              SaveOutcome::Written);
    // Unlike in XSPF the src value is a plain path, not a URI: "#" and "%" stay, and just the
    // markup characters are escaped.
    const std::string wpl = files.files[u"\\Music\\Lists\\mix.wpl"];
    for (const char* media :
         {"<media src=\"../Rock/A &amp; B.mp3\" trackTitle=\"Song &amp; B\" trackArtist=\"Band "
          "&lt;1&gt;\" albumTitle=\"&quot;Best&quot;\" duration=\"215000\"/>",
          "<media src=\"./#1 50%.mp3\"/>",
          "<media src=\"/media/u/Card/Caf\xC3\xA9 \xE6\x97\xA5.mp3\"/>",
          "<media src=\"http://radio.example:8000/\"/>", "<title>mix</title>"}) {
        EXPECT_NE(wpl.find(media), std::string::npos) << media << '\n' << wpl;
    }

    // Each reads back as the device paths it was written from.
    EntryList expected = AcrossVolumes;
    expected[3] = u"\\Music\\Old.wma";
    for (const char16_t* type : {u"m3u8", u"xspf", u"wpl"}) {
        EXPECT_EQ(Load(files, u"\\Music\\Lists\\mix." + std::u16string(type)), expected)
            << ToUtf8(type);
    }
    // What is neither a path nor an address (an ASX may hold one) is escaped as XSPF decodes it.
    ASSERT_EQ(
        SavePlaylistFile(files, u"\\Music\\odd.xspf", {u"r%adio/x y.mp3", u"http:/e://a%20b"}),
        SaveOutcome::Written);
    // The "%" was escaped on writing, so "r%adio" comes back whole and "%20" does not turn into a
    // blank. The first entry is relative and is therefore placed in the playlist's folder, its
    // slash turned into a backslash.
    EXPECT_EQ(Load(files, u"\\Music\\odd.xspf"),
              (EntryList{u"\\Music\\r%adio\\x y.mp3", u"http:/e://a%20b"}));
    // A playlist on the card names the home folder's entries by their host paths.
    ASSERT_EQ(SavePlaylistFile(files, u"\\Card\\mix.m3u8", {u"\\Music\\a.mp3", u"\\Card\\b.mp3"}),
              SaveOutcome::Written);
    // A name in the playlist's own folder that does not start with "#" is written bare, without
    // "./".
    EXPECT_EQ(files.files[u"\\Card\\mix.m3u8"],
              "#EXTM3U\n#EXTINF:0,a\n/home/u/Music/a.mp3\n#EXTINF:0,b\nb.mp3\n");
}

// The handheld's types keep device paths; files the program wrote before with device paths read
// as they did.
TEST(DesktopPathTest, HandheldTypesAndOldFilesKeepDevicePaths) {
    HostedFiles files;
    const EntryList entries = {u"\\Card\\a.mp3", u"\\Music\\b.mp3"};
    for (const PlaylistFormat& format : PlaylistFormats()) {
        // m3u8 is left out because it is written with the desktop's paths, as the test above
        // shows, though the handheld knows it too.
        if (format.handheld && format.type != u"m3u8") {
            const std::u16string path = u"\\Music\\l." + std::u16string(format.type);
            ASSERT_EQ(SavePlaylistFile(files, path, entries), SaveOutcome::Written);
            // The writer is called directly with the unchanged device paths, so equal bytes prove
            // that saving did not turn them into host or relative paths.
            EXPECT_EQ(files.files[path], format.bytes(entries, {})) << ToUtf8(format.type);
        }
    }
    // M3uBytes gives the form with device paths that saving an m3u8 no longer produces. The reader
    // has to see from the leading backslash that nothing is left to resolve.
    files.files[u"\\Music\\old.m3u8"] = M3uBytes(entries, Charset::Utf8);
    files.files[u"\\Music\\old.xspf"] =
        "<playlist><trackList><track><location>\\Card\\a.mp3</location></track>"
        "<track><location>\\Music\\b.mp3</location></track></trackList></playlist>";
    EXPECT_EQ(Load(files, u"\\Music\\old.m3u8"), entries);
    EXPECT_EQ(Load(files, u"\\Music\\old.xspf"), entries);
}

// Files as other programs write them.
TEST(XspfReadTest, AnotherProgramsPlaylist) {
    HostedFiles files;
    // The tracks cover a file URI with escapes, a track inside a comment, one without a location,
    // a relative path with a duration that is no number, one with two locations, a host path
    // outside both volumes, and tags in capitals.
    files.files[u"\\Music\\Lists\\other.xspf"] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\">\n"
        "  <title>Not an entry's</title><creator>Nor this</creator>\n"
        "  <trackList>\n"
        "    <track><location>file:///home/u/Music/Caf%C3%A9%20Song.mp3</location>\n"
        "      <title> Caf&#233; &amp; Song </title><creator>Artist</creator>"
        "<album>Album</album><duration>215999</duration><image>x.png</image></track>\n"
        "    <!-- <track><location>commented.mp3</location></track> -->\n"
        "    <track><title>No location</title></track>\n"
        "    <track><location>../Rock/a%20b.mp3</location><duration>oops</duration></track>\n"
        "    <track><location>http://radio.example/live?a=1&amp;b=2</location>"
        "<location>second.mp3</location></track>\n"
        "    <track><location>file:///srv/elsewhere.mp3</location></track>\n"
        "    <TRACK><LOCATION>upper.mp3</LOCATION></TRACK>\n"
        "  </trackList>\n</playlist>\n";
    std::size_t leftOut = 0;
    // 215999 milliseconds are cut to 215 seconds, not rounded up. The title is trimmed after its
    // entities are decoded, and "oops" leaves the duration unknown. The first location wins. The
    // playlist's own title and creator go to no entry.
    EXPECT_EQ(Load(files, u"\\Music\\Lists\\other.xspf", &leftOut),
              (EntryList{DetailedEntry(u"\\Music\\Caf\u00E9 Song.mp3", 215, u"Caf\u00E9 & Song",
                                       u"Artist", u"Album"),
                         u"\\Music\\Rock\\a b.mp3", u"http://radio.example/live?a=1&b=2",
                         u"file:///srv/elsewhere.mp3", u"\\Music\\Lists\\upper.mp3"}));
    // The track without a location counts; the one in the comment does not.
    EXPECT_EQ(leftOut, 1u);
    // Text of another kind is no XSPF playlist; an empty track list is an empty one.
    files.files[u"\\x.xspf"] = "just text";
    // Loading has to fail here, so that a file of another kind is not mistaken for an empty
    // playlist.
    EXPECT_EQ(Load(files, u"\\x.xspf"), EntryList{u"\\unread"});
    files.files[u"\\x.xspf"] = "<playlist><trackList/></playlist>";
    EXPECT_EQ(Load(files, u"\\x.xspf"), EntryList{});
}

TEST(WplReadTest, AnotherProgramsPlaylist) {
    HostedFiles files;
    files.files[u"\\Music\\Lists\\other.wpl"] =
        "<?wpl version=\"1.0\"?>\r\n<smil>\r\n<head><meta name=\"Generator\" content=\"x\"/>"
        "<title>Road &amp; Rail</title></head>\r\n<body><seq>\r\n"
        "<media src=\"..\\Rock\\A &amp; B.mp3\" tid=\"{1}\" trackTitle=\"Song\"/>\r\n"
        "<MEDIA SRC='/home/u/Music/c.wma'/>\r\n"
        "<media tid=\"{3}\"/>\r\n"
        "<media src=\"D:\\Windows\\only.mp3\"/>\r\n"
        "</seq></body></smil>\r\n";
    std::size_t leftOut = 0;
    // Relative paths with backslashes and absolute host paths both become device paths. A path
    // with a drive letter belongs to no volume here and stays as it is. The title in the head
    // names the playlist, not an entry.
    EXPECT_EQ(Load(files, u"\\Music\\Lists\\other.wpl", &leftOut),
              (EntryList{DetailedEntry(u"\\Music\\Rock\\A & B.mp3", UnknownDuration, u"Song"),
                         u"\\Music\\c.wma", u"D:\\Windows\\only.mp3"}));
    // The media element without src is the one left out.
    EXPECT_EQ(leftOut, 1u);
}

// XSPF and WPL that the program writes are well-formed XML, whatever the entries hold.
TEST(MarkupWriteTest, WrittenDocumentsAreWellFormedXml) {
    // The check needs an outside parser. Where its command fails to run the test is skipped, so a
    // machine without it reports no failure.
    if (std::system("xmllint --version >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xmllint is not installed";
    }
    EntryList entries = AcrossVolumes;
    // XML 1.0 allows neither U+0001 nor U+FFFF, not even as a character reference, so the writers
    // cannot simply escape them. "]]>", "<!--" and text that already looks like an entity are
    // there to catch escaping that is missing.
    entries.push_back(DetailedEntry(u"\\Music\\x.mp3", 1, u"Tab\tand\x01 control \uFFFF",
                                    u"]]> <!-- \"'", u"&amp;"));
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("tunewright-xml-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (const char16_t* type : {u"xspf", u"wpl"}) {
        HostedFiles files;
        // The file name becomes the document's title, so "&" and "<B>" have to be escaped there as
        // well.
        const std::u16string path = u"\\Music\\Lists\\A & <B>." + std::u16string(type);
        ASSERT_EQ(SavePlaylistFile(files, path, entries), SaveOutcome::Written);
        const auto file = folder / ("list." + ToUtf8(type));
        // The stream is a temporary that closes at the end of this statement, so the whole
        // document is on disk before xmllint opens it. Binary mode keeps the bytes as written.
        std::ofstream(file, std::ios::binary) << files.files[path];
        // An exit status of 0 means that the document parsed. The quotes keep the shell from
        // splitting the path.
        EXPECT_EQ(std::system(("xmllint --noout '" + file.string() + "'").c_str()), 0)
            << files.files[path];
    }
    std::filesystem::remove_all(folder);
}

TEST(ReadOnlyTypesTest, CueSheetsRealAudioListsAndIniAsx) {
    HostedFiles files;
    // The sheet mixes keywords in capitals and small letters, quoted and bare values, tracks with
    // and without a performer of their own, and a file that holds two tracks.
    files.files[u"\\Music\\album.cue"] =
        "REM GENRE Rock\r\nPERFORMER \"The Band\"\r\nTITLE \"The Album\"\r\n"
        "FILE \"01 Intro.flac\" WAVE\r\n  TRACK 01 AUDIO\r\n    TITLE \"Intro\"\r\n"
        "    INDEX 01 00:00:00\r\n"
        "file ..\\Other\\02.mp3 MP3\r\n  track 02 audio\r\n    title Second\r\n"
        "    performer \"Guest\"\r\n"
        "FILE \"whole.wav\" WAVE\r\n  TRACK 03 AUDIO\r\n    TITLE \"Three\"\r\n"
        "  TRACK 04 AUDIO\r\n    TITLE \"Four\"\r\n";
    // TITLE and PERFORMER before the first FILE describe the album. A track without a performer
    // takes the album's, so "Intro" gets "The Band", while the second keeps "Guest". An entry
    // stands for a file, not a track: whole.wav has two tracks, so neither title fits, and it
    // takes the album's title and performer instead.
    EXPECT_EQ(
        Load(files, u"\\Music\\album.cue"),
        (EntryList{
            DetailedEntry(u"\\Music\\01 Intro.flac", UnknownDuration, u"Intro", u"The Band",
                          u"The Album"),
            DetailedEntry(u"\\Other\\02.mp3", UnknownDuration, u"Second", u"Guest", u"The Album"),
            DetailedEntry(u"\\Music\\whole.wav", UnknownDuration, u"The Album", u"The Band")}));
    // 0xE9 before a quote is not UTF-8, so the sheet is read as Windows-1252. The track has no
    // title of its own, and the album's title does not stand in for it.
    files.files[u"\\Music\\album.cue"] =
        "TITLE \"Caf\xE9\"\nFILE \"a.wav\" WAVE\n TRACK 01 AUDIO\n";
    EXPECT_EQ(
        Load(files, u"\\Music\\album.cue"),
        (EntryList{DetailedEntry(u"\\Music\\a.wav", UnknownDuration, u"", u"", u"Caf\u00E9")}));

    files.files[u"\\Music\\live.ram"] =
        "# a comment\r\n  rtsp://real.example/live.rm  \r\n\r\npnm://real.example/b.ra\r\n"
        "--stop--\r\nhttp://after.example/stop.rm\r\n";
    // Comments and blank lines are skipped and the blanks around an address are trimmed.
    // "--stop--" ends the list, so the address behind it is not read.
    EXPECT_EQ(Load(files, u"\\Music\\live.ram"),
              (EntryList{u"rtsp://real.example/live.rm", u"pnm://real.example/b.ra"}));

    // The text holds no markup at all, so these types have to recognise the INI form by its
    // content.
    for (const char16_t* type : {u"asx", u"wax", u"wvx", u"wmx"}) {
        const std::u16string path = u"\\Music\\ini." + std::u16string(type);
        files.files[path] =
            "[Other]\r\nRef9=http://not.example/\r\n[ reference ]\r\n"
            "ref2 = mms://b.example/two\r\nREF1=http://a.example/one.asf?MSWMExt=.asf\r\n"
            "Ref=nothing\r\nRefx=nothing\r\nRef3=\r\n";
        // References are ordered by their number, not by their line, so REF1 comes before ref2.
        // The section name counts without regard to case or inner blanks, and Ref9 belongs to
        // another section. "Ref" and "Refx" have no number and Ref3 has no value. The address
        // keeps its own "=", as the first one on the line ends the key.
        EXPECT_EQ(Load(files, path),
                  (EntryList{u"http://a.example/one.asf?MSWMExt=.asf", u"mms://b.example/two"}))
            << ToUtf8(type);
    }
    // Saving a type that is only read names no writer.
    EXPECT_EQ(SavePlaylistFile(files, u"\\Music\\album.cue", {u"\\a.mp3"}),
              SaveOutcome::UnknownType);
}

TEST(HlsTest, AStreamPlaylistIsOneEntry) {
    HostedFiles files;
    // Each of these tags alone has to be enough to tell a stream's segment list from a list of
    // songs; the plain #EXTM3U and #EXTINF lines appear in both.
    for (const char* tag : {"#EXT-X-TARGETDURATION:10", "#EXT-X-STREAM-INF:BANDWIDTH=1280000",
                            "#EXT-X-MEDIA-SEQUENCE:7"}) {
        for (const char16_t* type : {u"m3u8", u"m3u"}) {
            const std::u16string path = u"\\Video\\live." + std::u16string(type);
            files.files[path] = std::string("#EXTM3U\n") + tag +
                                "\n#EXTINF:10.0,\nseg1.ts\n#EXTINF:10.0,\nseg2.ts\n";
            EXPECT_EQ(Load(files, path), EntryList{u"file://" + path}) << tag;
        }
    }
}

// A channel list's headings are no entries; they count with what was left out.
TEST(M3uLabelTest, LinesThatNameNothingAreLeftOutAndCounted) {
    HostedFiles files;
    files.files[u"\\TV\\channels.m3u"] =
        "#EXTM3U\n---UHD | 4K Channels---\nhttp://tv.example/uhd?x=\"1\"|ua\n"
        "Music/a:b\nMusic/c.mp3\n\\Lost\\???.mp3\nC:\\x.mp3\n/home/u/d.mp3\n==> News <==\n";
    std::size_t leftOut = 0;
    EXPECT_EQ(Load(files, u"\\TV\\channels.m3u", &leftOut),
              (EntryList{u"http://tv.example/uhd?x=\"1\"|ua", u"\\TV\\Music\\c.mp3",
                         u"\\Lost\\???.mp3", u"C:\\x.mp3", u"\\d.mp3"}));
    // The two headings and "Music/a:b" are the three left out. The #EXTM3U line does not count.
    EXPECT_EQ(leftOut, 3u);
}

TEST(AsxStreamTest, AStreamAddressKeepsItsTrailingSlash) {
    // Dereferences the reading without a check, so each text passed in has to be an ASX that can
    // be read.
    const auto read = [](std::string_view href) {
        const std::string text =
            "<asx><entry><ref href=\"" + std::string(href) + "\"/></entry></asx>";
        return ReadAsx(DetectPlaylistText(text), u"\\l.asx")->entries;
    };
    // In a stream address the slash is part of what the server is asked for. Behind a file name,
    // as in the last case, it is dropped.
    EXPECT_EQ(read("http://host:8000/"), EntryList{u"http://host:8000/"});
    EXPECT_EQ(read("mms://host/live/"), EntryList{u"mms://host/live/"});
    EXPECT_EQ(read("\\Music\\a.mp3/"), EntryList{u"\\Music\\a.mp3"});
}

// Windows-1252 names whose bytes form well-formed UTF-8 read back as written, where the UTF-8
// reading would give symbols, controls or characters of unrelated scripts; real UTF-8 text
// stays UTF-8.
TEST(CharsetJudgementTest, AnsiThatLooksLikeUtf8) {
    HostedFiles files;
    const EntryList names = {u"\\Music\\Spa\u00DF\u2026.mp3", u"\\Music\\CAF\u00C9\u2122.mp3"};
    for (const char16_t* type : {u"m3u", u"pls"}) {
        const std::u16string path = u"\\Music\\l." + std::u16string(type);
        for (const PlaylistEntry& name : names) {
            ASSERT_EQ(SavePlaylistFile(files, path, {name}), SaveOutcome::Written);
            // The premise of the test: bytes that were not well-formed UTF-8 would be read as
            // Windows-1252 anyway, with no judgement needed.
            ASSERT_TRUE(IsWellFormedUtf8(files.files[path]));
            EXPECT_EQ(Load(files, path), EntryList{name});
        }
    }
    // Genuine UTF-8 in Latin, Cyrillic, Greek, Japanese and Hebrew letters, with typographic
    // punctuation and an emoji. None of it may be taken for Windows-1252.
    for (const char* utf8 : {"Caf\xC3\xA9", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",
                             "\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7", "\xE6\x97\xA5\xE6\x9C\xAC",
                             "it\xE2\x80\x99s", "\xF0\x9F\x98\x80", "\xD7\xA9\xD7\x9C",
                             "\xC2\xBFQu\xC3\xA9?", "\xC2\xABLive\xC2\xBB \xC2\xBD"}) {
        EXPECT_FALSE(LooksLikeAnsi(utf8)) << utf8;
    }
    // A line of Greek and Cyrillic letters together is no text; on lines of their own they are.
    EXPECT_TRUE(LooksLikeAnsi("\xCE\x9A\xD0\x9F"));
    EXPECT_FALSE(LooksLikeAnsi("\xCE\x9A\n\xD0\x9F"));
    // Only what Windows-1252 defines can be Windows-1252: 0x81 is not.
    EXPECT_FALSE(LooksLikeAnsi("\xC3\x81\xC2\xA3"));

    // Every pair of printable Windows-1252 characters comes back, except where its bytes are the
    // UTF-8 of a letter or of Latin-1's punctuation, which a UTF-8 text of it means as much.
    const std::u16string_view latin1Text =
        u"\u00A0\u00A1\u00A7\u00AA\u00AB\u00AD\u00B2\u00B3\u00B5"
        u"\u00B6\u00B7\u00B9\u00BA\u00BB\u00BC\u00BD\u00BE\u00BF";
    std::size_t kept = 0, letters = 0;
    // The second byte runs over the continuation bytes of UTF-8. Since "." follows the pair, just
    // the lead bytes C2 to DF can form a complete character with it; the other pairs are not
    // well-formed UTF-8.
    for (int first = 0xA0; first <= 0xFF; ++first) {
        for (int second = 0x80; second <= 0xBF; ++second) {
            const std::string bytes = {static_cast<char>(first), static_cast<char>(second)};
            const std::u16string name = FromAnsi(bytes);
            // Bytes such as 0x81 come out of FromAnsi as control characters. The first character
            // needs no such test, because A0 to FF are all defined.
            if (name[1] < 0x20 || name[1] == 0x7F || (name[1] >= 0x80 && name[1] <= 0x9F)) {
                continue;  // undefined in the code page
            }
            const std::u16string location = u"\\Music\\" + name + u".mp3";
            ASSERT_EQ(SavePlaylistFile(files, u"\\Music\\pair.m3u", {location}),
                      SaveOutcome::Written);
            // The file is overwritten for each pair, so what is loaded is the pair just saved.
            if (Load(files, u"\\Music\\pair.m3u") == EntryList{location}) {
                ++kept;
            } else {
                const std::u16string utf8 = FromUtf8(bytes);
                ASSERT_EQ(utf8.size(), 1u) << ToUtf8(name);
                EXPECT_TRUE((utf8[0] >= 0xC0 && utf8[0] <= 0x24F) || utf8[0] >= 0x370 ||
                            latin1Text.find(utf8[0]) != std::u16string_view::npos)
                    << ToUtf8(name);
                ++letters;
            }
        }
    }
    // Keeps the test from passing with a reader that takes UTF-8 wherever it can and leaves most
    // pairs to the exception.
    EXPECT_GT(kept, letters);
}

TEST(FormatTableTest, ListsOfTypesComeFromTheTable) {
    // The texts follow the table's order. The next one lacks cue and ram, which are read but not
    // written.
    EXPECT_EQ(PlaylistTypesText(), "asx, m3u, pls, m3u8, wax, wvx, wmx, xspf, wpl, cue, ram");
    EXPECT_EQ(WritableTypesText(), "asx, m3u, pls, m3u8, wax, wvx, wmx, xspf, wpl");
    // m3u and pls are missing here although they can be written, because their text is
    // Windows-1252 and cannot hold every character.
    EXPECT_EQ(TypesThatKeepEveryCharacterText(),
              u"ASX, M3U8, WAX, WVX, WMX, XSPF and WPL playlists keep them.");
    // A type can have several MIME types. The pointer is dereferenced without a check, which is
    // fine for a name whose type is in the table.
    EXPECT_EQ(MimeTypesOf(*PlaylistFormatOf(u"a.m3u8")),
              (std::vector<std::string>{"audio/x-mpegurl", "audio/mpegurl", "application/x-mpegurl",
                                        "application/vnd.apple.mpegurl"}));
    // The desktop's types need their dot; the handheld's are found by their letters alone.
    EXPECT_EQ(PlaylistFormatOf(u"\\Program"), nullptr);
    EXPECT_EQ(PlaylistFormatOf(u"\\listxspf"), nullptr);
    // The desktop's rule and the handheld's differ on the same kind of name: "\listasx" is found
    // without a dot, "\listxspf" is not, and "\Program" does not count as a ram file.
    EXPECT_NE(PlaylistFormatOf(u"\\listasx"), nullptr);
    EXPECT_TRUE(HasPlaylistExtension(u"Mix.XSPF"));
}

}  // namespace
