#include "core/playlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/command_line.h"
#include "core/folder_rules.h"

namespace {

TEST(PathTest, SplitsPaths) {
    struct Case {
        std::u16string path, folder, name, type;
    };
    const std::vector<Case> cases = {
        {u"\\Storage Card\\Music\\Song.mp3", u"\\Storage Card\\Music\\", u"Song.mp3", u"mp3"},
        {u"\\list.asx", u"\\", u"list.asx", u"asx"},
        {u"\\Music\\", u"\\Music\\", u"", u"ic\\"},
        {u"list", u"", u"list", u"ist"},
        {u"ab", u"", u"ab", u"ab"},
        {u"", u"", u"", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FolderPart(c.path), c.folder);
        EXPECT_EQ(FileNamePart(c.path), c.name);
        EXPECT_EQ(TypeSuffix(c.path), c.type);
    }
}

TEST(PathTest, EntryTitleDropsFourCharactersThenTheFolder) {
    const std::vector<std::pair<std::u16string, std::u16string>> cases = {
        {u"\\Storage Card\\Music\\Song.mp3", u"Song"},
        {u"\\a.b", u""},
        {u"abc", u""},
        {u"mms://host/live.asf", u"mms://host/live"},
        {u"\\Music\\Song.flac", u"Song."},
        {u"\\Music\\a.mp3", u"a"},
    };
    for (const auto& [entry, title] : cases) {
        EXPECT_EQ(EntryTitle(entry), title);
    }
}

TEST(SeedTest, FirstOpenedPlaylistSeedsFoldersTypeAndTitle) {
    ChooserMemory memory;
    std::u16string title = u"old";
    SeedFromOpenedPlaylist(u"\\My Documents\\.hidden.PLS", memory, title);
    EXPECT_EQ(memory.playlistType, u"PLS");  // as typed
    EXPECT_EQ(memory.openFolder, u"\\My Documents\\");
    EXPECT_EQ(memory.saveFolder, u"\\My Documents\\");
    EXPECT_EQ(title, u".hidden");
}

TEST(SeedTest, ChosenFoldersStayAndTheTypeFollowsOnlyAnUnchosenOpenFolder) {
    ChooserMemory memory;
    memory.openFolder = u"\\Open\\";
    std::u16string title;
    SeedFromOpenedPlaylist(u"\\Music\\mix.m3u", memory, title);
    EXPECT_EQ(memory.playlistType, u"asx");
    EXPECT_EQ(memory.openFolder, u"\\Open\\");
    EXPECT_EQ(memory.saveFolder, u"\\Music\\");
    EXPECT_EQ(title, u"mix");
}

TEST(SeedTest, TitleRules) {
    const std::vector<std::pair<std::u16string, std::u16string>> cases = {
        {u"\\Music\\Road.Trip.asx", u"Road.Trip"},
        {u"\\Music\\.asx", u".asx"},  // a leading dot is kept
        {u"\\Music\\noext", u"noext"},
        {u"\\Music\\", u""},
    };
    for (const auto& [path, expected] : cases) {
        ChooserMemory memory;
        std::u16string title = u"old";
        SeedFromOpenedPlaylist(path, memory, title);
        EXPECT_EQ(title, expected) << std::string(path.begin(), path.end());
    }
}

TEST(SeedTest, PlaylistInTheRootOrWithoutFolderChangesOnlyTheType) {
    for (std::u16string path : {u"\\list.m3u", u"list.m3u"}) {
        ChooserMemory memory;
        std::u16string title = u"old";
        SeedFromOpenedPlaylist(path, memory, title);
        EXPECT_EQ(memory.playlistType, u"m3u");
        EXPECT_EQ(memory.openFolder, u"\\");
        EXPECT_EQ(memory.saveFolder, u"\\");
        EXPECT_EQ(title, u"old");
    }
}

TEST(CommandLineTest, ClassifiesTheArgument) {
    struct Case {
        std::u16string arguments;
        StartMode mode;
        std::u16string text;
    };
    const std::vector<Case> cases = {
        {u"", StartNormal, u""},
        {u" \t\r\n ", StartNormal, u""},
        {u"  \\My Documents\\list.ASX \t", StartOpenPlaylist, u"\\My Documents\\list.ASX"},
        {u"\\a.pls", StartOpenPlaylist, u"\\a.pls"},
        {u"\\.m3u", StartOpenPlaylist, u"\\.m3u"},
        {u"\\m3u", StartNormal, u"\\m3u"},
        {u"\\Music\\listasx", StartOpenPlaylist, u"\\Music\\listasx"},  // no dot needed
        {u"\\Music\\a.m3u8", StartOpenPlaylist, u"\\Music\\a.m3u8"},
        {u"\\.m3u8", StartOpenPlaylist, u"\\.m3u8"},
        {u"\\m3u8", StartNormal, u"\\m3u8"},
        {u"\\Music\\a.WAX", StartOpenPlaylist, u"\\Music\\a.WAX"},
        {u"\\Music\\a.wvx", StartOpenPlaylist, u"\\Music\\a.wvx"},
        {u"\\Music\\a.wmx", StartOpenPlaylist, u"\\Music\\a.wmx"},
        {u"\\My Documents\\list.wpl", StartNormal, u"\\My Documents\\list.wpl"},
        {u"\\My Documents\\list", StartNormal, u"\\My Documents\\list"},
        {u"My Documents\\list.asx", StartNormal, u"My Documents\\list.asx"},
        {u"\"\\My Documents\\list.asx\"", StartNormal, u"\"\\My Documents\\list.asx\""},
        {u"C:\\list.asx", StartNormal, u"C:\\list.asx"},
        {u"-p", StartPodcastQuickLaunch, u"-p"},
        {u" -P ", StartPodcastQuickLaunch, u"-P"},
        {u"-p now", StartNormal, u"-p now"},
        {u"-px", StartNormal, u"-px"},
        {u"\\list.asx -p", StartNormal, u"\\list.asx -p"},
    };
    for (const auto& c : cases) {
        auto result = ClassifyCommandLine(c.arguments);
        EXPECT_EQ(result.mode, c.mode) << std::string(c.arguments.begin(), c.arguments.end());
        EXPECT_EQ(result.text, c.text);
    }
}

TEST(FolderRulesTest, ExcludesSystemFolders) {
    struct Case {
        std::u16string folder;
        bool withTemp, withoutTemp;
    };
    const std::vector<Case> cases = {
        {u"\\Program Files\\", true, true},
        {u"\\Storage Card\\Program Files\\", true, true},
        {u"\\Windows\\", true, true},
        {u"\\WindowsBackup\\", true, true},
        {u"\\windows\\", false, false},  // the rules are case-sensitive
        {u"\\Storage Card\\Windows\\", false, false},
        {u"\\Application Data\\HTC\\", true, true},
        {u"\\Storage Card\\Application Data\\", true, true},
        {u"\\ConnMgr\\", true, true},
        {u"\\Temp\\", true, false},
        {u"\\Templates\\", true, false},
        {u"\\Storage Card\\Temp\\", false, false},
        {u"\\My Documents\\", false, false},
        {u"\\", false, false},
    };
    for (const auto& c : cases) {
        std::string name(c.folder.begin(), c.folder.end());
        EXPECT_EQ(IsExcludedFolder(c.folder), c.withTemp) << name;
        EXPECT_EQ(IsExcludedFolder(c.folder, false), c.withoutTemp) << name;
    }
}

}  // namespace
