// ReadPls over arbitrary ANSI bytes; what it read must come back unchanged from the program's
// own writer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/pls.h"
#include "core/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<PlaylistEntry> entries;
    ReadPls(FromAnsi({reinterpret_cast<const char*>(data), size}), entries);
    for (const auto& entry : entries) {
        // A value that ends in CR before its CR LF cannot keep that CR through a save.
        if (entry.ends_with(u'\r')) {
            return 0;
        }
    }
    std::vector<PlaylistEntry> again;
    ReadPls(FromAnsi(PlsBytes(entries)), again);
    if (again != entries) {
        std::abort();
    }
    return 0;
}
