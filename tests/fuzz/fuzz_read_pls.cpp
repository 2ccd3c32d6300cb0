#include <cstddef>
#include <cstdint>

#include "core/pls.h"
#include "core/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<PlaylistEntry> entries;
    ReadPls(FromAnsi({reinterpret_cast<const char*>(data), size}), entries);
    std::vector<PlaylistEntry> again;
    ReadPls(FromAnsi(PlsBytes(entries)), again);
    return 0;
}
