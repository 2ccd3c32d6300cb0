// The four conversions: nothing crashes, well-formed UTF-8 survives a round trip byte for byte,
// as do ANSI bytes (Windows-1252 maps every byte, the undefined ones to C1 controls), and any
// UTF-16 becomes well-formed UTF-8 that reads back as the same units once unpaired surrogates
// are set aside. FindText and ReplaceAll give what the plain search gives.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/text.h"
#include "tests/core/ansi_bytes.h"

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

std::u16string PlainReplaceAll(std::u16string_view text, std::u16string_view from,
                               std::u16string_view to) {
    std::u16string out;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(from, start)) != text.npos; start = at + from.size()) {
        out.append(text.substr(start, at - start));
        out.append(to);
    }
    out.append(text.substr(start));
    return out;
}

// The first unit sets the lengths of a pattern (1 to 4 units) and its replacement (0 to 6)
// cut from the units after it; the rest is the text searched.
void CheckSearch(std::u16string_view units) {
    if (units.empty()) {
        return;
    }
    std::size_t patternLength = 1 + units[0] % 4, toLength = (units[0] >> 8) % 7;
    std::u16string_view pattern = units.substr(1, patternLength);
    std::u16string_view to = units.substr(1 + pattern.size(), toLength);
    std::u16string_view text = units.substr(1 + pattern.size() + to.size());
    if (pattern.size() != patternLength) {
        return;
    }
    for (std::size_t from : {std::size_t(0), text.size() / 3, text.size()}) {
        if (FindText(text, pattern, from) != text.find(pattern, from)) {
            std::abort();
        }
    }
    if (ReplaceAll(text, pattern, to) != PlainReplaceAll(text, pattern, to)) {
        std::abort();
    }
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
    if (AnsiBytes(FromAnsi(bytes)) != untilZero) {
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
    CheckSearch(units);
    AnsiBytes(units);
    LowerCase(units);
    Trim(units);
    return 0;
}
