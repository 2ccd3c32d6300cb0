#include "core/text.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/parallel.h"

namespace {

// Windows-1252 bytes 80..9F; the five undefined bytes stand for the C1 control of their value.
constexpr std::array<char16_t, 32> AnsiHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char AnsiDefaultChar = '?';
constexpr char32_t ReplacementChar = 0xFFFD;

char AnsiByteOf(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<char>(c);
    }
    for (std::size_t i = 0; i < AnsiHighControls.size(); ++i) {
        if (AnsiHighControls[i] == c) {
            return static_cast<char>(0x80 + i);
        }
    }
    return AnsiDefaultChar;
}

// Decodes one UTF-8 sequence at bytes[pos] and advances pos past it. A malformed sequence gives
// U+FFFD and skips only its maximal well-formed prefix, so decoding resumes at the byte that broke
// it (the Unicode recommendation).
char32_t DecodeUtf8(std::string_view bytes, std::size_t& pos, bool& malformed) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    unsigned char lead = byte(pos++);
    if (lead < 0x80) {
        return lead;
    }
    int more = 0;
    char32_t c = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the first continuation byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        c = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        c = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        malformed = true;
        return ReplacementChar;
    }
    for (int i = 0; i < more; ++i) {
        if (pos >= bytes.size() || byte(pos) < low || byte(pos) > high) {
            malformed = true;
            return ReplacementChar;
        }
        c = (c << 6) | (byte(pos++) & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return c;
}

std::string_view UpToZero(std::string_view bytes) {
    return bytes.substr(0, bytes.find('\0'));
}

bool IsWhiteSpace(char16_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// Blocks in which upper and lower case alternate: an even (or, with oddUpper, odd) unit is the
// capital of the one after it.
struct PairedBlock {
    char16_t first, last;
    bool oddUpper;
};
constexpr PairedBlock PairedBlocks[] = {
    {0x0100, 0x012F, false}, {0x0132, 0x0137, false}, {0x0139, 0x0148, true},
    {0x014A, 0x0177, false}, {0x0179, 0x017E, true},  {0x0182, 0x0185, false},
    {0x01A0, 0x01A5, false}, {0x01B3, 0x01B6, true},  {0x01CD, 0x01DC, true},
    {0x01DE, 0x01EF, false}, {0x01F8, 0x021F, false}, {0x0222, 0x0233, false},
    {0x0246, 0x024F, false}, {0x0370, 0x0373, false}, {0x03D8, 0x03EF, false},
    {0x0460, 0x0481, false}, {0x048A, 0x04BF, false}, {0x04C1, 0x04CE, true},
    {0x04D0, 0x052F, false}, {0x1E00, 0x1E95, false}, {0x1EA0, 0x1EFF, false},
    {0x2C80, 0x2CE3, false}, {0xA640, 0xA66D, false}, {0xA680, 0xA69B, false},
    {0xA722, 0xA72F, false}, {0xA732, 0xA76F, false}, {0xA77E, 0xA787, false},
    {0xA790, 0xA793, false}, {0xA796, 0xA7A9, false},
};

// Capital ranges that map to lower case by a constant offset.
struct OffsetRange {
    char16_t first, last;
    int offset;
};
constexpr OffsetRange OffsetRanges[] = {
    {0x0041, 0x005A, 32}, {0x00C0, 0x00D6, 32}, {0x00D8, 0x00DE, 32}, {0x0388, 0x038A, 37},
    {0x038E, 0x038F, 63}, {0x0391, 0x03A1, 32}, {0x03A3, 0x03AB, 32}, {0x03FD, 0x03FF, -130},
    {0x0400, 0x040F, 80}, {0x0410, 0x042F, 32}, {0x0531, 0x0556, 48}, {0x10A0, 0x10C5, 7264},
    {0x1F08, 0x1F0F, -8}, {0x1F18, 0x1F1D, -8}, {0x1F28, 0x1F2F, -8}, {0x1F38, 0x1F3F, -8},
    {0x1F48, 0x1F4D, -8}, {0x1F68, 0x1F6F, -8}, {0x2160, 0x216F, 16}, {0x24B6, 0x24CF, 26},
    {0x2C00, 0x2C2E, 48}, {0xFF21, 0xFF3A, 32},
};

// The remaining capitals whose lower case stands elsewhere.
struct SingleMapping {
    char16_t upper, lower;
};
constexpr SingleMapping SingleMappings[] = {
    {0x0130, 0x0069}, {0x0178, 0x00FF}, {0x0181, 0x0253}, {0x0186, 0x0254}, {0x0187, 0x0188},
    {0x0189, 0x0256}, {0x018A, 0x0257}, {0x018B, 0x018C}, {0x018E, 0x01DD}, {0x018F, 0x0259},
    {0x0190, 0x025B}, {0x0191, 0x0192}, {0x0193, 0x0260}, {0x0194, 0x0263}, {0x0196, 0x0269},
    {0x0197, 0x0268}, {0x0198, 0x0199}, {0x019C, 0x026F}, {0x019D, 0x0272}, {0x019F, 0x0275},
    {0x01A6, 0x0280}, {0x01A7, 0x01A8}, {0x01A9, 0x0283}, {0x01AC, 0x01AD}, {0x01AE, 0x0288},
    {0x01AF, 0x01B0}, {0x01B1, 0x028A}, {0x01B2, 0x028B}, {0x01B7, 0x0292}, {0x01B8, 0x01B9},
    {0x01BC, 0x01BD}, {0x01C4, 0x01C6}, {0x01C5, 0x01C6}, {0x01C7, 0x01C9}, {0x01C8, 0x01C9},
    {0x01CA, 0x01CC}, {0x01CB, 0x01CC}, {0x01F1, 0x01F3}, {0x01F2, 0x01F3}, {0x01F4, 0x01F5},
    {0x01F6, 0x0195}, {0x01F7, 0x01BF}, {0x0220, 0x019E}, {0x023A, 0x2C65}, {0x023B, 0x023C},
    {0x023D, 0x019A}, {0x023E, 0x2C66}, {0x0241, 0x0242}, {0x0243, 0x0180}, {0x0244, 0x0289},
    {0x0245, 0x028C}, {0x0376, 0x0377}, {0x037F, 0x03F3}, {0x0386, 0x03AC}, {0x038C, 0x03CC},
    {0x03CF, 0x03D7}, {0x03F4, 0x03B8}, {0x03F7, 0x03F8}, {0x03F9, 0x03F2}, {0x03FA, 0x03FB},
    {0x04C0, 0x04CF}, {0x1E9E, 0x00DF}, {0x2126, 0x03C9}, {0x212A, 0x006B}, {0x212B, 0x00E5},
    {0x2132, 0x214E}, {0x2183, 0x2184},
};

// The lower case of every unit, made at compile time from the tables above, so that folding
// costs one load per unit. Where tables overlap, the offset ranges win over the paired blocks and
// those over the single mappings: each is written after the ones it overrides.
constexpr std::array<char16_t, 0x10000> MakeFoldTable() {
    std::array<char16_t, 0x10000> table{};
    for (std::size_t c = 0; c < table.size(); ++c) {
        table[c] = static_cast<char16_t>(c);
    }
    for (const auto& mapping : SingleMappings) {
        table[mapping.upper] = mapping.lower;
    }
    for (const auto& block : PairedBlocks) {
        for (char32_t c = block.first; c <= block.last; ++c) {
            bool upper = ((c & 1) != 0) == block.oddUpper;
            table[c] = static_cast<char16_t>(upper ? c + 1 : c);
        }
    }
    for (const auto& range : OffsetRanges) {
        for (char32_t c = range.first; c <= range.last; ++c) {
            table[c] = static_cast<char16_t>(static_cast<int>(c) + range.offset);
        }
    }
    return table;
}
constexpr std::array<char16_t, 0x10000> FoldTable = MakeFoldTable();

}  // namespace

std::size_t AnsiSize(std::u16string_view text) {
    // One byte per unit, but one for a surrogate pair: it is one character, one default char.
    std::size_t size = text.size();
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (IsHighSurrogate(text[i]) && IsLowSurrogate(text[i + 1])) {
            --size;
            ++i;
        }
    }
    return size;
}

char* WriteAnsi(char* out, std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            ++i;
            *out++ = AnsiDefaultChar;
        } else {
            *out++ = AnsiByteOf(text[i]);
        }
    }
    return out;
}

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    AppendUtf8(out, text);
    return out;
}

void AppendUtf8(std::string& out, std::u16string_view text) {
    // The exact size first, so the string grows once and only by what is written.
    const std::size_t length = out.size();
    out.resize(length + Utf8Size(text));
    WriteUtf8(out.data() + length, text);
}

std::size_t Utf8Size(std::u16string_view text) {
    std::size_t size = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c < 0x80) {
            size += 1;
        } else if (c < 0x800) {
            size += 2;
        } else if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            size += 4;
            ++i;
        } else {
            size += 3;  // a lone surrogate becomes U+FFFD
        }
    }
    return size;
}

char* WriteUtf8(char* out, std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c < 0x80) {
            *out++ = static_cast<char>(c);
            continue;
        }
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            c = ReplacementChar;
        }
        if (c < 0x800) {
            *out++ = static_cast<char>(0xC0 | (c >> 6));
        } else if (c < 0x10000) {
            *out++ = static_cast<char>(0xE0 | (c >> 12));
            *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        } else {
            *out++ = static_cast<char>(0xF0 | (c >> 18));
            *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        }
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::u16string FromUtf8(std::string_view bytes) {
    bytes = UpToZero(bytes);
    // Never more code units than bytes. The spare capacity, untouched until used, lets the
    // ASX normalisation grow the text in place.
    std::u16string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    out.resize(bytes.size());
    std::size_t length = 0;
    bool malformed = false;
    for (std::size_t pos = 0; pos < bytes.size();) {
        // Runs of ASCII eight bytes at a time.
        std::uint64_t word;
        while (pos + 8 <= bytes.size() &&
               (std::memcpy(&word, bytes.data() + pos, 8), (word & 0x8080808080808080ULL) == 0)) {
            for (int i = 0; i < 8; ++i) {
                out[length++] = static_cast<char16_t>(bytes[pos++]);
            }
        }
        if (pos == bytes.size()) {
            break;
        }
        if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
            out[length++] = static_cast<char16_t>(bytes[pos++]);
            continue;
        }
        char32_t c = DecodeUtf8(bytes, pos, malformed);
        if (c < 0x10000) {
            out[length++] = static_cast<char16_t>(c);
        } else {
            out[length++] = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out[length++] = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    out.resize(length);
    return out;
}

std::u16string FromAnsi(std::string_view bytes) {
    bytes = UpToZero(bytes);
    std::u16string out(bytes.size(), u'\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        auto b = static_cast<unsigned char>(bytes[i]);
        out[i] = (b >= 0x80 && b <= 0x9F) ? AnsiHighControls[b - 0x80] : char16_t(b);
    }
    return out;
}

bool IsWellFormedUtf8(std::string_view bytes) {
    // Each part starts at a byte that begins a character, so no sequence is split between parts
    // and each is judged on its own, on several threads for a long text.
    const auto partStart = [bytes](std::size_t at) {
        while (at > 0 && at < bytes.size() &&
               (static_cast<unsigned char>(bytes[at]) & 0xC0) == 0x80) {
            ++at;
        }
        return at;
    };
    std::atomic<bool> malformed = false;
    ForEachPart(
        bytes.size(),
        [&](std::size_t begin, std::size_t end) {
            const std::string_view part =
                bytes.substr(partStart(begin), partStart(end) - partStart(begin));
            bool partMalformed = false;
            for (std::size_t pos = 0; pos < part.size() && !partMalformed;) {
                // Runs of ASCII eight bytes at a time.
                std::uint64_t word;
                while (pos + 8 <= part.size() && (std::memcpy(&word, part.data() + pos, 8),
                                                  (word & 0x8080808080808080ULL) == 0)) {
                    pos += 8;
                }
                if (pos < part.size()) {
                    DecodeUtf8(part, pos, partMalformed);
                }
            }
            if (partMalformed) {
                malformed = true;
            }
        },
        1 << 20);
    return !malformed;
}

bool AnsiCanHold(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(), [](char16_t c) {
        return c == AnsiDefaultChar || AnsiByteOf(c) != AnsiDefaultChar;
    });
}

namespace {

// The script of a letter as LooksLikeAnsi tells them apart: 0 for none it accepts as text, 1 for
// Latin and punctuation, which go with every script.
int ScriptOf(char32_t c) {
    struct Range {
        char32_t first, last;
        int script;
    };
    // Latin-1's punctuation, numbers and letters go with Latin ("¿Qué", "½", "«»"); only its
    // symbols (currency, signs, "©", "°") do not.
    static constexpr Range Ranges[] = {
        {0x00A0, 0x00A1, 1}, {0x00A7, 0x00A7, 1}, {0x00AA, 0x00AB, 1},    {0x00AD, 0x00AD, 1},
        {0x00B2, 0x00B3, 1}, {0x00B5, 0x00B7, 1}, {0x00B9, 0x00BF, 1},    {0x00C0, 0x00D6, 1},
        {0x00D8, 0x00F6, 1}, {0x00F8, 0x024F, 1}, {0x0370, 0x03FF, 2},    {0x0400, 0x052F, 3},
        {0x0590, 0x05FF, 4}, {0x0600, 0x06FF, 5}, {0x0E00, 0x0E7F, 6},    {0x1E00, 0x1EFF, 1},
        {0x2010, 0x2027, 1}, {0x2030, 0x203A, 1}, {0x20AC, 0x20AC, 1},    {0x3000, 0xD7FF, 7},
        {0xF900, 0xFAFF, 7}, {0xFF00, 0xFFEF, 7}, {0x10000, 0x10FFFF, 1},
    };
    for (const Range& range : Ranges) {
        if (c >= range.first && c <= range.last) {
            return range.script;
        }
    }
    return 0;
}

}  // namespace

bool LooksLikeAnsi(std::string_view utf8Bytes) {
    bool unlikely = false;
    int lineScript = 1;
    for (std::size_t at = 0; at < utf8Bytes.size();) {
        const auto lead = static_cast<unsigned char>(utf8Bytes[at]);
        if (lead < 0x80) {
            lineScript = lead == '\n' || lead == '\r' ? 1 : lineScript;
            ++at;
            continue;
        }
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        char32_t c = lead & (0x7F >> length);
        for (std::size_t i = 0; i < length && at + i < utf8Bytes.size(); ++i) {
            const auto byte = static_cast<unsigned char>(utf8Bytes[at + i]);
            if (byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D) {
                return false;  // no Windows-1252 text holds it
            }
            c = i == 0 ? c : (c << 6) | (byte & 0x3F);
        }
        const int script = ScriptOf(c);
        if (script == 0 || (script > 1 && lineScript > 1 && script != lineScript)) {
            unlikely = true;
        }
        lineScript = script > 1 ? script : lineScript;
        at += length;
    }
    return unlikely;
}

PlaylistText DetectPlaylistText(std::string bytes, bool ansiFirst) {
    const std::string_view view(bytes);
    if (view.starts_with("\xFF\xFE") || view.starts_with("\xFE\xFF")) {
        const int low = view[0] == '\xFF' ? 0 : 1;  // which byte of a unit is its low byte
        std::u16string units;
        units.reserve(view.size() / 2);
        for (std::size_t i = 2; i + 1 < view.size(); i += 2) {
            auto unit = static_cast<char16_t>(static_cast<unsigned char>(view[i + low]) |
                                              static_cast<unsigned char>(view[i + 1 - low]) << 8);
            if (unit == 0) {
                break;
            }
            units.push_back(unit);
        }
        return {ToUtf8(units), Charset::Utf8};
    }
    const bool marked = view.starts_with("\xEF\xBB\xBF");
    bytes.resize(UpToZero(view).size());
    if (marked) {
        bytes.erase(0, 3);
        return {std::move(bytes), Charset::Utf8};
    }
    const bool utf8 = IsWellFormedUtf8(bytes) && !(ansiFirst && LooksLikeAnsi(bytes));
    return {std::move(bytes), utf8 ? Charset::Utf8 : Charset::Ansi};
}

std::u16string DecodeText(std::string_view bytes, Charset charset) {
    return charset == Charset::Utf8 ? FromUtf8(bytes) : FromAnsi(bytes);
}

char16_t FoldCase(char16_t c) {
    return FoldTable[c];
}

std::u16string AsciiUpperCase(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out) {
        if (c >= u'a' && c <= u'z') {
            c = static_cast<char16_t>(c - u'a' + u'A');
        }
    }
    return out;
}

std::u16string LowerCase(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out) {
        c = FoldCase(c);
    }
    return out;
}

bool EqualsIgnoreCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && FoldCase(a[i]) != FoldCase(b[i])) {
            return false;
        }
    }
    return true;
}

bool StartsWithIgnoreCase(std::u16string_view text, std::u16string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

namespace {

constexpr bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// The digit run at `at` without its leading zeros; `at` moves past the run.
std::u16string_view NumberAt(std::u16string_view text, std::size_t& at) {
    while (at < text.size() && text[at] == u'0') {
        ++at;
    }
    const std::size_t start = at;
    while (at < text.size() && IsDigit(text[at])) {
        ++at;
    }
    return text.substr(start, at - start);
}

}  // namespace

bool NaturalLess(std::u16string_view a, std::u16string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            const std::u16string_view x = NumberAt(a, i), y = NumberAt(b, j);
            if (x.size() != y.size()) {
                return x.size() < y.size();
            }
            if (x != y) {
                return x < y;
            }
            continue;
        }
        // A number meets another character as its digits would, and no other character lies
        // between "0" and "9".
        const char16_t x = FoldCase(a[i++]), y = FoldCase(b[j++]);
        if (x != y) {
            return x < y;
        }
    }
    if (i < a.size() || j < b.size()) {
        return j < b.size();
    }
    return a < b;
}

std::u16string Trim(std::u16string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsWhiteSpace(text[begin])) {
        ++begin;
    }
    while (end > begin && IsWhiteSpace(text[end - 1])) {
        --end;
    }
    return std::u16string(text.substr(begin, end - begin));
}

std::size_t FindText(std::u16string_view text, std::u16string_view pattern, std::size_t from) {
    if (pattern.size() < 2) {
        return text.find(pattern, from);
    }
    if (pattern.size() > text.size() || from > text.size() - pattern.size()) {
        return std::u16string_view::npos;
    }
    const char16_t* data = text.data();
    const std::size_t last = text.size() - pattern.size() + 1;  // candidates are below
    // Skips 16 candidates at a time while none begins with the pattern's first two units: each
    // 64-bit word holds four units, and a candidate turns into a zero lane of the OR of both
    // units XOR the wanted ones.
    constexpr std::uint64_t Ones = 0x0001000100010001ULL, Highs = 0x8000800080008000ULL;
    const std::uint64_t first = Ones * pattern[0], second = Ones * pattern[1];
    constexpr std::size_t Block = 16;
    auto mayHoldCandidate = [&](std::size_t at) {
        std::uint64_t here[4], next[4];
        std::memcpy(here, data + at, sizeof here);
        std::memcpy(next, data + at + 1, sizeof next);
        std::uint64_t zeroLanes = 0;
        for (int i = 0; i < 4; ++i) {
            std::uint64_t word = (here[i] ^ first) | (next[i] ^ second);
            zeroLanes |= (word - Ones) & ~word & Highs;
        }
        return zeroLanes != 0;
    };
    for (std::size_t at = from; at < last;) {
        // The block reads one unit past its candidates, which the pattern's length allows.
        while (at + Block <= last && !mayHoldCandidate(at)) {
            at += Block;
        }
        for (std::size_t end = std::min(at + Block, last); at < end; ++at) {
            if (data[at] == pattern[0] && text.substr(at, pattern.size()) == pattern) {
                return at;
            }
        }
    }
    return std::u16string_view::npos;
}

std::u16string ReplaceAll(std::u16string_view text, std::u16string_view from,
                          std::u16string_view to) {
    std::u16string result(text);
    ReplaceAllInPlace(result, from, to);
    return result;
}

void ReplaceAllInPlace(std::u16string& text, std::u16string_view from, std::u16string_view to) {
    std::size_t found = FindText(text, from);
    if (found == std::u16string::npos) {
        return;
    }
    if (to.size() == from.size()) {
        // The search goes on behind each replacement, in text that is still the original.
        for (; found != std::u16string::npos; found = FindText(text, from, found + from.size())) {
            std::copy(to.begin(), to.end(), text.begin() + found);
        }
        return;
    }
    if (to.size() < from.size()) {
        // The write position never passes the read position, and the text from the read
        // position on is still the original.
        std::size_t write = found, read = found;
        for (; found != std::u16string::npos; found = FindText(text, from, read)) {
            std::copy(text.begin() + read, text.begin() + found, text.begin() + write);
            write += found - read;
            std::copy(to.begin(), to.end(), text.begin() + write);
            write += to.size();
            read = found + from.size();
        }
        std::copy(text.begin() + read, text.end(), text.begin() + write);
        text.resize(write + (text.size() - read));
        return;
    }
    // Growing: find every match first, then move the text apart from the end backwards, so the
    // text's own capacity is used and nothing is copied twice.
    std::vector<std::size_t> hits;
    for (; found != std::u16string::npos; found = FindText(text, from, found + from.size())) {
        hits.push_back(found);
    }
    const std::size_t grow = to.size() - from.size(), oldSize = text.size();
    text.resize(oldSize + hits.size() * grow);
    for (std::size_t i = hits.size(); i-- > 0;) {
        std::size_t start = hits[i] + from.size();
        std::size_t end = i + 1 < hits.size() ? hits[i + 1] : oldSize;
        std::copy_backward(text.begin() + start, text.begin() + end,
                           text.begin() + end + (i + 1) * grow);
        std::copy(to.begin(), to.end(), text.begin() + hits[i] + i * grow);
    }
}

std::vector<std::string_view> LineParts(std::string_view bytes, std::size_t grain) {
    // After an LF a line always begins, whether the LF ended a CR LF or stood alone.
    return PartsCutAt(bytes, grain, [bytes](std::size_t from) {
        const std::size_t lf = bytes.find('\n', from);
        return lf == std::string_view::npos ? lf : lf + 1;
    });
}

bool IsBlank(std::string_view bytes) {
    return bytes.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

namespace {

template <typename Char>
std::basic_string_view<Char> TrimmedOfBlanksAndTabs(std::basic_string_view<Char> text) {
    auto blank = [](Char c) { return c == ' ' || c == '\t'; };
    std::size_t begin = 0, end = text.size();
    while (begin < end && blank(text[begin])) {
        ++begin;
    }
    while (end > begin && blank(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

}  // namespace

std::string_view TrimBlanksAndTabs(std::string_view bytes) {
    return TrimmedOfBlanksAndTabs(bytes);
}

std::u16string_view TrimBlanksAndTabs(std::u16string_view text) {
    return TrimmedOfBlanksAndTabs(text);
}

bool EqualsAsciiIgnoreCase(std::string_view bytes, std::string_view lower) {
    return bytes.size() == lower.size() &&
           std::equal(bytes.begin(), bytes.end(), lower.begin(), [](char a, char b) {
               return (a >= 'A' && a <= 'Z' ? static_cast<char>(a + 32) : a) == b;
           });
}

std::u16string DecimalText(long long value) {
    return Widen(std::to_string(value));
}

std::u16string Widen(std::string_view ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}
