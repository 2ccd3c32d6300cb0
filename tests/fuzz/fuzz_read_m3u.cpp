// M3U and M3U8 playlists from arbitrary bytes, in folders of several depths.
#include "tests/fuzz/load_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static constexpr std::u16string_view Paths[] = {
        u"\\list.m3u", u"\\Storage Card\\Music\\list.m3u8", u"\\a\\b\\c\\list.m3u", u"list.m3u8"};
    return LoadAndRoundTrip(Paths, data, size);
}
