/*
 * Checks how a path is cut into folder, name, type and title, and how the first playlist opened
 * fills the remembered folders and type. The cuts go by position, so paths without a dot still
 * give a type. Seeding changes the ChooserMemory and the title in place, so the tests start each
 * path with new ones; a title of "old" tells one left alone from one set to empty.
 */
#include "core/playlist.h"
#include "core/shared_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PathTest, SplitsPaths) {
    struct Case {
        std::u16string path, folder, name, type;
    };
    // The type here is the last three characters, whatever they are, which gives "ic\" for a
    // folder. Folder and name always join to the whole path again.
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
    // The four characters go first, whatever they are: "\Music\Song.flac" loses "flac" and keeps
    // its dot, and "\a.b" loses everything. Only a backslash ends a folder, so the stream address
    // keeps its host.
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

// The open folder is already chosen, so the type stays at its default although an m3u was opened.
// The save folder is still unset and follows the playlist on its own.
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

// The root is also the value of a folder nobody has chosen, so such a playlist leaves both folders
// as they were.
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

}  // namespace
