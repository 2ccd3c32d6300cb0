#pragma once
// Wide text is UTF-16 (std::u16string); bytes appear only at file boundaries.

#include <string>
#include <string_view>

/// Windows-1252, the handheld's Western ANSI code page. A character it cannot hold becomes "?".
/// The five undefined bytes 81, 8D, 8F, 90 and 9D map to the C1 controls of the same value.
std::string ToAnsi(std::u16string_view text);
/// UTF-8 without a byte-order mark. \note An unpaired surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);
/// Converts up to the first zero byte. \note A malformed sequence becomes U+FFFD. The result has
/// spare capacity of an eighth of its size.
std::u16string FromUtf8(std::string_view bytes);
/// Converts Windows-1252 up to the first zero byte.
std::u16string FromAnsi(std::string_view bytes);
/// True when the bytes are well-formed UTF-8 (used to decide whether a host name can be shown).
bool IsWellFormedUtf8(std::string_view bytes);

/// Simple (one unit to one unit) lower-case mapping of the platform's wide lower-casing.
char16_t FoldCase(char16_t c);
/// Lower-case copy, unit by unit with FoldCase.
std::u16string LowerCase(std::u16string_view text);
/// The platform's case-insensitive comparison of wide strings: equal under FoldCase.
bool EqualsIgnoreCase(std::u16string_view a, std::u16string_view b);
/// True when text begins with prefix, ignoring case.
bool StartsWithIgnoreCase(std::u16string_view text, std::u16string_view prefix);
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
/// Calls line(std::u16string_view) for every line ended by LF or CR LF (without its line end),
/// then for the text after the last LF, which may be empty. A lone CR stays inside its line.
template <typename LineFunction>
void ForEachLine(std::u16string_view text, LineFunction&& line) {
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(u'\n', start)) != std::u16string_view::npos;
         start = end + 1) {
        std::size_t length = end - start;
        if (length > 0 && text[end - 1] == u'\r') {
            --length;
        }
        line(text.substr(start, length));
    }
    line(text.substr(start));
}
/// Decimal text of a number ("%d").
std::u16string DecimalText(long long value);
/// ASCII literal to wide text (for building texts from char literals).
std::u16string Widen(std::string_view ascii);
