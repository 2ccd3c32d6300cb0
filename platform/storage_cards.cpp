#include "platform/storage_cards.h"

bool StorageCards::FindFirstCard(CardFindData& data) {
    next = 0;
    return FindNextCard(data);
}

bool StorageCards::FindNextCard(CardFindData& data) {
    const auto& cards = files.Cards();
    if (next >= cards.size()) {
        return false;
    }
    data.fileName = cards[next++].name;
    return true;
}
