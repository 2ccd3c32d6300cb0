#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/audio_manager_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // No entry read holds a line break, so every list read comes back as written.
    auto entries = ParseAudioManagerList({reinterpret_cast<const char*>(data), size});
    if (!AllStorable(entries) || ParseAudioManagerList(AudioManagerListBytes(entries)) != entries) {
        std::abort();
    }
    return 0;
}
