#include "tools/cli_lines.h"

#include <algorithm>
#include <ostream>

#include "core/parallel.h"
#include "core/text.h"

void PrintLines(std::ostream& out, const std::vector<std::u16string>& lines) {
    constexpr std::size_t Block = 16384;
    const std::size_t blocks = (lines.size() + Block - 1) / Block;
    const std::size_t blocksPerRound = PartCount(lines.size(), Block);
    std::vector<std::string> texts(blocksPerRound);
    for (std::size_t first = 0; first < blocks; first += blocksPerRound) {
        const std::size_t count = std::min(blocksPerRound, blocks - first);
        ForEachIndex(count, [&](std::size_t block) {
            std::string& text = texts[block];
            text.clear();
            const std::size_t from = (first + block) * Block;
            for (std::size_t i = from; i < std::min(lines.size(), from + Block); ++i) {
                AppendUtf8(text, lines[i]);
                text += '\n';
            }
        });
        for (std::size_t block = 0; block < count; ++block) {
            out.write(texts[block].data(), static_cast<std::streamsize>(texts[block].size()));
        }
    }
}
