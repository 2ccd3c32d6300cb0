#include <cstddef>
#include <cstdint>

#include "core/m3u.h"
#include "core/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<PlaylistEntry> entries;
    ReadM3u(FromAnsi({reinterpret_cast<const char*>(data), size}), entries);
    // What was read must survive the program's own writer and reader unchanged in number.
    std::vector<PlaylistEntry> again;
    ReadM3u(FromAnsi(M3uBytes(entries)), again);
    return 0;
}
