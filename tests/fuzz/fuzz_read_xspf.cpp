// XSPF playlists from arbitrary bytes, in folders of several depths: what the writer writes of
// what was read reads back the same.
#include "tests/fuzz/load_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static constexpr std::u16string_view Paths[] = {
        u"\\list.xspf", u"\\Storage Card\\Music\\list.xspf", u"\\a\\b\\c\\list.XSPF", u"list.xspf"};
    return LoadAndRoundTrip(Paths, data, size, true);
}
