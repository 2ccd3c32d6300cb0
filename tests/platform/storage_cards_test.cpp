/*
 * Walks the mounted cards with FindFirstCard and then FindNextCard, expecting the order of the
 * mount list, false at the end, and a fresh start on the next FindFirstCard.
 */
#include "platform/storage_cards.h"

#include <gtest/gtest.h>

namespace {

TEST(StorageCardsTest, EnumeratesTheCardsInOrder) {
    DeviceFileSystem files("/nonexistent-root", {{u"Storage Card", "/a"}, {u"SD Card", "/b"}});
    StorageCards cards(files);
    CardFindData data;
    ASSERT_TRUE(cards.FindFirstCard(data));
    EXPECT_EQ(data.fileName, u"Storage Card");
    ASSERT_TRUE(cards.FindNextCard(data));
    EXPECT_EQ(data.fileName, u"SD Card");
    EXPECT_FALSE(cards.FindNextCard(data));
    EXPECT_EQ(data.fileName, u"SD Card");  // the record is left as it was at the end

    // A new search starts over.
    ASSERT_TRUE(cards.FindFirstCard(data));
    EXPECT_EQ(data.fileName, u"Storage Card");
}

TEST(StorageCardsTest, NoCardMounted) {
    DeviceFileSystem files("/nonexistent-root", {});
    StorageCards cards(files);
    CardFindData data;
    EXPECT_FALSE(cards.FindFirstCard(data));
    // Called after a failed FindFirstCard, so it must report the end even when no search has found
    // a card.
    EXPECT_FALSE(cards.FindNextCard(data));
}

}  // namespace
