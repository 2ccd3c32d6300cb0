/*
 * Saves settings to a SQLite-backed registry store and loads them back, including absent, damaged
 * and contested data. Store and Stored reach the raw values beside the Save and Load functions, so
 * a test can plant a text no save would write, or see what a save really left behind. The
 * single-process tests pin down what each setting falls back to. The process tests fork children
 * that open their own store on the same database, to show that parallel saves both land and that a
 * killed save is either whole or absent.
 */
#include "headless/settings_store.h"

#include <gmock/gmock.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <thread>

#include "core/shared_state.h"
#include "core/text.h"
#include "tests/support/temporary_device.h"

namespace {

namespace fs = std::filesystem;
using Values = std::map<std::u16string, std::optional<std::u16string>>;  // nullopt: delete

// Writes raw texts under the settings key without the Save functions' own checks. A failed ASSERT
// leaves only this helper; the calling test goes on.
void Store(RegistryStore& store, const Values& values) {
    auto key = store.CreateKey(Hive::LocalMachine, SettingsStoreKey);
    ASSERT_TRUE(key);
    for (const auto& [name, text] : values) {
        if (text) {
            key->SetString(name, *text);
        } else {
            // Tests reuse one device for several cases, so a case that wants a value missing has
            // to remove what an earlier one stored.
            key->DeleteValue(name);
        }
    }
    ASSERT_TRUE(key->Flush());
}

// Gives nullopt when the key or the value is missing, so a deleted value can be told from an empty
// text.
std::optional<std::u16string> Stored(RegistryStore& store, std::u16string_view name) {
    auto key = store.OpenKey(Hive::LocalMachine, SettingsStoreKey);
    return key ? key->QueryString(name) : std::nullopt;
}

// Slot names count from 1, while RecentPlaylists is indexed from 0.
std::u16string PlaylistName(int n) {
    return u"Playlist " + DecimalText(n);
}

// Fills the list from the front and leaves the other slots empty. Pass no more paths than the list
// has slots: std::copy checks no bound.
RecentPlaylists Recent(std::initializer_list<std::u16string> used) {
    RecentPlaylists recent;
    std::copy(used.begin(), used.end(), recent.begin());
    return recent;
}

TEST(SettingsStore, DefaultsWithoutAKey) {
    TemporaryDevice device;
    SqliteRegistryStore& store = *device.registry;
    EXPECT_FALSE(LoadSoftkeyMode(store));
    // The fallbacks differ: a recent list with nothing stored is emptied, while the podcast folder
    // below keeps the caller's value. Both start filled to show this.
    RecentPlaylists recent = Recent({u"\\stale.asx"});
    LoadRecentPlaylists(store, recent);
    EXPECT_EQ(recent, RecentPlaylists{});
    std::u16string folder = u"\\Keep\\";
    LoadPodcastFolder(store, folder);
    EXPECT_EQ(folder, u"\\Keep\\");
    EXPECT_EQ(LoadPodcastRecent(store), std::make_pair(std::u16string(), -1));
    // Loading never makes the store.
    EXPECT_FALSE(fs::exists(store.DatabasePath()));
}

TEST(SettingsStore, EditorLayoutComesBackAndDamagedTextsGiveNone) {
    TemporaryDevice device;
    SqliteRegistryStore& store = *device.registry;
    EXPECT_EQ(LoadEditorLayout(store), EditorLayout{});
    EditorLayout layout{800, 600, {190, 260, 0, 60}, std::nullopt};
    SaveEditorLayout(store, layout);
    // The stored text is seven numbers: width, height, four more, and the shown columns, where -1
    // stands for nullopt.
    EXPECT_EQ(Stored(store, u"Layout"), u"800,600,190,260,0,60,-1");
    EXPECT_EQ(LoadEditorLayout(store), layout);
    // 0b1101 is 13, with bit 1 clear; it must come back as a set value, not as nullopt.
    layout.shownColumns = 0b1101;
    SaveEditorLayout(store, layout);
    EXPECT_EQ(LoadEditorLayout(store), layout);
    // One bad part refuses the whole text: no numbers, too few, one too many, a letter, a negative
    // width. In "800,x,1,2,3,4,-1" the readable 800 isn't used either.
    for (const char16_t* damaged :
         {u"", u"800,600", u"800,600,1,2,3,4,-1,9", u"800,x,1,2,3,4,-1", u"-5,600,1,2,3,4,-1"}) {
        Store(store, {{u"Layout", damaged}});
        const EditorLayout loaded = LoadEditorLayout(store);
        EXPECT_EQ(loaded.width, 0) << Narrow(damaged);
        EXPECT_FALSE(loaded.shownColumns.has_value()) << Narrow(damaged);
    }
}

TEST(SettingsStore, SoftkeyIsOnOnlyForExactlyOne) {
    struct Case {
        std::u16string_view text;
        bool softkeys;
    };
    // The text must match "1" exactly; a blank, a leading zero or a word for true leaves softkeys
    // off.
    const Case cases[] = {{u"1", true},     {u"1 ", false}, {u" 1", false}, {u"TRUE", false},
                          {u"true", false}, {u"01", false}, {u"", false},   {u"0", false}};
    TemporaryDevice device;
    for (const Case& c : cases) {
        Store(*device.registry, {{u"Softkey", std::u16string(c.text)}});
        EXPECT_EQ(LoadSoftkeyMode(*device.registry), c.softkeys) << ToUtf8(c.text);
    }
    SaveSoftkeyMode(*device.registry, true);
    EXPECT_EQ(Stored(*device.registry, u"Softkey"), u"1");
    auto key = device.registry->OpenKey(Hive::LocalMachine, SettingsStoreKey);
    // Two bytes for the UTF-16 digit and two for the terminating null, which is part of the stored
    // data.
    EXPECT_EQ(key->QueryValue(u"Softkey")->data.size(), 4u);
    key->Close();
    SaveSoftkeyMode(*device.registry, false);
    EXPECT_EQ(Stored(*device.registry, u"Softkey"), u"0");
}

TEST(SettingsStore, RecentListEndsAtTheFirstGapOrForeignValue) {
    struct Case {
        const char* what;
        Values stored;
        RecentPlaylists expected;
    };
    // Loading stops at the first slot that is missing, empty or not a playlist name. With slot 2
    // holding \b.txt, the valid \c.asx in slot 3 isn't reached.
    const Case cases[] = {
        {"first slot missing", {{PlaylistName(2), u"\\b.asx"}}, {}},
        {"upper-case type, then .txt",
         {{PlaylistName(1), u"\\Music\\A.ASX"},
          {PlaylistName(2), u"\\b.txt"},
          {PlaylistName(3), u"\\c.asx"}},
         Recent({u"\\Music\\A.ASX"})},
        {"empty text",
         {{PlaylistName(1), u"\\a.m3u"}, {PlaylistName(2), u""}, {PlaylistName(3), u"\\c.pls"}},
         Recent({u"\\a.m3u"})},
        {"too short for a type", {{PlaylistName(1), u"asx"}}, {}},
        {"all five",
         {{PlaylistName(1), u"\\1.asx"},
          {PlaylistName(2), u"\\2.M3u"},
          {PlaylistName(3), u"\\3.Pls"},
          {PlaylistName(4), u"\\4.asx"},
          {PlaylistName(5), u"\\5.asx"}},
         Recent({u"\\1.asx", u"\\2.M3u", u"\\3.Pls", u"\\4.asx", u"\\5.asx"})},
    };
    for (const Case& c : cases) {
        // A fresh device for each case, because Store touches only the names it is given and an
        // older slot could fill a gap.
        TemporaryDevice device;
        Store(*device.registry, c.stored);
        // Three old entries show that the slots after the loaded ones are cleared.
        RecentPlaylists recent = Recent({u"\\x.asx", u"\\y.asx", u"\\z.asx"});
        LoadRecentPlaylists(*device.registry, recent);
        EXPECT_EQ(recent, c.expected) << c.what;
    }
}

TEST(SettingsStore, SavingRecentListDeletesTheEmptySlots) {
    TemporaryDevice device;
    SqliteRegistryStore& store = *device.registry;
    SaveRecentPlaylists(store,
                        Recent({u"\\1.asx", u"\\2.asx", u"\\3.asx", u"\\4.asx", u"\\5.asx"}));
    // A shorter list after a full one: slots 3 to 5 must be deleted, or the old paths would stay
    // in the store.
    SaveRecentPlaylists(store, Recent({u"\\new1.m3u", u"\\new2.pls"}));
    EXPECT_EQ(Stored(store, PlaylistName(1)), u"\\new1.m3u");
    EXPECT_EQ(Stored(store, PlaylistName(2)), u"\\new2.pls");
    for (int n = 3; n <= 5; ++n) {
        EXPECT_FALSE(Stored(store, PlaylistName(n))) << n;
    }
    // Long paths come back whole.
    for (std::size_t length : {200u, 260u}) {
        // The backslash and ".asx" take 5 characters, so for 200 there are 195 letters d between
        // them.
        std::u16string path = u"\\" + std::u16string(length - 5, u'd') + u".asx";
        SaveRecentPlaylists(store, Recent({path}));
        RecentPlaylists loaded;
        LoadRecentPlaylists(store, loaded);
        EXPECT_EQ(loaded, Recent({path})) << length;
    }
}

TEST(SettingsStore, PodcastFolderKeepsTheOldPathForEmptyTexts) {
    TemporaryDevice device;
    SqliteRegistryStore& store = *device.registry;
    // Saving an empty folder does nothing, and so doesn't create the database either.
    SavePodcastFolder(store, u"");
    EXPECT_FALSE(fs::exists(store.DatabasePath()));
    SavePodcastFolder(store, u"\\Podcasts\\");
    SavePodcastFolder(store, u"");
    EXPECT_EQ(Stored(store, u"Folder"), u"\\Podcasts\\");
    std::u16string folder = u"\\Old\\";
    LoadPodcastFolder(store, folder);
    EXPECT_EQ(folder, u"\\Podcasts\\");
    // The save refuses an empty text, so it is planted raw to test the load on its own.
    Store(store, {{u"Folder", u""}});
    folder = u"\\Old\\";
    LoadPodcastFolder(store, folder);
    EXPECT_EQ(folder, u"\\Old\\");
}

TEST(SettingsStore, PodcastIndexIsAPlainDecimalNumberOrMinusOne) {
    struct Case {
        std::optional<std::u16string> index;
        int expected;
    };
    // The value must fit an int: 2147483647 is kept and 2147483648 gives -1. The smallest int is
    // written as -2147483647 - 1 because 2147483648 alone doesn't fit an int. Leading zeros are
    // accepted; blanks, a plus sign and digits of other scripts are not.
    const Case cases[] = {
        {std::nullopt, -1},
        {u"", -1},
        {u"7", 7},
        {u"-1", -1},
        {u"0", 0},
        {u"007", 7},
        {u" 7", -1},
        {u"7 ", -1},
        {u"+7", -1},
        {u"7x", -1},
        {u"-", -1},
        {u"--1", -1},
        {u"\u0663", -1},  // an Arabic-Indic digit three
        {u"2147483647", 2147483647},
        {u"2147483648", -1},
        {u"-2147483648", -2147483647 - 1},
        {u"99999999999999999999", -1},
    };
    TemporaryDevice device;
    for (const Case& c : cases) {
        // The path is stored with every index to show that a bad index doesn't cost the path.
        Store(*device.registry, {{u"Index", c.index}, {u"Recent", u"\\p\\a.mp3"}});
        EXPECT_EQ(LoadPodcastRecent(*device.registry),
                  std::make_pair(std::u16string(u"\\p\\a.mp3"), c.expected))
            << (c.index ? ToUtf8(*c.index) : "missing");
    }
    // An empty path is stored here, unlike an empty podcast folder, so the recent podcast can be
    // cleared.
    SavePodcastRecent(*device.registry, u"", -1);
    EXPECT_EQ(Stored(*device.registry, u"Index"), u"-1");
    EXPECT_EQ(Stored(*device.registry, u"Recent"), u"");
    SavePodcastRecent(*device.registry, u"\\Podcasts\\Show\\ep 12.mp3", 12);
    EXPECT_EQ(LoadPodcastRecent(*device.registry),
              std::make_pair(std::u16string(u"\\Podcasts\\Show\\ep 12.mp3"), 12));
}

TEST(SettingsStore, CardsSeenMountedAreKnownByNameIgnoringCase) {
    TemporaryDevice device;
    SqliteRegistryStore& store = *device.registry;
    EXPECT_FALSE(IsKnownCard(store, u"Storage Card"));
    SaveSeenCards(store, {{u"Storage Card", "/media/u/Storage Card"}, {u"SD", "/media/u/SD"}});
    // The second call adds to the first: "storage card" is already known and keeps its first
    // spelling, SD stays although it isn't named again, and USB 1 goes to the end.
    SaveSeenCards(store,
                  {{u"storage card", "/run/media/u/storage card"}, {u"USB 1", "/media/USB 1"}});
    EXPECT_THAT(LoadSeenCards(store), testing::ElementsAre(u"Storage Card", u"SD", u"USB 1"));
    for (std::u16string_view card : {u"STORAGE CARD", u"sd", u"USB 1"}) {
        EXPECT_TRUE(IsKnownCard(store, card)) << Narrow(card);
    }
    // Only a whole name matches. "Storage" is part of a known name and "SD|USB 1" joins two, and
    // neither is known.
    for (std::u16string_view other : {u"Gone", u"Old Music", u"Storage", u"SD|USB 1", u""}) {
        EXPECT_FALSE(IsKnownCard(store, other)) << Narrow(other);
    }
}

TEST(SettingsStore, DamagedDatabaseGivesDefaultsAndStaysUntouched) {
    TemporaryDevice device;
    SqliteRegistryStore& store = *device.registry;
    // 5,015 bytes that are no SQLite file.
    const std::string garbage = "not a database\n" + std::string(5000, '\x5a');
    std::ofstream(store.DatabasePath(), std::ios::binary) << garbage;
    // The saves have to return without effect. The values differ from the defaults, so one that
    // got through would show in the loads below.
    SaveSoftkeyMode(store, true);
    SaveRecentPlaylists(store, Recent({u"\\a.asx"}));
    SavePodcastFolder(store, u"\\Podcasts\\");
    SavePodcastRecent(store, u"\\p.mp3", 3);
    EXPECT_FALSE(LoadSoftkeyMode(store));
    RecentPlaylists recent;
    LoadRecentPlaylists(store, recent);
    EXPECT_EQ(recent, RecentPlaylists{});
    EXPECT_EQ(LoadPodcastRecent(store), std::make_pair(std::u16string(), -1));
    std::ifstream in(store.DatabasePath(), std::ios::binary);
    // Compares the file byte for byte, so a repair or a recreated database would fail here.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
}

// Runs body in a child process; its return value becomes the exit status.
pid_t RunChild(const std::function<int()>& body) {
    pid_t pid = fork();
    if (pid == 0) {
        // _exit ends the child at once, without the exit handlers and without flushing stdio
        // buffers copied from the parent, which could print output twice.
        _exit(body());
    }
    return pid;
}

// Waits for the child and reaps it. Death by a signal gives 128 plus its number, so SIGKILL, 9,
// reads as 137 and can't be mistaken for the 0 or 1 the writers return.
int ExitStatus(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(SettingsStoreProcesses, TwoProcessesSavingAtOnceBothSucceed) {
    TemporaryDevice device;
    const std::string path = device.registry->DatabasePath();
    // Each process checks its own values after each save, so a save lost to the other's lock
    // shows; both start on a missing database, so they also race to create it.
    auto recentWriter = [&] {
        // Opened inside the child, because a SQLite connection must not be carried across a fork.
        SqliteRegistryStore store(path);
        for (int i = 0; i < 60; ++i) {
            RecentPlaylists saved = Recent({u"\\a\\" + DecimalText(i) + u".asx", u"\\b.m3u"});
            SaveRecentPlaylists(store, saved);
            RecentPlaylists loaded;
            LoadRecentPlaylists(store, loaded);
            if (loaded != saved) {
                return 1;
            }
        }
        return 0;
    };
    auto podcastWriter = [&] {
        SqliteRegistryStore store(path);
        for (int i = 0; i < 60; ++i) {
            std::u16string recent = u"\\p\\" + DecimalText(i) + u".mp3";
            SavePodcastRecent(store, recent, i);
            SavePodcastFolder(store, u"\\Podcasts " + DecimalText(i) + u"\\");
            std::u16string folder;
            LoadPodcastFolder(store, folder);
            // The folder and the recent podcast are separate saves, so both are compared after
            // each round.
            if (LoadPodcastRecent(store) != std::make_pair(recent, i) ||
                folder != u"\\Podcasts " + DecimalText(i) + u"\\") {
                return 1;
            }
        }
        return 0;
    };
    // Both children start before either is waited for; otherwise they would run one after the
    // other.
    pid_t first = RunChild(recentWriter);
    pid_t second = RunChild(podcastWriter);
    EXPECT_EQ(ExitStatus(first), 0);
    EXPECT_EQ(ExitStatus(second), 0);
    // The parent's own store sees the last round, i = 59.
    EXPECT_EQ(LoadPodcastRecent(*device.registry),
              std::make_pair(std::u16string(u"\\p\\59.mp3"), 59));
}

TEST(SettingsStoreProcesses, KilledInABurstOfSavesLeavesWholeOperations) {
    TemporaryDevice device;
    SqliteRegistryStore& store = *device.registry;
    const RecentPlaylists five =
        Recent({u"\\1.asx", u"\\2.asx", u"\\3.asx", u"\\4.asx", u"\\5.asx"});
    // Shorter than the other list, so switching to it means writing two slots and deleting three,
    // which gives a kill several places to land.
    const RecentPlaylists two = Recent({u"\\new1.m3u", u"\\new2.pls"});
    SaveRecentPlaylists(store, five);
    SavePodcastRecent(store, u"\\old.mp3", 1);
    // A fixed seed gives the same row of delays in each run.
    std::mt19937 random(20240611);
    for (int round = 0; round < 8; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = RunChild([&] {
            SqliteRegistryStore own(store.DatabasePath());
            for (long i = 0;; ++i) {
                // Even rounds save the short list with \new.mp3 and 2, odd ones the full list with
                // \old.mp3 and 1. A mix within one save is therefore recognisable.
                bool odd = i % 2 == 1;
                SaveRecentPlaylists(own, odd ? five : two);
                SavePodcastRecent(own, odd ? u"\\old.mp3" : u"\\new.mp3", odd ? 1 : 2);
                // Reports once, after the first pair of saves, so that the kill falls among saves
                // and not during start-up.
                if (i == 0) {
                    char byte = 1;
                    if (write(ready[1], &byte, 1) != 1) {
                        return 1;
                    }
                }
            }
        });
        char byte = 0;
        // Blocks until the child has written its byte.
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        close(ready[1]);
        // A delay of 0 to 19,999 microseconds, to hit a different point of the burst in each
        // round.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        // SIGKILL can't be caught, so the child gets no chance to finish or roll back.
        kill(child, SIGKILL);
        // Waiting also makes sure the child is gone before the store is read.
        ASSERT_EQ(ExitStatus(child), 128 + SIGKILL);

        // Every value of each operation is checked raw: a deleted slot must be gone, not only
        // hidden behind a gap.
        RecentPlaylists raw;
        for (int n = 1; n <= 5; ++n) {
            // A missing value becomes an empty slot, the form in which the short list holds slots
            // 3 to 5.
            raw[n - 1] = Stored(store, PlaylistName(n)).value_or(u"");
        }
        // Either list is right, as the kill may come before or after a save. \new1.m3u followed by
        // \2.asx would be half a save.
        EXPECT_TRUE(raw == five || raw == two) << "round " << round;
        // Checked apart from the list: they are two saves, so the old list with the new podcast is
        // allowed.
        auto podcast = LoadPodcastRecent(store);
        EXPECT_TRUE(podcast == std::make_pair(std::u16string(u"\\old.mp3"), 1) ||
                    podcast == std::make_pair(std::u16string(u"\\new.mp3"), 2))
            << "round " << round;
        // And the store is not left locked.
        SaveSoftkeyMode(store, round % 2 == 0);
        EXPECT_EQ(LoadSoftkeyMode(store), round % 2 == 0);
    }
}

}  // namespace
