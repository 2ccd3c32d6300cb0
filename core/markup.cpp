#include "core/markup.h"

#include <optional>

#include "core/text.h"

namespace markup {

namespace {

void AppendCodePoint(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
}

// The character a numeric reference ("#233", "#xE9") names; nothing for one that is malformed or
// names no character. A reference to a control character is kept as written, not left out: no
// entry may hold a line break or another control, and the text as written reads back the same
// through the writer, which does not escape it.
std::optional<char32_t> NumericReference(std::u16string_view name) {
    const bool hex = name.size() > 2 && (name[1] == u'x' || name[1] == u'X');
    std::u16string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty() || digits.size() > 8) {
        return std::nullopt;
    }
    char32_t c = 0;
    for (char16_t d : digits) {
        int value = d >= u'0' && d <= u'9'          ? d - u'0'
                    : hex && d >= u'a' && d <= u'f' ? d - u'a' + 10
                    : hex && d >= u'A' && d <= u'F' ? d - u'A' + 10
                                                    : -1;
        if (value < 0) {
            return std::nullopt;
        }
        c = c * (hex ? 16 : 10) + static_cast<char32_t>(value);
    }
    if (IsControlCharacter(c) || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return std::nullopt;
    }
    return c;
}

}  // namespace

// The five XML entities and numeric references decoded; any other "&" stays as it is.
std::u16string DecodeEntities(std::u16string text) {
    if (text.find(u'&') == std::u16string::npos) {
        return text;
    }
    static constexpr std::pair<std::u16string_view, char16_t> Named[] = {
        {u"amp", u'&'}, {u"lt", u'<'}, {u"gt", u'>'}, {u"quot", u'"'}, {u"apos", u'\''}};
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Names and references are short: a ";" further on belongs to other text.
        const std::size_t length =
            text[at] == u'&' ? std::u16string_view(text).substr(at + 1, 10).find(u';') : npos;
        if (length != npos) {
            const std::u16string_view name(text.data() + at + 1, length);
            const std::size_t semicolon = at + 1 + length;
            std::optional<char32_t> c;
            if (name.starts_with(u'#')) {
                c = NumericReference(name);
            }
            for (const auto& [entity, character] : Named) {
                if (name == entity) {
                    c = character;
                }
            }
            if (c) {
                AppendCodePoint(out, *c);
                at = semicolon;
                continue;
            }
        }
        out += text[at];
    }
    return out;
}

namespace {

// Writes each of the special characters as its entity, and each in blanks as a blank.
void AppendEscapedOf(ByteSink& out, std::u16string_view text, std::u16string_view special,
                     std::u16string_view blanks = {}) {
    const std::u16string stops = std::u16string(special) + std::u16string(blanks);
    for (std::size_t at; (at = text.find_first_of(stops)) != std::u16string_view::npos;) {
        out.Append(text.substr(0, at), Charset::Utf8);
        out.Append(text[at] == u'&'   ? "&amp;"
                   : text[at] == u'<' ? "&lt;"
                   : text[at] == u'>' ? "&gt;"
                   : text[at] == u'"' ? "&quot;"
                                      : " ");
        text.remove_prefix(at + 1);
    }
    out.Append(text, Charset::Utf8);
}

// The C0 controls, which no XML document holds (tab and the line ends would not read back).
constexpr char16_t ControlUnits[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,     11,
                                     12, 13, 14, 15, 16, 17, 18, 19, 20, 21,     22,
                                     23, 24, 25, 26, 27, 28, 29, 30, 31, 0xFFFE, 0xFFFF};

}  // namespace

void AppendEscaped(ByteSink& out, std::u16string_view text) {
    AppendEscapedOf(out, text, u"&<>");
}

void AppendXmlText(ByteSink& out, std::u16string_view text) {
    AppendEscapedOf(out, text, u"&<>\"",
                    std::u16string_view(ControlUnits, std::size(ControlUnits)));
}

std::string XmlTextBytes(std::u16string_view text) {
    ByteSink counter;
    AppendXmlText(counter, text);
    std::string bytes(counter.Size(), '\0');
    ByteSink writer(bytes.data());
    AppendXmlText(writer, text);
    return bytes;
}

std::u16string ElementText(std::string_view content, Charset charset, bool location) {
    std::u16string text = DecodeEntities(DecodeText(content, charset));
    // As AppendXmlText writes them, so that what was read is written back the same; a location
    // keeps its controls, for which the loader leaves the entry out.
    for (char16_t& c : text) {
        if ((c < 0x20 && !location) || c == 0xFFFE || c == 0xFFFF) {
            c = u' ';
        }
    }
    // XML's white space only: a name may end in another space.
    const std::size_t first = text.find_first_not_of(u" \t\r\n");
    if (first == std::u16string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(u" \t\r\n") - first + 1);
}

}  // namespace markup
