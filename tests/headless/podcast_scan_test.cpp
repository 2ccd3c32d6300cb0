/*
 * Checks which file names count as podcasts, how a folder scan orders what it finds, and how a
 * file time is shown as text. The scan tests write files with set times through WriteAt, scan, and
 * compare the parallel lists in PodcastList, where one index stands for one file. Newer files come
 * first, and files of equal time come in the reverse of the order in which they were found.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/text.h"
#include "headless/podcast_scan.h"
#include "tests/podcasts/podcast_times.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Only the text after the last dot decides: ep.mp3.tmp is refused for its tmp. A name with nothing
// before the dot, such as .mp3, is refused too, and letter case doesn't matter.
TEST(PodcastFileName, IsOneOfThirteenTypesAfterTheLastDot) {
    struct Case {
        std::u16string_view name;
        bool listed;
    } cases[] = {
        {u"EPISODE.MP3", true},  {u"clip.M4V", true},   {u"show.mpeg4", false},
        {u"ep.mp3.tmp", false},  {u"a.aac", true},      {u"a.ogg", true},
        {u"a.mov", true},        {u"a.avi", true},      {u"a.m4a", true},
        {u"a.wmv", true},        {u"a.mp4", true},      {u"ep.m4b", false},
        {u".mp3", false},        {u"notes.txt", false}, {u"cover.jpg", false},
        {u"podcast.asx", false}, {u"", false},          {u"ep.OPUS", true},
        {u"ep.flac", true},      {u"ep.wav", false},    {u"talk.MPEG", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsPodcastFileName(c.name), c.listed) << ToUtf8(c.name);
    }
}

TEST(PodcastScan, NewestFirstAcrossSubfolders) {
    TemporaryDevice device;
    WriteAt(device, u"\\Podcasts\\a.mp3", Day + 10 * 3600);
    WriteAt(device, u"\\Podcasts\\b.mp3", Day + 12 * 3600);
    WriteAt(device, u"\\Podcasts\\Show\\c.mp3", Day + 11 * 3600);
    // The newest file of the four; it would head the list if the type were not checked.
    WriteAt(device, u"\\Podcasts\\Show\\notes.txt", Day + 13 * 3600);
    PodcastList list;
    // A leftover entry that must be gone afterwards: the scan replaces the list, unlike the
    // playlist search, which appends.
    list.paths = {u"\\stale.mp3"};
    ScanPodcastFolder(*device.files, u"\\Podcasts\\", list);
    EXPECT_THAT(list.paths, ElementsAre(u"\\Podcasts\\b.mp3", u"\\Podcasts\\Show\\c.mp3",
                                        u"\\Podcasts\\a.mp3"));
    EXPECT_THAT(list.names, ElementsAre(u"b.mp3", u"c.mp3", u"a.mp3"));
    EXPECT_THAT(list.folders, ElementsAre(u"\\Podcasts\\", u"\\Podcasts\\Show\\", u"\\Podcasts\\"));
}

TEST(PodcastScan, AmongEqualTimesTheLaterFoundFileComesFirst) {
    TemporaryDevice device;
    for (std::u16string_view name : {u"one.mp3", u"two.mp3", u"three.mp3"}) {
        WriteAt(device, u"\\P\\" + std::u16string(name), Day);
    }
    WriteAt(device, u"\\P\\new.mp3", Day + 1);
    WriteAt(device, u"\\P\\old.mp3", Day - 1);
    std::vector<std::u16string> expected;
    // The order of a host directory isn't fixed, so the expected order is taken from the listing.
    // Inserting at the front reverses it: one, two, three becomes three, two, one.
    auto found = device.files->FindFiles(u"\\P\\*.*");
    for (const FindData& entry : found.value()) {
        if (entry.name != u"new.mp3" && entry.name != u"old.mp3") {
            expected.insert(expected.begin(), u"\\P\\" + entry.name);
        }
    }
    // The files one second newer and older go to the two ends, wherever the listing had them.
    expected.insert(expected.begin(), u"\\P\\new.mp3");
    expected.push_back(u"\\P\\old.mp3");

    PodcastList list;
    ScanPodcastFolder(*device.files, u"\\P\\", list);
    EXPECT_EQ(list.paths, expected);
}

TEST(PodcastScan, WalksEveryFolderCardsAndSystemFoldersIncluded) {
    TemporaryDevice device;
    WriteAt(device, u"\\Windows\\chime.wma", Day);
    WriteAt(device, u"\\Program Files\\intro.mp3", Day + 1);
    // Time 0 is a valid time: the file is still listed, and sorts last.
    WriteAt(device, u"\\Temp\\ancient.mp3", 0);
    device.AddCard(u"Storage Card");
    WriteAt(device, u"\\Storage Card\\Casts\\card.mp3", Day + 2);
    PodcastList list;
    std::vector<std::int64_t> times;
    // The optional last argument receives the file times in the order of the paths. Folders that
    // the playlist search skips are walked here.
    ScanPodcastFolder(*device.files, u"\\", list, &times);
    EXPECT_THAT(list.paths,
                ElementsAre(u"\\Storage Card\\Casts\\card.mp3", u"\\Program Files\\intro.mp3",
                            u"\\Windows\\chime.wma", u"\\Temp\\ancient.mp3"));
    EXPECT_THAT(times, ElementsAre(Day + 2, Day + 1, Day, 0));
}

TEST(PodcastScan, MissingOrEmptyFolderGivesAnEmptyList) {
    TemporaryDevice device;
    // A folder without podcast files must give the same empty list as a missing one.
    device.Write(u"\\Empty\\notes.txt");
    for (std::u16string_view folder : {u"\\Empty\\", u"\\Missing\\"}) {
        PodcastList list;
        ScanPodcastFolder(*device.files, folder, list);
        EXPECT_THAT(list.paths, IsEmpty());
    }
}

TEST(TimeText, DateBlankAndTimeWithCapitalDayPeriod) {
    FakeLocaleClock clock;
    // The clock's zone here is UTC: 1,700,057,100 is 50,700 seconds into its day, which is 14:05.
    EXPECT_EQ(TimeText(clock, 1'700'057'100), u"2023-11-15 2:05 PM");  // 14:05 UTC
    EXPECT_EQ(TimeText(clock, 1'700'031'600), u"2023-11-15 7:00 AM");
    // The oldest file time gives an empty text instead of a date.
    EXPECT_EQ(TimeText(clock, OldestFileTime), u"");
}

}  // namespace
