#pragma once
// Wide text is UTF-16 (std::u16string); bytes appear only at file boundaries.

#include <algorithm>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/parallel.h"

/// UTF-8 without a byte-order mark. \note An unpaired surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);
/// ToUtf8 appended to out.
void AppendUtf8(std::string& out, std::u16string_view text);
/// The length of the text in Windows-1252 (the handheld's Western ANSI code page) and of
/// ToUtf8(text), and those bytes written at out (which has room for them); each writer returns
/// the end of what it wrote. In Windows-1252 a character it cannot hold becomes "?"; the five
/// undefined bytes 81, 8D, 8F, 90 and 9D carry the C1 controls of the same value.
std::size_t AnsiSize(std::u16string_view text);
char* WriteAnsi(char* out, std::u16string_view text);
std::size_t Utf8Size(std::u16string_view text);
char* WriteUtf8(char* out, std::u16string_view text);
/// Converts up to the first zero byte. \note A malformed sequence becomes U+FFFD. The result has
/// spare capacity of an eighth of its size.
std::u16string FromUtf8(std::string_view bytes);
/// Converts Windows-1252 up to the first zero byte.
std::u16string FromAnsi(std::string_view bytes);
/// True when the bytes are well-formed UTF-8 (whether a host name can be shown, whether a
/// playlist text is UTF-8).
bool IsWellFormedUtf8(std::string_view bytes);
/// True when Windows-1252 holds every character of the text.
bool AnsiCanHold(std::u16string_view text);

/// The halves of a UTF-16 surrogate pair: a high one (D800-DBFF) comes first, a low one
/// (DC00-DFFF) second.
constexpr bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}
/// The C0 controls, DEL and the C1 controls: line breaks among them.
constexpr bool IsControlCharacter(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

/// The two byte encodings a playlist's text can be read in. In both, a byte below 80 is the
/// ASCII character, and no byte of a longer character is, so markup is found in the bytes alone.
enum class Charset { Utf8, Ansi };

/// A playlist file's text as bytes in one charset, read up to its end (a zero byte or unit).
struct PlaylistText {
    std::string bytes;
    Charset charset = Charset::Utf8;
};
/// Decides how a playlist file's bytes are read: a UTF-16 byte-order mark (either order) means
/// UTF-16, carried over into UTF-8; a UTF-8 mark means UTF-8 and is dropped; otherwise
/// well-formed UTF-8 is UTF-8 and anything else Windows-1252. With ansiFirst (the types the
/// handheld writes in Windows-1252), well-formed UTF-8 without a mark that LooksLikeAnsi is
/// Windows-1252 too.
PlaylistText DetectPlaylistText(std::string bytes, bool ansiFirst = false);
/// True when well-formed UTF-8 bytes are more likely Windows-1252 text: every byte of every
/// non-ASCII sequence is a character that Windows-1252 text holds (any but the five undefined
/// bytes), and the UTF-8 reading gives a character no text of letters holds (a control, a symbol,
/// phonetic or combining marks, a script rarely written) or one line of letters of two
/// different scripts besides Latin. Latin, Greek, Cyrillic, Hebrew, Arabic, Thai, the East Asian
/// scripts, Latin-1's and typographic punctuation and the characters beyond the first plane
/// count as text.
/// \note "Ã©" stays UTF-8 "é": which of the two a text meant cannot be told from it alone.
bool LooksLikeAnsi(std::string_view utf8Bytes);
/// FromUtf8 or FromAnsi of one piece of such a text.
std::u16string DecodeText(std::string_view bytes, Charset charset);

/// Simple (one unit to one unit) lower-case mapping of the platform's wide lower-casing.
char16_t FoldCase(char16_t c);
/// Copy with the ASCII letters in upper case ("m3u8" gives "M3U8"); other units stay.
std::u16string AsciiUpperCase(std::u16string_view text);
/// Lower-case copy, unit by unit with FoldCase.
std::u16string LowerCase(std::u16string_view text);
/// The platform's case-insensitive comparison of wide strings: equal under FoldCase.
bool EqualsIgnoreCase(std::u16string_view a, std::u16string_view b);
/// True when text begins with prefix, ignoring case.
bool StartsWithIgnoreCase(std::u16string_view text, std::u16string_view prefix);
/// The order of names as file managers show them: ignoring case (FoldCase), a run of digits by
/// its value ("Track 2" before "Track 10"), numbers where the digits stand among the other
/// characters. Names equal in that order (only case or leading zeros differ) go by their code
/// units, so the order is total.
bool NaturalLess(std::u16string_view a, std::u16string_view b);
/// Removes white space (blank, tab, CR, LF, VT, FF and the other Unicode spaces) at both ends.
std::u16string Trim(std::u16string_view text);
/// Same as text.find(pattern, from), but scans long texts many units at a time.
std::size_t FindText(std::u16string_view text, std::u16string_view pattern, std::size_t from = 0);
/// Replaces every occurrence of from (non-empty) in one left-to-right pass; the inserted text is
/// not searched again.
std::u16string ReplaceAll(std::u16string_view text, std::u16string_view from,
                          std::u16string_view to);
/// ReplaceAll on text itself: without an occurrence nothing is copied, and a replacement that is
/// not longer than from works in place.
void ReplaceAllInPlace(std::u16string& text, std::u16string_view from, std::u16string_view to);
/// Calls line(std::string_view) for every line of the bytes, where LF, CR LF and a lone CR each
/// end a line; the text after the last line end counts as a line when it is not empty.
template <typename LineFunction>
void ForEachByteLine(std::string_view bytes, LineFunction&& line) {
    constexpr auto npos = std::string_view::npos;
    // The next LF and the next CR, each found by a fast search that only moves forward.
    std::size_t lf = bytes.find('\n'), cr = bytes.find('\r'), start = 0;
    for (std::size_t end; (end = lf < cr ? lf : cr) != npos;) {
        line(bytes.substr(start, end - start));
        start = end + 1;
        if (end == cr && start < bytes.size() && bytes[start] == '\n') {
            ++start;
        }
        if (lf != npos && lf < start) {
            lf = bytes.find('\n', start);
        }
        if (cr != npos && cr < start) {
            cr = bytes.find('\r', start);
        }
    }
    if (start < bytes.size()) {
        line(bytes.substr(start));
    }
}
/// The bytes cut into as many parts as ForEachPart runs threads for this many bytes (one for a
/// short text), each cut where cutAtOrAfter(position) says: the first place at or after the
/// position where a part may begin, or npos for none.
template <typename CutAtOrAfter>
std::vector<std::string_view> PartsCutAt(std::string_view bytes, std::size_t grain,
                                         CutAtOrAfter&& cutAtOrAfter) {
    const std::size_t count = PartCount(bytes.size(), grain);
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t part = 1; part < count && start < bytes.size(); ++part) {
        const std::size_t cut = cutAtOrAfter(std::max(start, part * bytes.size() / count));
        if (cut >= bytes.size()) {
            break;
        }
        parts.push_back(bytes.substr(start, cut - start));
        start = cut;
    }
    parts.push_back(bytes.substr(start));
    return parts;
}
/// The bytes cut after line ends into parts of whole lines (PartsCutAt), so that the lines of
/// each part can be read on a thread of its own; ForEachByteLine over the parts in order sees
/// the lines of the whole.
std::vector<std::string_view> LineParts(std::string_view bytes, std::size_t grain = 1 << 20);
/// What decode makes of each line that select takes, in order, from parts of whole lines:
/// forEachLine(part, line) calls line(std::string_view) for each line of a part, select(line)
/// gives the part of the line to decode, or nullopt for a line that holds no item. The parts are
/// read on several threads, each counted first, so that each item is made once, in its place.
template <typename ForEachLine, typename Select, typename Decode>
auto DecodedLines(const std::vector<std::string_view>& parts, ForEachLine&& forEachLine,
                  Select&& select, Decode&& decode) {
    auto forEachSelected = [&](std::size_t part, auto&& selected) {
        forEachLine(parts[part], [&](std::string_view line) {
            if (const std::optional<std::string_view> taken = select(line)) {
                selected(*taken);
            }
        });
    };
    std::vector<std::size_t> firsts(parts.size() + 1);
    ForEachIndex(parts.size(), [&](std::size_t part) {
        forEachSelected(part, [&](std::string_view) { ++firsts[part + 1]; });
    });
    std::partial_sum(firsts.begin(), firsts.end(), firsts.begin());
    std::vector<decltype(decode(std::string_view()))> items(firsts.back());
    ForEachIndex(parts.size(), [&](std::size_t part) {
        std::size_t at = firsts[part];
        forEachSelected(part, [&](std::string_view line) { items[at++] = decode(line); });
    });
    return items;
}
/// DecodedLines over the lines of ForEachByteLine (LF, CR LF and a lone CR end a line).
template <typename Select, typename Decode>
auto DecodedLines(std::string_view bytes, Select&& select, Decode&& decode) {
    return DecodedLines(
        LineParts(bytes), [](std::string_view part, auto&& line) { ForEachByteLine(part, line); },
        select, decode);
}
/// True when the bytes hold nothing but blanks, tabs and line ends.
bool IsBlank(std::string_view bytes);
/// The bytes, or the text, without the blanks and tabs at both ends.
std::string_view TrimBlanksAndTabs(std::string_view bytes);
std::u16string_view TrimBlanksAndTabs(std::u16string_view text);
/// True when bytes equals lower (ASCII lower case) ignoring ASCII case.
bool EqualsAsciiIgnoreCase(std::string_view bytes, std::string_view lower);
/// Decimal text of a number ("%d").
std::u16string DecimalText(long long value);
/// ASCII literal to wide text (for building texts from char literals).
std::u16string Widen(std::string_view ascii);
