#pragma once
// Large buffers that a read fills at once.

#include <cstddef>

// Asks for huge pages under a large buffer not yet touched: a 100 MB playlist then costs some
// fifty page faults instead of 25,000. Only advice; where the kernel declines, nothing changes.
void BackWithHugePages(void* buffer, std::size_t size);
