/*
 * Feeds a literal mount table to CardsFromMountTable and checks the name, host path and file
 * system type of each card returned, so the machine's real mounts play no part.
 */
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "platform/device_file_system.h"

namespace {

TEST(MountTableCardsTest, CardsFromTheMountTable) {
    // The table writes a space as the octal escape \040, which must come back decoded. USB shows
    // that a mount directly under /media counts without a user's folder.
    const char* table =
        "/dev/sda1 / ext4 rw,relatime 0 0\n"
        "/dev/sdb1 /media/ann/Storage\\040Card vfat rw,nosuid 0 0\n"
        "/dev/sdc1 /run/media/ann/SD vfat rw 0 0\n"
        "/dev/sdd1 /media/USB ext4 rw 0 0\n"
        "/dev/sde1 /media/ann/storage\\040card vfat rw 0 0\n"  // same name, other case
        "/dev/sdf1 /media/bob/Other vfat rw 0 0\n"             // another user's
        "/dev/sdg1 /media/ann/Deep/Down vfat rw 0 0\n"         // not directly under
        "/dev/sdh1 /media/ann/co:lon vfat rw 0 0\n"            // not a device name
        "/dev/sdi1 /mnt/Card vfat rw 0 0\n"
        "/dev/sdj1 /media/ann/Last vfat rw 0 0";  // no final line end
    auto cards = DeviceFileSystem::CardsFromMountTable(table, "ann");
    std::vector<std::tuple<std::u16string, std::string, std::string>> found;
    for (const auto& card : cards) {
        found.emplace_back(card.name, card.hostPath, card.fileSystem);
    }
    // Cards keep the table's order, and of names differing only in case the first stays: sdb1 wins
    // over sde1.
    EXPECT_EQ(found, (std::vector<std::tuple<std::u16string, std::string, std::string>>{
                         {u"Storage Card", "/media/ann/Storage Card", "vfat"},
                         {u"SD", "/run/media/ann/SD", "vfat"},
                         {u"USB", "/media/USB", "ext4"},
                         {u"Last", "/media/ann/Last", "vfat"},
                     }));
}

}  // namespace
