// ClassifyCommandLine: a playlist is only ever opened by an absolute device path of one of the
// three types, and the editor always receives the argument without white space at its ends.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/command_line.h"
#include "core/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto result = ClassifyCommandLine(FromUtf8({reinterpret_cast<const char*>(data), size}));
    if (Trim(result.text) != result.text) {
        std::abort();
    }
    if (result.mode == StartOpenPlaylist) {
        if (result.text.size() < 5 || result.text[0] != u'\\') {
            std::abort();
        }
        std::u16string type = LowerCase(result.text.substr(result.text.size() - 3));
        if (type != u"asx" && type != u"pls" && type != u"m3u") {
            std::abort();
        }
    }
    if (result.mode == StartPodcastQuickLaunch && !EqualsIgnoreCase(result.text, u"-p")) {
        std::abort();
    }
    return 0;
}
