#pragma once
// A tolerant scan of XML-like markup, shared by the readers of the markup formats, and the
// escaping their writers use.

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/byte_sink.h"

namespace markup {

inline constexpr auto npos = std::string_view::npos;

// What each byte is to the scanner, looked up rather than compared: the scan runs over every
// byte of the text.
enum ByteClass : unsigned char { XmlSpace = 1, NameByte = 2, EndsAttributeName = 4 };
constexpr auto ByteClasses = [] {
    std::array<unsigned char, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            classes[c] |= XmlSpace | EndsAttributeName;
        }
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '_' || c == '-' || c == ':' || c == '.' || c >= 0x80) {
            classes[c] |= NameByte;
        }
        if (std::string_view("=/><\"'").find(static_cast<char>(c)) != npos) {
            classes[c] |= EndsAttributeName;
        }
    }
    return classes;
}();

inline bool Is(char c, ByteClass byteClass) {
    return ByteClasses[static_cast<unsigned char>(c)] & byteClass;
}

// The first of the three bytes at or after from, or text.size(); eight bytes at a time.
inline std::size_t FindFirstOf(std::string_view text, std::size_t from, char a, char b, char c) {
    constexpr std::uint64_t Ones = 0x0101010101010101ULL, Highs = 0x8080808080808080ULL;
    const auto hasByte = [](std::uint64_t word, char byte) {
        const std::uint64_t x = word ^ (Ones * static_cast<unsigned char>(byte));
        return (x - Ones) & ~x & Highs;
    };
    for (std::uint64_t word; from + 8 <= text.size(); from += 8) {
        std::memcpy(&word, text.data() + from, 8);
        if (hasByte(word, a) | hasByte(word, b) | hasByte(word, c)) {
            break;
        }
    }
    while (from < text.size() && text[from] != a && text[from] != b && text[from] != c) {
        ++from;
    }
    return from;
}

struct Attribute {
    std::string_view name;
    std::string_view value;
    bool afterEqualsQuote = false;  // written as ="value", with nothing between "=" and the quote
};

struct Tag {
    std::string_view name;  // empty for comments, declarations and a "<" that opens no tag
    bool closing = false;
    bool selfClosing = false;
};

// Scans tags one after the other; every byte of the text is looked at a bounded number of times.
class TagScanner {
  public:
    explicit TagScanner(std::string_view text) : text(text) {}

    // The tag whose "<" stands at `at`; calls attribute(Attribute) for each of its attributes and
    // returns the position after the tag. A "<" inside a tag ends it, so one broken tag does not
    // hide the next.
    template <typename AttributeFunction>
    std::size_t Scan(std::size_t at, Tag& tag, AttributeFunction&& attribute) {
        const std::string_view rest = text.substr(at);
        if (rest.starts_with("<!--")) {
            return After("-->", at + 4);
        }
        if (rest.starts_with("<![CDATA[")) {
            return After("]]>", at + 9);
        }
        if (rest.starts_with("<!") || rest.starts_with("<?")) {
            return After(">", at + 2);
        }
        std::size_t p = at + 1;
        tag.closing = p < text.size() && text[p] == '/';
        p += tag.closing ? 1 : 0;
        const std::size_t nameStart = p;
        while (p < text.size() && Is(text[p], NameByte)) {
            ++p;
        }
        tag.name = text.substr(nameStart, p - nameStart);
        if (tag.name.empty()) {
            return at + 1;
        }
        while (true) {
            while (p < text.size() && Is(text[p], XmlSpace)) {
                ++p;
            }
            if (p >= text.size()) {
                return p;
            }
            const char c = text[p];
            if (c == '>') {
                return p + 1;
            }
            if (c == '<') {
                return p;
            }
            if (c == '/') {
                tag.selfClosing = p + 1 < text.size() && text[p + 1] == '>';
                ++p;
                continue;
            }
            const std::size_t attributeStart = p;
            while (p < text.size() && !Is(text[p], EndsAttributeName)) {
                ++p;
            }
            Attribute found{text.substr(attributeStart, p - attributeStart), {}, false};
            if (found.name.empty()) {
                ++p;  // a stray quote or "="
                continue;
            }
            while (p < text.size() && Is(text[p], XmlSpace)) {
                ++p;
            }
            if (p >= text.size() || text[p] != '=') {
                continue;  // an attribute without a value
            }
            ++p;
            while (p < text.size() && Is(text[p], XmlSpace)) {
                ++p;
            }
            if (p < text.size() && (text[p] == '"' || text[p] == '\'')) {
                const char quote = text[p];
                found.afterEqualsQuote = quote == '"' && text[p - 1] == '=';
                const std::size_t close = FindCloser(quote, p + 1);
                if (close == npos) {
                    return After(">", p + 1);  // an unclosed value is no value
                }
                found.value = text.substr(p + 1, close - p - 1);
                p = close + 1;
            } else {
                const std::size_t valueStart = p;
                while (p < text.size() && !Is(text[p], XmlSpace) && text[p] != '>' &&
                       text[p] != '<') {
                    ++p;
                }
                found.value = text.substr(valueStart, p - valueStart);
            }
            attribute(found);
        }
    }

  private:
    std::size_t After(std::string_view end, std::size_t from) const {
        const std::size_t at = text.find(end, from);
        return at == npos ? text.size() : at + end.size();
    }

    // A quote closes a value only where markup follows it (a blank, "/" or ">") or the text ends:
    // the writer does not escape a quote inside an address. A value never spans a line end, so
    // one unclosed quote costs at most its line. Each quote character's last answer is kept: it
    // holds for every later search that starts at or before where that search stopped.
    std::size_t FindCloser(char quote, std::size_t from) {
        Closer& closer = quote == '"' ? doubleQuote : singleQuote;
        if (!closer.searched || from < closer.from || from > closer.stop) {
            std::size_t at = from;
            bool found = false;
            while ((at = FindFirstOf(text, at, quote, '\n', '\r')) < text.size() &&
                   text[at] == quote) {
                if (at + 1 == text.size() || Is(text[at + 1], XmlSpace) || text[at + 1] == '/' ||
                    text[at + 1] == '>') {
                    found = true;
                    break;
                }
                ++at;
            }
            closer = {true, from, at, found};
        }
        return closer.found ? closer.stop : npos;
    }

    struct Closer {
        bool searched = false;
        std::size_t from = 0;
        std::size_t stop =
            0;  // the closing quote, or the line end or text end that ended the search
        bool found = false;
    };
    std::string_view text;
    Closer doubleQuote, singleQuote;
};

/// The five XML entities and numeric references decoded; any other "&" stays as it is. A
/// reference to a control character stays as written.
std::u16string DecodeEntities(std::u16string text);
/// Text between tags, with "&", "<" and ">" written as entities (UTF-8).
void AppendEscaped(ByteSink& out, std::u16string_view text);
/// Text or a double-quoted attribute value of a well-formed XML document: "&", "<", ">" and
/// "\"" as entities, the controls (which XML cannot hold) and U+FFFE, U+FFFF as blanks.
void AppendXmlText(ByteSink& out, std::u16string_view text);
/// AppendXmlText's bytes, for the parts of a layout written once.
std::string XmlTextBytes(std::u16string_view text);
/// The text of an element or an attribute as it stands in the markup: entities decoded, the
/// characters AppendXmlText writes as blanks made blanks (but the controls of a location), XML
/// white space around it dropped.
std::u16string ElementText(std::string_view content, Charset charset, bool location = false);

}  // namespace markup
