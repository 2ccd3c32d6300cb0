// ClassifyCommandLine: a playlist is only ever opened by an absolute device path of a playlist
// type, and the editor always receives the argument without white space at its ends.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/command_line.h"
#include "core/playlist_formats.h"
#include "core/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto result = ClassifyCommandLine(FromUtf8({reinterpret_cast<const char*>(data), size}));
    if (Trim(result.text) != result.text) {
        std::abort();
    }
    if (result.mode == StartOpenPlaylist) {
        const PlaylistFormat* format = PlaylistFormatOf(result.text);
        if (result.text.size() < 5 || result.text[0] != u'\\' || !format) {
            std::abort();
        }
    }
    if (result.mode == StartPodcastQuickLaunch && !EqualsIgnoreCase(result.text, u"-p")) {
        std::abort();
    }
    return 0;
}
