/*
 * Encodes wide texts to UTF-8 block by block through ForEachIndex and writes the finished blocks
 * from the calling thread, with both PrintLines overloads only telling PrintTexts where an item's
 * text is.
 */
#include "tools/cli_lines.h"

#include <algorithm>
#include <ostream>

#include "core/parallel.h"
#include "core/text.h"

namespace {

// The line of each item is text(item).
template <typename Item, typename Text>
void PrintTexts(std::ostream& out, const std::vector<Item>& items, Text&& text) {
    constexpr std::size_t Block = 16384;
    // Rounded up: 40000 items make 3 blocks, the last with 7232 items. No items make no blocks,
    // and nothing is written.
    const std::size_t blocks = (items.size() + Block - 1) / Block;
    const std::size_t blocksPerRound = PartCount(items.size(), Block);
    std::vector<std::string> texts(blocksPerRound);
    for (std::size_t first = 0; first < blocks; first += blocksPerRound) {
        const std::size_t count = std::min(blocksPerRound, blocks - first);
        ForEachIndex(count, [&](std::size_t index) {
            // Each index has a string of its own, so the threads need no lock.
            std::string& block = texts[index];
            block.clear();
            const std::size_t from = (first + index) * Block;
            for (std::size_t i = from; i < std::min(items.size(), from + Block); ++i) {
                AppendUtf8(block, text(items[i]));
                block += '\n';
            }
        });
        // Goes up to count, not texts.size(): in a short last round the remaining strings still
        // hold text already written.
        for (std::size_t block = 0; block < count; ++block) {
            out.write(texts[block].data(), static_cast<std::streamsize>(texts[block].size()));
        }
    }
}

}  // namespace

void PrintLines(std::ostream& out, const std::vector<std::u16string>& lines) {
    PrintTexts(out, lines,
               [](const std::u16string& line) -> const std::u16string& { return line; });
}

void PrintLines(std::ostream& out, const std::vector<PlaylistEntry>& entries) {
    PrintTexts(out, entries,
               [](const PlaylistEntry& entry) -> const std::u16string& { return entry.location; });
}
