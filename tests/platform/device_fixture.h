/*
 * Gives each test a fresh device in a temporary tree, made before the test body and deleted after
 * it. Tests arrange host files through the static helpers, then question a DeviceFileSystem built
 * over the same folders and compare what it reports.
 */
#pragma once
// The fixture of the device file system's tests.

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "platform/device_file_system.h"
#include "tests/platform/host_file.h"

namespace fs = std::filesystem;

// A device over temporary folders: base/home is the root, base/card the card "Storage Card",
// base/outside lies beyond both.
class DeviceFileSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "devfs-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // mkdtemp has replaced the X's in pattern, so it names the new folder. Resolving links
        // here leaves base, home and card free of them.
        base = fs::canonical(pattern);
        home = base / "home";
        card = base / "card";
        fs::create_directories(home);
        fs::create_directories(card);
        fs::create_directories(base / "outside");
    }
    void TearDown() override {
        std::error_code ignored;
        // A test may have taken permissions away. Each folder gets them back before the iterator
        // descends into it, so remove_all can empty it.
        for (auto& entry : fs::recursive_directory_iterator(base, ignored)) {
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
        fs::remove_all(base, ignored);
    }

    DeviceFileSystem Files() const {
        return DeviceFileSystem(home.string(), {{u"Storage Card", card}});
    }

    static void Write(const fs::path& path, const std::string& bytes) { WriteBytes(path, bytes); }
    static std::string Read(const fs::path& path) { return ReadBytes(path); }
    static std::vector<std::string> HostNames(const fs::path& folder) {
        std::vector<std::string> names;
        for (auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        // directory_iterator promises no order; sorting makes comparisons repeatable.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Keeps the order of found, so tests can check that too.
    static std::vector<std::u16string> Names(const std::vector<FindData>& found) {
        std::vector<std::u16string> names;
        for (const auto& entry : found) {
            names.push_back(entry.name);
        }
        return names;
    }

    fs::path base, home, card;
};
