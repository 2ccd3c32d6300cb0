// The four conversions: nothing crashes, and well-formed UTF-8 survives a round trip byte for
// byte, as do ANSI bytes (Windows-1252 maps every byte, the undefined ones to C1 controls).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string_view untilZero = bytes.substr(0, bytes.find('\0'));

    std::u16string wide = FromUtf8(bytes);
    std::string utf8 = ToUtf8(wide);
    if (IsWellFormedUtf8(untilZero) && utf8 != untilZero) {
        std::abort();
    }
    if (ToAnsi(FromAnsi(bytes)) != untilZero) {
        std::abort();
    }
    // Arbitrary UTF-16 (lone surrogates included) must convert without failing.
    std::u16string units(size / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    }
    FromUtf8(ToUtf8(units));
    ToAnsi(units);
    LowerCase(units);
    Trim(units);
    return 0;
}
