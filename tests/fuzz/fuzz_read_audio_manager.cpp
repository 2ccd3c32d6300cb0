#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/audio_manager_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto entries = ParseAudioManagerList({reinterpret_cast<const char*>(data), size});
    // Entries holding CR LF cannot round-trip; every other list must come back as written.
    for (const auto& entry : entries) {
        if (entry.location.find(u"\r\n") != std::u16string::npos) {
            return 0;
        }
    }
    if (ParseAudioManagerList(AudioManagerListBytes(entries)) != entries) {
        std::abort();
    }
    return 0;
}
