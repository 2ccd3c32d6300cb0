// Format dispatch by the path's last three characters.
#include "core/playlist_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/asx.h"
#include "core/m3u.h"
#include "core/pls.h"

namespace {

using Entries = std::vector<PlaylistEntry>;
using namespace std::string_literals;

const Entries Two = {u"\\Storage Card\\Music\\Song.mp3", u"\\My Documents\\Talk.wma"};

TEST(SavePlaylistFileTest, PicksTheWriterByTheLastThreeCharactersIgnoringCase) {
    struct Case {
        std::u16string path;
        SaveOutcome outcome;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {u"\\My Documents\\Mix.M3U", SaveOutcome::Written, M3uBytes(Two)},
        {u"\\My Documents\\Mix.Pls", SaveOutcome::Written, PlsBytes(Two)},
        {u"\\My Documents\\Mixxasx", SaveOutcome::Written, AsxBytes(Two)},
        {u"\\My Documents\\Mix", SaveOutcome::UnknownType, ""},
        {u"\\My Documents\\Mix.wpl", SaveOutcome::UnknownType, ""},
    };
    for (const auto& c : cases) {
        MemoryFileAccess files;
        EXPECT_EQ(SavePlaylistFile(files, c.path, Two), c.outcome);
        if (c.outcome == SaveOutcome::Written) {
            EXPECT_EQ(files.files[c.path], c.bytes);
        } else {
            EXPECT_TRUE(files.files.empty());
        }
    }
}

TEST(SavePlaylistFileTest, FailedWriteIsReportedAndKeepsTheOldFile) {
    for (std::u16string path : {u"\\a.asx", u"\\a.m3u", u"\\a.pls"}) {
        MemoryFileAccess files;
        files.files[path] = "old";
        files.failingPaths[path] = true;
        EXPECT_EQ(SavePlaylistFile(files, path, Two), SaveOutcome::WriteFailed);
        EXPECT_EQ(files.files[path], "old");
    }
    MemoryFileAccess files;
    EXPECT_FALSE(WriteAsx(files, u"", Two));
    EXPECT_FALSE(WriteM3u(files, u"", Two));
    EXPECT_FALSE(WritePls(files, u"", Two));
    EXPECT_TRUE(files.files.empty());
}

TEST(LoadPlaylistFileTest, MissingFileClearsM3uAndPlsButNotAsx) {
    const std::vector<std::pair<std::u16string, Entries>> cases = {
        {u"\\gone.m3u", {}},
        {u"\\gone.PLS", {}},
        {u"\\gone.asx", {u"\\kept.mp3"}},
        {u"\\gone.wpl", {u"\\kept.mp3"}},
    };
    MemoryFileAccess files;
    for (const auto& [path, expected] : cases) {
        Entries entries{u"\\kept.mp3"};
        EXPECT_FALSE(LoadPlaylistFile(files, path, entries));
        EXPECT_EQ(entries, expected) << std::string(path.begin(), path.end());
    }
}

TEST(LoadPlaylistFileTest, UnknownTypeLeavesEntriesEvenWhenTheFileExists) {
    MemoryFileAccess files;
    files.files[u"\\list.txt"] = "\\a.mp3\n";
    Entries entries{u"\\kept.mp3"};
    EXPECT_FALSE(LoadPlaylistFile(files, u"\\list.txt", entries));
    EXPECT_EQ(entries, Entries{u"\\kept.mp3"});
}

TEST(LoadPlaylistFileTest, DecodesAsxAsUtf8AndTheOthersAsAnsi) {
    MemoryFileAccess files;
    files.files[u"\\Music\\l.ASX"] = "<asx><entry><ref href=\"Caf\xC3\xA9\"/></entry></asx>";
    files.files[u"\\Music\\l.m3u"] = "Caf\xE9\x80\n";
    files.files[u"\\Music\\l.pls"] = "File1=Caf\xE9\n";
    const std::vector<std::pair<std::u16string, std::u16string>> cases = {
        {u"\\Music\\l.ASX", u"Caf\u00E9"},
        {u"\\Music\\l.m3u", u"Caf\u00E9\u20AC"},
        {u"\\Music\\l.pls", u"Caf\u00E9"},
    };
    for (const auto& [path, entry] : cases) {
        Entries entries;
        EXPECT_TRUE(LoadPlaylistFile(files, path, entries));
        EXPECT_EQ(entries, Entries{entry});
    }
}

TEST(LoadPlaylistFileTest, ZeroByteEndsTheText) {
    MemoryFileAccess files;
    files.files[u"\\wide.m3u"] = "A\0B\0\r\0\n\0"s;  // UTF-16LE read as ANSI
    Entries entries;
    LoadPlaylistFile(files, u"\\wide.m3u", entries);
    EXPECT_EQ(entries, Entries{u"A"});
}

}  // namespace
