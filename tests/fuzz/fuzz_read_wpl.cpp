// WPL playlists from arbitrary bytes, in folders of several depths: what the writer writes of
// what was read reads back the same.
#include "tests/fuzz/load_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static constexpr std::u16string_view Paths[] = {
        u"\\list.wpl", u"\\Storage Card\\Music\\list.wpl", u"\\a\\b\\c\\list.WPL", u"list.wpl"};
    return LoadAndRoundTrip(Paths, data, size, true);
}
