// The four conversions: nothing crashes, well-formed UTF-8 survives a round trip byte for byte,
// as do ANSI bytes (Windows-1252 maps every byte, the undefined ones to C1 controls), and any
// UTF-16 becomes well-formed UTF-8 that reads back as the same units once unpaired surrogates
// are set aside.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/text.h"

namespace {

bool HasUnpairedSurrogate(std::u16string_view units) {
    for (std::size_t i = 0; i < units.size(); ++i) {
        bool high = units[i] >= 0xD800 && units[i] <= 0xDBFF;
        bool low = units[i] >= 0xDC00 && units[i] <= 0xDFFF;
        if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            ++i;
        } else if (high || low) {
            return true;
        }
    }
    return false;
}

}  // namespace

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
    // The same bytes as UTF-16LE units, lone surrogates included.
    std::u16string units(size / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    }
    std::u16string_view unitsUntilZero = std::u16string_view(units).substr(0, units.find(u'\0'));
    std::string encoded = ToUtf8(units);
    if (!IsWellFormedUtf8(encoded)) {
        std::abort();
    }
    if (!HasUnpairedSurrogate(unitsUntilZero) && FromUtf8(encoded) != unitsUntilZero) {
        std::abort();
    }
    ToAnsi(units);
    LowerCase(units);
    Trim(units);
    return 0;
}
