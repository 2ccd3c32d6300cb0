// Every walk over a chain of folder links: each real folder once, so the walks stay linear in
// the folders that exist.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "headless/media_scan.h"
#include "headless/playlist_search.h"
#include "headless/podcast_scan.h"
#include "platform/device_file_system.h"
#include "tests/platform/link_chain.h"

namespace fs = std::filesystem;

TEST(LinkChain, EveryWalkVisitsEachFolderOnce) {
    std::string pattern = (fs::temp_directory_path() / "tw-chain-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    MakeLinkChain(root);
    DeviceFileSystem files(root.string(), {});
    const std::size_t folders = ChainLevels + 1;  // one file of each kind in each

    std::vector<std::u16string> found;
    SearchPlaylists(files, u"\\", found);
    EXPECT_EQ(found.size(), folders);
    found.clear();
    ScanMediaFolder(files, u"\\Chain\\0\\", true, found);
    EXPECT_EQ(found.size(), folders);
    found.clear();
    ScanMediaFolder(files, u"\\Chain\\", true, found);
    EXPECT_EQ(found.size(), folders);
    PodcastList podcasts;
    ScanPodcastFolder(files, u"\\Chain\\0\\", podcasts);
    EXPECT_EQ(podcasts.paths.size(), folders);
    fs::remove_all(root);
}
