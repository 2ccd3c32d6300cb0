// RealAudio lists from arbitrary bytes, in folders of several depths; the type is only read.
#include "tests/fuzz/load_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static constexpr std::u16string_view Paths[] = {
        u"\\live.ram", u"\\Storage Card\\Music\\live.ram", u"\\a\\b\\c\\live.RAM", u"live.ram"};
    return LoadAndRoundTrip(Paths, data, size);
}
