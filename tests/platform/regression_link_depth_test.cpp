// Paths that pass through a folder link again and again (\Music\loop leads back to the root):
// as deep as the kernel follows links they resolve inside the root; one link deeper nothing
// resolves, and every write fails and leaves the tree as it was.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/device_file_system.h"

namespace fs = std::filesystem;

namespace {

std::u16string Loops(int count) {
    std::u16string path;
    for (int i = 0; i < count; ++i) {
        path += u"\\Music\\loop";
    }
    return path;
}

std::size_t CountEntries(const fs::path& top) {
    std::size_t count = 0;
    for (auto it = fs::recursive_directory_iterator(top); it != fs::recursive_directory_iterator();
         ++it) {
        ++count;
    }
    return count;
}

TEST(RegressionLinkDepth, OneLinkTooDeepResolvesNothingAndWritesNothing) {
    std::string pattern = (fs::temp_directory_path() / "link-depth-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path root = fs::canonical(pattern);
    fs::create_directories(root / "Music");
    std::ofstream(root / "Music" / "Song.mp3") << "x";
    fs::create_symlink(root, root / "Music" / "loop");
    DeviceFileSystem files(root.string(), {});

    // Linux follows at most 40 links in one path.
    auto deepest = files.HostPath(Loops(40) + u"\\Music\\Song.mp3");
    ASSERT_TRUE(deepest.has_value());
    EXPECT_EQ(fs::canonical(*deepest), root / "Music" / "Song.mp3");

    const std::size_t before = CountEntries(root);
    for (const std::u16string& tooDeep :
         {Loops(41) + u"\\Music\\Song.mp3", Loops(41) + u"\\Music\\new.m3u", Loops(41) + u"\\"}) {
        SCOPED_TRACE(tooDeep.size());
        EXPECT_FALSE(files.Exists(tooDeep));
        EXPECT_FALSE(files.ReadFile(tooDeep).has_value());
        EXPECT_FALSE(files.ReplaceFile(tooDeep, "new"));
        EXPECT_FALSE(files.CreateFolder(tooDeep + u"Folder"));
        EXPECT_FALSE(files.RenameFile(u"\\Music\\Song.mp3", tooDeep));
    }
    EXPECT_EQ(CountEntries(root), before);
    std::ifstream song(root / "Music" / "Song.mp3");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(song), {}), "x");

    fs::remove_all(root);
}

}  // namespace
