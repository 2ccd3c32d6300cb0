// ReadAsx over arbitrary UTF-8, with the relative references of a playlist two folders deep.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/asx.h"
#include "core/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string text = FromUtf8({reinterpret_cast<const char*>(data), size});
    std::vector<PlaylistEntry> entries{u"\\kept.mp3"};
    ReadAsx(text, u"\\Storage Card\\Music\\list.asx", entries);
    ResolveRelativeRefs(text, u"list.asx");
    return 0;
}
