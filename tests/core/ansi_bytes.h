#pragma once
// Text as the writers lay it out in Windows-1252, for the tests of the conversion.

#include <string>
#include <string_view>

#include "core/text.h"

inline std::string AnsiBytes(std::u16string_view text) {
    std::string bytes(AnsiSize(text), '\0');
    WriteAnsi(bytes.data(), text);
    return bytes;
}
