/*
 * Runs the filter builders and the four choosers against a scripted FileChooser, so no real dialog
 * is needed. A chooser test fills a ChooserMemory, scripts a result and a file, calls a chooser
 * and then checks the returned path, the recorded requests and what the memory holds. Order
 * matters within a test: what one accepted call stores in the memory decides the folder and the
 * first filter of the next request.
 */
#include "core/file_chooser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/shared_state.h"
#include "core/text.h"

namespace {

// Answers every chooser with a scripted result and file, and keeps the requests.
class ScriptedChooser final : public FileChooser {
  public:
    // 1 is the one result in these tests that both the save and the open choosers accept, so a
    // test sets this only when it wants something else.
    int result = 1;
    std::u16string file;
    // Copies of the requests as they came in, in call order. saves has the same indices.
    std::vector<FileChooserRequest> requests;
    std::vector<bool> saves;

    // Both overrides share Answer, and the flag is the only record of which of the two was called.
    int GetOpenFileName(FileChooserRequest& request) override { return Answer(request, false); }
    int GetSaveFileName(FileChooserRequest& request) override { return Answer(request, true); }

  private:
    // The request is copied before its file is overwritten, so the record shows what the chooser
    // was asked and not what it answered. The scripted file is handed back whatever the result is,
    // which lets a test show that the path is ignored after a cancel.
    int Answer(FileChooserRequest& request, bool save) {
        requests.push_back(request);
        saves.push_back(save);
        request.file = file;
        return result;
    }
};

// Reduces filters to their patterns and keeps the order, so one comparison covers both the order
// and the number of filters. Descriptions are lost here and are checked separately.
std::vector<std::u16string> Patterns(const std::vector<FileFilter>& filters) {
    std::vector<std::u16string> patterns;
    for (const auto& filter : filters) {
        patterns.push_back(filter.pattern);
    }
    return patterns;
}

using PatternList = std::vector<std::u16string>;
// A made-up handle that is only compared, to show that the owner reaches the request unchanged.
const OwnerWindow Owner = reinterpret_cast<OwnerWindow>(0x1234);

// A type that has its own filter moves that filter to the front, and the others keep their order.
// The tables pin the whole list, so a filter that is lost, doubled or moved by mistake also fails.
TEST(FilterTest, LastUsedTypeComesFirst) {
    // The pattern of the combined filter for the types that can be written. The combined filter
    // for opening adds the two types that can only be read.
    const std::u16string Written = u"*.asx;*.m3u;*.pls;*.m3u8;*.wax;*.wvx;*.wmx;*.xspf;*.wpl";
    const std::u16string All = Written + u";*.cue;*.ram";
    // The part of the list that stays the same while only the first three filters change places.
    const PatternList rest = {u"*.m3u8", u"*.wax", u"*.wvx", u"*.wmx", u"*.xspf",
                              u"*.wpl",  u"*.cue", u"*.ram", All};
    // Takes its argument by value, so appending the rest changes only this copy.
    auto playlistOrder = [&](PatternList first) {
        first.insert(first.end(), rest.begin(), rest.end());
        return first;
    };
    // Upper and lower case find the same filter. "wma" and the empty type match no playlist filter
    // and leave the default order, asx first.
    const std::vector<std::pair<std::u16string, PatternList>> playlist = {
        {u"asx", playlistOrder({u"*.asx", u"*.m3u", u"*.pls"})},
        {u"pls", playlistOrder({u"*.pls", u"*.asx", u"*.m3u"})},
        {u"PLS", playlistOrder({u"*.pls", u"*.asx", u"*.m3u"})},
        {u"m3u", playlistOrder({u"*.m3u", u"*.asx", u"*.pls"})},
        {u"wma", playlistOrder({u"*.asx", u"*.m3u", u"*.pls"})},
        {u"", playlistOrder({u"*.asx", u"*.m3u", u"*.pls"})},
        // A remembered type is a path's last three characters.
        {u"3u8",
         {u"*.m3u8", u"*.asx", u"*.m3u", u"*.pls", u"*.wax", u"*.wvx", u"*.wmx", u"*.xspf",
          u"*.wpl", u"*.cue", u"*.ram", All}},
        {u"WVX",
         {u"*.wvx", u"*.asx", u"*.m3u", u"*.pls", u"*.m3u8", u"*.wax", u"*.wmx", u"*.xspf",
          u"*.wpl", u"*.cue", u"*.ram", All}},
        {u"CUE",
         {u"*.cue", u"*.asx", u"*.m3u", u"*.pls", u"*.m3u8", u"*.wax", u"*.wvx", u"*.wmx",
          u"*.xspf", u"*.wpl", u"*.ram", All}},
    };
    for (const auto& [type, patterns] : playlist) {
        EXPECT_EQ(Patterns(PlaylistFilters(type)), patterns) << ToUtf8(type);
    }
    // Saving offers only the types that are written: a remembered read-only type is not first.
    const PatternList written = {u"*.asx", u"*.m3u", u"*.pls",  u"*.m3u8", u"*.wax",
                                 u"*.wvx", u"*.wmx", u"*.xspf", u"*.wpl",  Written};
    // cue has no filter when saving, so the default order stays. The list ends with the combined
    // pattern of the written types.
    EXPECT_EQ(Patterns(SavePlaylistFilters(u"cue")), written);
    // "spf" is the end of "*.xspf", which is enough to bring that filter to the front.
    EXPECT_EQ(Patterns(SavePlaylistFilters(u"spf"))[0], u"*.xspf");
    const std::u16string Audio = u"*.mp3;*.wma;*.wmv;*.flac;*.ogg;*.opus;*.m4a;*.aac;*.wav";
    // A type without its own filter is looked up in the combined audio pattern: ogg is in it, so
    // that filter leads. avi is not, so "*.*" leads. In the other rows "*.*" stays last.
    const std::vector<std::pair<std::u16string, PatternList>> media = {
        {u"mp3", {u"*.mp3", u"*.wma", u"*.wmv", Audio, u"*.*"}},
        {u"WMA", {u"*.wma", u"*.mp3", u"*.wmv", Audio, u"*.*"}},
        {u"wmv", {u"*.wmv", u"*.mp3", u"*.wma", Audio, u"*.*"}},
        {u"ogg", {Audio, u"*.mp3", u"*.wma", u"*.wmv", u"*.*"}},
        {u"lac", {Audio, u"*.mp3", u"*.wma", u"*.wmv", u"*.*"}},  // .flac
        {u"avi", {u"*.*", u"*.mp3", u"*.wma", u"*.wmv", Audio}},
    };
    for (const auto& [type, patterns] : media) {
        EXPECT_EQ(Patterns(MediaFilters(type)), patterns) << ToUtf8(type);
    }
    // The description has to move along with its pattern, which the comparisons above cannot see.
    const auto filters = PlaylistFilters(u"pls");
    EXPECT_EQ(filters[0].description, u"PLS Playlist(*.pls)");
    EXPECT_EQ(filters.back().description, u"All Playlists");
    EXPECT_EQ(MediaFilters(u"avi")[0].description, u"All Files (*.*)");
    EXPECT_EQ(MediaFilters(u"ogg")[0].description, u"Audio Files");
}

TEST(ChooserTest, RequestsCarryTitleFlagsFolderAndNothingElse) {
    // Each folder is different, so a chooser that read the wrong field would show up in its
    // request.
    ChooserMemory memory;
    memory.saveFolder = u"\\Save\\";
    memory.openFolder = u"\\Open\\";
    memory.mediaFolder = u"\\Media\\";
    memory.programFolder = u"\\Programs\\";
    ScriptedChooser chooser;
    // Cancelling keeps the calls from storing anything, so each request is built from the values
    // set above.
    chooser.result = 0;
    ChooseSavePlaylist(chooser, memory, Owner);
    ChooseOpenPlaylist(chooser, memory, Owner);
    ChooseMediaFile(chooser, memory, Owner);
    ChooseProgramFile(chooser, memory, Owner);
    struct Expected {
        std::u16string title, folder;
        unsigned flags;
        bool save;
        std::u16string firstPattern;
        std::size_t filterCount;
    };
    // The rows follow the order of the calls, because they are matched to the requests by index.
    // The filter counts are nine written types and their combined filter, eleven readable types
    // and theirs, three media types with the audio and catch-all filters, and two for programs.
    const std::vector<Expected> expected = {
        {u"Save Playlist", u"\\Save\\", 0x806, true, u"*.asx", 10},
        {u"Select Playlist File", u"\\Open\\", 4, false, u"*.asx", 12},
        {u"Select Media File", u"\\Media\\", 4, false, u"*.mp3", 5},
        {u"Select Executable File", u"\\Programs\\", 4, false, u"*.exe", 2},
    };
    // Must stop the test on a mismatch, since the loop indexes the requests by the expected rows.
    ASSERT_EQ(chooser.requests.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& request = chooser.requests[i];
        EXPECT_EQ(request.title, expected[i].title);
        EXPECT_EQ(request.initialFolder, expected[i].folder);
        EXPECT_EQ(request.flags, expected[i].flags);
        EXPECT_EQ(chooser.saves[i], expected[i].save);
        EXPECT_EQ(request.filters.size(), expected[i].filterCount);
        EXPECT_EQ(request.filters[0].pattern, expected[i].firstPattern);
        EXPECT_EQ(request.owner, Owner);
        EXPECT_EQ(request.file, u"");
        EXPECT_EQ(request.fileCapacity, 260);
        EXPECT_EQ(request.defaultExtension, u"");
        EXPECT_EQ(request.hostPrograms, i == 3);  // only the program chooser takes host programs
        EXPECT_EQ(request.filterIndex, 0);
    }
    EXPECT_EQ(chooser.requests[3].filters[0].description, u"Executable File (*.exe)");
}

// An accepted path is split into its folder, with the trailing backslash, and its type in lower
// case: "Song.WMA" is stored as "wma".
TEST(ChooserTest, MediaChoiceIsRememberedForTheNextChooser) {
    ChooserMemory memory;
    ScriptedChooser chooser;
    chooser.file = u"\\Storage Card\\Music\\Song.WMA";
    EXPECT_EQ(ChooseMediaFile(chooser, memory, Owner), u"\\Storage Card\\Music\\Song.WMA");
    EXPECT_EQ(memory.mediaFolder, u"\\Storage Card\\Music\\");
    EXPECT_EQ(memory.mediaType, u"wma");
    // The first request was built before anything was remembered, so a second call is needed to
    // see the effect.
    ChooseMediaFile(chooser, memory, Owner);
    EXPECT_EQ(chooser.requests[1].initialFolder, u"\\Storage Card\\Music\\");
    EXPECT_EQ(chooser.requests[1].filters[0].description, u"Windows Media Audio (*.wma)");

    chooser.file = u"\\Music\\Track.avi";
    // This request is still built from the remembered wma. Only the next call, the fourth, starts
    // from avi, hence index 3 below.
    ChooseMediaFile(chooser, memory, Owner);
    ChooseMediaFile(chooser, memory, Owner);
    EXPECT_EQ(chooser.requests[3].filters[0].pattern, u"*.*");
}

TEST(ChooserTest, PlaylistChoosersShareTheTypeButNotTheFolder) {
    ChooserMemory memory;
    memory.playlistType = u"PLS";  // as seeded by opening such a file
    ScriptedChooser chooser;
    chooser.file = u"\\Lists\\Mix.M3U";
    // The upper-case type still selects the pls filter for this request. The answer then replaces
    // it with m3u in lower case.
    EXPECT_EQ(ChooseSavePlaylist(chooser, memory, Owner), u"\\Lists\\Mix.M3U");
    EXPECT_EQ(chooser.requests[0].filters[0].pattern, u"*.pls");
    EXPECT_EQ(memory.saveFolder, u"\\Lists\\");
    // The save left the open folder at its default. The open call below receives the new type and
    // then stores the folder for itself.
    EXPECT_EQ(memory.openFolder, u"\\");
    EXPECT_EQ(memory.playlistType, u"m3u");
    ChooseOpenPlaylist(chooser, memory, Owner);
    EXPECT_EQ(chooser.requests[1].filters[0].pattern, u"*.m3u");
    EXPECT_EQ(memory.openFolder, u"\\Lists\\");
}

TEST(ChooserTest, ProgramChooserRemembersOnlyItsFolder) {
    ChooserMemory memory;
    ScriptedChooser chooser;
    chooser.file = u"\\Program Files\\Player\\player.exe";
    EXPECT_EQ(ChooseProgramFile(chooser, memory, Owner), u"\\Program Files\\Player\\player.exe");
    EXPECT_EQ(memory.programFolder, u"\\Program Files\\Player\\");
    // Both types are still at their defaults, so "exe" was not stored as either of them.
    EXPECT_EQ(memory.playlistType, u"asx");
    EXPECT_EQ(memory.mediaType, u"mp3");
}

// An empty return value stands for a refused choice. Saving takes only 1 from these results, while
// opening takes each one that is not 0.
TEST(ChooserTest, AcceptanceDiffersBetweenSaveAndOpen) {
    struct Case {
        int result;
        bool saveAccepted, openAccepted;
    };
    for (const auto& c : std::vector<Case>{
             {1, true, true}, {2, false, true}, {-1, false, true}, {0, false, false}}) {
        // Made anew for each row, so that an accepted path cannot influence the next one.
        ChooserMemory memory;
        ScriptedChooser chooser;
        chooser.result = c.result;
        chooser.file = u"\\Lists\\a.pls";
        EXPECT_EQ(!ChooseSavePlaylist(chooser, memory, Owner).empty(), c.saveAccepted) << c.result;
        EXPECT_EQ(!ChooseOpenPlaylist(chooser, memory, Owner).empty(), c.openAccepted) << c.result;
    }
}

TEST(ChooserTest, CancelChangesNothing) {
    ChooserMemory memory;
    memory.mediaFolder = u"\\Media\\";
    ScriptedChooser chooser;
    chooser.result = 0;
    chooser.file = u"\\Elsewhere\\x.wmv";  // not read after a cancel
    EXPECT_EQ(ChooseSavePlaylist(chooser, memory, Owner), u"");
    EXPECT_EQ(ChooseOpenPlaylist(chooser, memory, Owner), u"");
    EXPECT_EQ(ChooseMediaFile(chooser, memory, Owner), u"");
    EXPECT_EQ(ChooseProgramFile(chooser, memory, Owner), u"");
    // Holds the same starting values and is never given to a chooser, so each field can be
    // compared with its state before the calls. A new field in ChooserMemory needs its own line
    // below.
    ChooserMemory fresh;
    fresh.mediaFolder = u"\\Media\\";
    EXPECT_EQ(memory.saveFolder, fresh.saveFolder);
    EXPECT_EQ(memory.openFolder, fresh.openFolder);
    EXPECT_EQ(memory.mediaFolder, fresh.mediaFolder);
    EXPECT_EQ(memory.programFolder, fresh.programFolder);
    EXPECT_EQ(memory.playlistType, fresh.playlistType);
    EXPECT_EQ(memory.mediaType, fresh.mediaType);
}

TEST(ChooserTest, ChoiceWithoutFileNameKeepsOnlyTheFolder) {
    ChooserMemory memory;
    ScriptedChooser chooser;
    // With nothing after the last backslash there is no file to return, yet the folder is stored.
    // The type keeps its default instead of taking the path's last three characters, which would
    // be "rd\".
    chooser.file = u"\\Storage Card\\";
    EXPECT_EQ(ChooseMediaFile(chooser, memory, Owner), u"");
    EXPECT_EQ(memory.mediaFolder, u"\\Storage Card\\");
    EXPECT_EQ(memory.mediaType, u"mp3");
}

}  // namespace
