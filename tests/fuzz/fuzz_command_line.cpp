#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/command_line.h"
#include "core/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto result = ClassifyCommandLine(FromUtf8({reinterpret_cast<const char*>(data), size}));
    // A playlist is only ever opened by an absolute device path.
    if (result.mode == StartOpenPlaylist && (result.text.empty() || result.text[0] != u'\\')) {
        std::abort();
    }
    return 0;
}
