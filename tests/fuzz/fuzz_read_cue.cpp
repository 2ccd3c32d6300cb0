// CUE sheets from arbitrary bytes, in folders of several depths; the type is only read.
#include "tests/fuzz/load_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static constexpr std::u16string_view Paths[] = {
        u"\\album.cue", u"\\Storage Card\\Music\\album.cue", u"\\a\\b\\c\\album.CUE", u"album.cue"};
    return LoadAndRoundTrip(Paths, data, size);
}
