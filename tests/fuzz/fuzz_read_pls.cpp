// PLS playlists from arbitrary bytes, in folders of several depths.
#include "tests/fuzz/load_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static constexpr std::u16string_view Paths[] = {
        u"\\list.pls", u"\\Storage Card\\Music\\list.pls", u"\\a\\b\\c\\list.PLS", u"list.pls"};
    return LoadAndRoundTrip(Paths, data, size);
}
