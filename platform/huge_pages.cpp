/*
 * Gives madvise only the whole 2 MiB blocks inside the buffer, as it needs an aligned start;
 * buffers under 8 MiB are left alone.
 */
#include "platform/huge_pages.h"

#include <sys/mman.h>

#include <cstdint>

void BackWithHugePages(void* buffer, std::size_t size) {
    constexpr std::uintptr_t HugePage = std::uintptr_t{2} << 20;
    if (size < 4 * HugePage) {
        return;
    }
    const auto start = reinterpret_cast<std::uintptr_t>(buffer);
    // A buffer from 3 to 13 MiB is advised from 4 to 12.
    const std::uintptr_t first = (start + HugePage - 1) & ~(HugePage - 1);
    const std::uintptr_t last = (start + size) & ~(HugePage - 1);
    madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}
