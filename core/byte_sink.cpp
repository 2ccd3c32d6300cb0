/*
 * Each method either writes at the place and moves it on or, without a place, only adds to the
 * size; both passes of a layout must come to the same size, as the counted sizes fix where the
 * parts are written.
 */
#include "core/byte_sink.h"

#include <charconv>
#include <cstring>

void ByteSink::Append(std::string_view bytes) {
    if (at) {
        at = static_cast<char*>(std::memcpy(at, bytes.data(), bytes.size())) + bytes.size();
    }
    size += bytes.size();
}

void ByteSink::Append(std::u16string_view text, Charset charset) {
    const bool ansi = charset == Charset::Ansi;
    if (!at) {
        size += ansi ? AnsiSize(text) : Utf8Size(text);
        return;
    }
    char* end = ansi ? WriteAnsi(at, text) : WriteUtf8(at, text);
    size += static_cast<std::size_t>(end - at);
    at = end;
}

void ByteSink::AppendUtf16Le(std::u16string_view text) {
    if (at) {
        for (char16_t c : text) {
            *at++ = static_cast<char>(c & 0xFF);
            *at++ = static_cast<char>(c >> 8);
        }
    }
    size += 2 * text.size();
}

void ByteSink::AppendDecimal(std::size_t number) {
    // A 64-bit number has at most 20 digits, so to_chars cannot run out of room.
    char digits[24];
    Append(std::string_view(digits, std::to_chars(digits, digits + sizeof digits, number).ptr));
}
