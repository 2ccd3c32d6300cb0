#pragma once
// First-card / next-card enumeration over the device's card overlay.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/device_file_system.h"

struct CardFindData {
    std::u16string fileName;  // the card's folder name in the device root
};

class StorageCards final {
  public:
    explicit StorageCards(const DeviceFileSystem& files) : files(files) {}
    /// False when no card is mounted.
    bool FindFirstCard(CardFindData& data);
    /// False after the last card.
    bool FindNextCard(CardFindData& data);

  private:
    const DeviceFileSystem& files;
    CardList cards;  // as mounted when the search began
    std::size_t next = 0;
};
