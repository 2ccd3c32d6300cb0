#include "platform/device_walk.h"

#include <dirent.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/text.h"
#include "platform/device_file_system.h"
#include "tests/platform/link_chain.h"

namespace fs = std::filesystem;

namespace {

// Every event of a walk as a line: "+" and "-" around a folder's entries, files by name.
class Recorder final : public WalkVisitor {
  public:
    bool Enter(std::u16string_view path) const override { return !path.ends_with(u"\\Skip\\"); }
    bool Keep(std::u16string_view name) const override { return !name.starts_with(u"drop"); }
    void File(std::u16string_view folder, std::u16string_view name, std::int64_t) override {
        lines.push_back(ToUtf8(folder) + ToUtf8(name));
    }
    void Folder(std::u16string_view path, std::u16string_view) override {
        lines.push_back("+" + ToUtf8(path));
    }
    void Leave() override { lines.push_back("-"); }
    std::vector<std::string> lines;
};

class DeviceWalkTest : public ::testing::Test {
  protected:
    fs::path base, root;
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tw-walk-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        base = fs::canonical(pattern);
        root = base / "home";
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(base); }

    void Write(const fs::path& path) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "x";
    }

    // What a plain recursive readdir walk reports, in the same form; byName sorts each folder's
    // names as file managers do.
    void Expected(const fs::path& host, const std::string& path, std::vector<std::string>& lines,
                  bool byName = false) {
        DIR* dir = opendir(host.c_str());
        ASSERT_NE(dir, nullptr);
        std::vector<std::string> names;
        while (dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            if (name != "." && name != "..") {
                names.push_back(name);
            }
        }
        closedir(dir);
        if (byName) {
            std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
                return NaturalLess(FromUtf8(a), FromUtf8(b));
            });
        }
        for (const std::string& name : names) {
            if (fs::is_directory(host / name)) {
                if (name != "Skip") {
                    lines.push_back("+" + path + name + "\\");
                    Expected(host / name, path + name + "\\", lines, byName);
                    lines.push_back("-");
                }
            } else if (!name.starts_with("drop")) {
                lines.push_back(path + name);
            }
        }
    }
};

TEST_F(DeviceWalkTest, ReportsAWideTreeInTheOrderOfARecursiveWalk) {
    // Enough folders that the walk's threads list them out of order.
    for (int a = 0; a < 12; ++a) {
        for (int b = 0; b < 12; ++b) {
            for (int c = 0; c < 6; ++c) {
                auto folder = root / ("A" + std::to_string(a)) / ("B" + std::to_string(b)) /
                              (c == 5 ? std::string("Skip") : "C" + std::to_string(c));
                Write(folder / "f.mp3");
                Write(folder / "drop.mp3");
            }
            Write(root / ("A" + std::to_string(a)) / ("B" + std::to_string(b)) / "g.txt");
        }
    }
    DeviceFileSystem files(root.string(), {});
    for (WalkOrder order : {WalkOrder::Host, WalkOrder::ByName}) {
        std::vector<std::string> expected;
        Expected(root, "\\", expected, order == WalkOrder::ByName);
        for (int run = 0; run < 3; ++run) {
            Recorder recorder;
            EXPECT_EQ(WalkFolder(files, u"\\", WalkDetail::Names, recorder, order),
                      1 + 12 + 144 + 720);
            EXPECT_EQ(recorder.lines, expected);
        }
    }
}

TEST_F(DeviceWalkTest, CardsFollowTheHomeEntriesAndHideTheirNamesakes) {
    Write(root / "Music" / "a.mp3");
    Write(root / "card" / "hidden.mp3");  // hidden by the card of that name
    Write(base / "media" / "Card" / "c.mp3");
    fs::create_directory_symlink(root / "nowhere", root / "dangling");
    DeviceFileSystem files(root.string(), {{u"Card", (base / "media" / "Card").string()}});
    Recorder recorder;
    EXPECT_EQ(WalkFolder(files, u"\\", WalkDetail::Names, recorder), 3);
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"+\\Music\\", "\\Music\\a.mp3", "-",
                                                        "+\\Card\\", "\\Card\\c.mp3", "-"}));
}

// Names that are dropped (not device names, not kept, not entered) leave the names kept beside
// them whole, also names beyond ASCII.
TEST_F(DeviceWalkTest, NamesLeftOutLeaveTheOthersWhole) {
    for (const char* name :
         {"\xc3\x84pfel.mp3", "a:b.mp3", "\xff.mp3", "drop1.mp3", "zz.mp3", "drop2.mp3",
          "\xc3\x9c"
          "ber.mp3",
          "Skip/x.mp3", "\xc3\x96l/x.mp3"}) {
        Write(root / "M" / name);
    }
    DeviceFileSystem files(root.string(), {});
    Recorder recorder;
    WalkFolder(files, u"\\", WalkDetail::Names, recorder, WalkOrder::ByName);
    EXPECT_EQ(recorder.lines,
              (std::vector<std::string>{"+\\M\\", "\\M\\zz.mp3", "\\M\\\xc3\x84pfel.mp3",
                                        "+\\M\\\xc3\x96l\\", "\\M\\\xc3\x96l\\x.mp3", "-",
                                        "\\M\\\xc3\x9c"
                                        "ber.mp3",
                                        "-"}));
}

TEST_F(DeviceWalkTest, EachRealFolderIsListedOnceWhereverLinksLeadBack) {
    MakeLinkChain(root);
    // A link back above the starting folder is not followed either.
    fs::create_directory_symlink(root, root / "Chain" / "0" / "up");
    DeviceFileSystem files(root.string(), {});
    Recorder recorder;
    EXPECT_EQ(WalkFolder(files, u"\\Chain\\0\\", WalkDetail::Times, recorder), ChainLevels + 1);
    int files_seen = 0;
    for (const auto& line : recorder.lines) {
        files_seen += line.ends_with("song.mp3");
    }
    EXPECT_EQ(files_seen, ChainLevels + 1);
}

// A link structure far deeper than the 40 links the kernel follows in one path, and than the
// folders a walk holds open: each folder is opened by its name in the one it was found in, so
// every level is reached, in the home folder and on a card alike.
TEST_F(DeviceWalkTest, LinkStructuresDeeperThanAnyPathAreWalkedWhole) {
    constexpr int Levels = 300;
    const fs::path card = base / "card";
    MakeLinkChain(root, Levels);
    MakeLinkChain(card, Levels);
    DeviceFileSystem files(root.string(), {{u"Card", card.string()}});
    for (const char16_t* start : {u"\\Chain\\0\\", u"\\Card\\Chain\\0\\"}) {
        SCOPED_TRACE(ToUtf8(start));
        Recorder recorder;
        EXPECT_EQ(WalkFolder(files, start, WalkDetail::Times, recorder), Levels + 1);
        EXPECT_EQ(std::count_if(recorder.lines.begin(), recorder.lines.end(),
                                [](const std::string& line) { return line.ends_with("song.mp3"); }),
                  Levels + 1);
    }
}

TEST_F(DeviceWalkTest, AFolderThatCannotBeListedReportsNothing) {
    DeviceFileSystem files(root.string(), {});
    Recorder recorder;
    EXPECT_EQ(WalkFolder(files, u"\\Missing\\", WalkDetail::Names, recorder), 0);
    EXPECT_TRUE(recorder.lines.empty());
}

}  // namespace
