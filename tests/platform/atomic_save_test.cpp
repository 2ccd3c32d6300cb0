/*
 * Saves go through ReplaceFile and the results are checked on the host with std::filesystem and
 * stat, so the two views must agree. The tests build a small tree under the fixture's folders,
 * take a file system from Files(), save by device path, then compare contents, permissions, owner
 * and the names left in the folder. Saves that must fail for want of privilege or space run in a
 * forked child through SaveFailsInChild, because those limits cannot be undone in the test
 * process. The name lists matter as much as the contents: a leftover temporary file would show up
 * there.
 */
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/text.h"
#include "platform/device_file_system.h"
#include "tests/platform/device_fixture.h"

namespace {

TEST_F(DeviceFileSystemTest, ReplaceFileRefusesReadOnlyFilesAndFolderPaths) {
    Write(home / "Lists" / "locked.m3u", "kept");
    fs::permissions(home / "Lists" / "locked.m3u",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The link's own permissions say nothing about its target, so the refusal of LINK.m3u shows
    // that the read-only check is made on the file the link leads to.
    fs::create_symlink(home / "Lists" / "locked.m3u", home / "Lists" / "link.m3u");
    auto files = Files();

    // The read-only bit stops everyone, root included, as the read-only attribute does.
    const char16_t* const refused[] = {
        u"\\Lists\\locked.m3u", u"\\Lists\\LINK.m3u", u"\\Lists\\newlist\\",
        u"\\Lists\\new.m3u\\",  u"\\Lists\\",         u"\\",
    };
    for (const char16_t* path : refused) {
        SCOPED_TRACE(ToUtf8(path));
        EXPECT_FALSE(files.ReplaceFile(path, "new"));
    }
    EXPECT_EQ(Read(home / "Lists" / "locked.m3u"), "kept");
    // A refused save must leave no new entry behind either: no new.m3u, no newlist and no
    // temporary file.
    EXPECT_EQ(HostNames(home / "Lists"), (std::vector<std::string>{"link.m3u", "locked.m3u"}));
}

TEST_F(DeviceFileSystemTest, ReplaceFileKeepsPermissionsAndFollowsFileLinks) {
    Write(home / "a.m3u", "old");
    fs::permissions(home / "a.m3u",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    Write(base / "outside" / "real.asx", "old");
    fs::create_symlink(base / "outside" / "real.asx", home / "link.asx");
    auto files = Files();

    ASSERT_TRUE(files.ReplaceFile(u"\\A.M3U", "new"));
    EXPECT_EQ(Read(home / "a.m3u"), "new");
    EXPECT_EQ(fs::status(home / "a.m3u").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    ASSERT_TRUE(files.ReplaceFile(u"\\link.asx", "new"));
    // Replacing the link itself with a regular file would also make the new bytes readable here,
    // but would leave real.asx old. Both checks are needed to tell the two apart.
    EXPECT_TRUE(fs::is_symlink(home / "link.asx"));
    EXPECT_EQ(Read(base / "outside" / "real.asx"), "new");

    // The umask can be read only by setting it, so it is set to 0 and put back at once. A new file
    // should get 0666 less the mask: with a mask of 022 that is 0644.
    mode_t mask = umask(0);
    umask(mask);
    ASSERT_TRUE(files.ReplaceFile(u"\\fresh.pls", ""));
    EXPECT_EQ(fs::file_size(home / "fresh.pls"), 0u);
    EXPECT_EQ(static_cast<mode_t>(fs::status(home / "fresh.pls").permissions()), 0666 & ~mask);

    fs::create_directories(home / "Folder");
    // Never a folder; the reason reaches the caller.
    EXPECT_EQ(files.ReplaceFile(u"\\folder", "x").error, EISDIR);
    EXPECT_EQ(files.ReplaceFile(u"\\folder\\", "x").error, EISDIR);
    EXPECT_EQ(files.ReplaceFile(u"\\missing\\a.m3u", "x").error, ENOENT);
    EXPECT_EQ(HostNames(home),
              (std::vector<std::string>{"Folder", "a.m3u", "fresh.pls", "link.asx"}));
}

// A save gives the new file the replaced one's owner and group where the saver may: root any,
// anyone else a group of their own.
TEST_F(DeviceFileSystemTest, ReplaceFileKeepsTheOwnerAndGroupWhereTheSaverMay) {
    Write(home / "shared.m3u", "old");
    fs::permissions(home / "shared.m3u", fs::perms::owner_read | fs::perms::owner_write |
                                             fs::perms::group_read | fs::perms::group_write);
    uid_t owner = geteuid();
    gid_t group = getegid();
    if (owner == 0) {
        owner = group = 65534;
    } else {
        // The first getgroups call only counts. A failure gives -1, which becomes an empty list
        // and so ends in the skip below.
        std::vector<gid_t> groups(static_cast<std::size_t>(std::max(getgroups(0, nullptr), 0)));
        getgroups(static_cast<int>(groups.size()), groups.data());
        auto other =
            std::find_if(groups.begin(), groups.end(), [](gid_t g) { return g != getegid(); });
        // With no second group, a kept group could not be told from the one that a new file gets
        // anyway.
        if (other == groups.end()) {
            GTEST_SKIP() << "the user is in no second group to give the file to";
        }
        group = *other;
    }
    ASSERT_EQ(chown((home / "shared.m3u").c_str(), owner, group), 0);
    auto files = Files();
    ASSERT_TRUE(files.ReplaceFile(u"\\shared.m3u", "new"));
    struct stat status;
    ASSERT_EQ(stat((home / "shared.m3u").c_str(), &status), 0);
    EXPECT_EQ(Read(home / "shared.m3u"), "new");
    EXPECT_EQ(status.st_uid, owner);
    EXPECT_EQ(status.st_gid, group);
    // The mask 07777 takes in the set-id and sticky bits too, so an extra bit gained while
    // changing the owner would fail here.
    EXPECT_EQ(status.st_mode & 07777, 0660u);
}

// Saves bytes to path in a child process, after prepare has run there; the child's exit status
// says whether ReplaceFile reported success, so limits and lost privileges stay in the child.
::testing::AssertionResult SaveFailsInChild(const DeviceFileSystem& files, std::u16string_view path,
                                            const std::string& bytes,
                                            const std::function<bool()>& prepare) {
    pid_t child = fork();
    if (child < 0) {
        return ::testing::AssertionFailure() << "fork failed";
    }
    if (child == 0) {
        if (!prepare()) {
            _exit(2);
        }
        DeviceFileSystem copy = files;
        // The status is inverted: 0 means that the save failed, as wanted. _exit keeps the child
        // from running the test program's exit handlers and flushing its copied buffers a second
        // time.
        _exit(copy.ReplaceFile(path, bytes) ? 1 : 0);
    }
    int status = 0;
    // A child killed by a signal ends up here, so a save that died of SIGXFSZ does not pass for
    // one that reported its failure.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return ::testing::AssertionFailure() << "the child did not end normally";
    }
    switch (WEXITSTATUS(status)) {
        case 0:
            return ::testing::AssertionSuccess();
        case 1:
            return ::testing::AssertionFailure() << "the failed save was reported as a success";
        default:
            return ::testing::AssertionFailure() << "the child could not be prepared";
    }
}

TEST_F(DeviceFileSystemTest, FailedSaveLeavesTheOldFileWhole) {
    const std::string old = "old bytes\n";
    Write(home / "Locked" / "list.m3u", old);
    Write(home / "list.asx", old);
    // Without write permission on the folder no entry can be added or renamed in it, while
    // list.m3u keeps its own permissions. A save that wrote over the old file in place could
    // therefore succeed, and the test would notice.
    fs::permissions(home / "Locked", fs::perms::owner_read | fs::perms::owner_exec);
    auto files = Files();

    // Root ignores folder permissions, so as root the child gives the tree to nobody and
    // becomes nobody before it saves.
    const uid_t nobody = 65534;
    if (geteuid() == 0) {
        // lchown changes a link itself and not its target, so nothing outside the tree changes
        // hands.
        lchown(base.c_str(), nobody, nobody);
        for (auto& entry : fs::recursive_directory_iterator(base)) {
            lchown(entry.path().c_str(), nobody, nobody);
        }
    }
    auto unprivileged = [&] {
        // The group goes first: once setuid has given up root, setgid to another group would be
        // refused.
        return geteuid() != 0 || (setgid(nobody) == 0 && setuid(nobody) == 0);
    };
    EXPECT_TRUE(SaveFailsInChild(files, u"\\locked\\LIST.m3u", "new bytes that never land\n",
                                 unprivileged));

    // A file-size limit cuts the write short: write(2) stops at the limit, then fails, as the
    // file system has SIGXFSZ ignored.
    auto limited = [] {
        // Both the soft and the hard limit are 4096 bytes, far below the 100000 saved, so the
        // write fails after it has begun and not at its start.
        rlimit limit{4096, 4096};
        return setrlimit(RLIMIT_FSIZE, &limit) == 0;
    };
    EXPECT_TRUE(SaveFailsInChild(files, u"\\List.asx", std::string(100000, 'n'), limited));

    EXPECT_EQ(Read(home / "Locked" / "list.m3u"), old);
    EXPECT_EQ(Read(home / "list.asx"), old);
    EXPECT_EQ(HostNames(home / "Locked"), std::vector<std::string>{"list.m3u"});
    EXPECT_EQ(HostNames(home), (std::vector<std::string>{"Locked", "list.asx"}));
}

}  // namespace
