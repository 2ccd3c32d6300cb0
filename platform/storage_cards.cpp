/*
 * Serves a card search from the list that FindFirstCard fetches, so FindNextCard only continues
 * that search.
 */
#include "platform/storage_cards.h"

bool StorageCards::FindFirstCard(CardFindData& data) {
    cards = files.Cards();
    next = 0;
    return FindNextCard(data);
}

bool StorageCards::FindNextCard(CardFindData& data) {
    if (!cards || next >= cards->size()) {
        return false;
    }
    data.fileName = (*cards)[next++].name;
    return true;
}
