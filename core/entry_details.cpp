/*
 * Turns the duration and title fields of playlist text into an entry's values and back. A
 * malformed duration gives UnknownDuration as a whole, never a partial value. Reading drops a
 * title that only repeats the one derived from the location, and writing supplies it again from
 * the same EntryTitle, so a derived title does not become the entry's own on a round trip.
 */
#include "core/entry_details.h"

#include <algorithm>
#include <limits>

std::int32_t ParseDuration(std::string_view text) {
    constexpr std::int64_t Largest = std::numeric_limits<std::int32_t>::max();
    // Without a colon, rfind gives npos and npos + 1 wraps to 0, so the search covers the whole
    // text. A dot in an earlier field, as in "1.5:30", is not found here and fails the digit test
    // below.
    const std::size_t dot = text.find('.', text.rfind(':') + 1);
    if (dot != std::string_view::npos) {
        if (text.substr(dot + 1).find_first_not_of("0123456789") != std::string_view::npos) {
            return UnknownDuration;
        }
        text = text.substr(0, dot);
    }
    std::int64_t seconds = 0;
    int fields = 0;
    // The <= lets the loop see the empty field of an empty text or after a closing colon ("3:"),
    // which is refused. "3:25" gives 3, then 3 * 60 + 25 = 205. Fields are not held below 60:
    // "90:00" gives 5400.
    for (std::size_t start = 0; start <= text.size(); ++fields) {
        const std::size_t colon = std::min(text.find(':', start), text.size());
        const std::string_view field = text.substr(start, colon - start);
        if (fields == 3 || field.empty()) {
            return UnknownDuration;
        }
        std::int64_t value = 0;
        for (char c : field) {
            if (c < '0' || c > '9') {
                return UnknownDuration;
            }
            // Stops at one above the largest result, so that a long run of digits cannot overflow
            // and is still recognised as too large at the end.
            value = std::min(value * 10 + (c - '0'), Largest + 1);
        }
        seconds = std::min(seconds * 60 + value, Largest + 1);
        start = colon + 1;
    }
    return seconds > 0 && seconds <= Largest ? static_cast<std::int32_t>(seconds) : UnknownDuration;
}

bool RepeatsDerivedTitle(const PlaylistEntry& entry, std::u16string_view title) {
    const std::u16string_view derived = TrimBlanksAndTabs(EntryTitle(entry.location));
    if (title.empty() || title.size() != derived.size()) {
        return false;
    }
    // The derived title may end in the first half of a surrogate pair, which UTF-8 writes as
    // U+FFFD.
    const std::size_t last = title.size() - 1;
    // All units but the last must match exactly; the empty title was refused above, so last cannot
    // wrap.
    return title.substr(0, last) == derived.substr(0, last) &&
           (title[last] == derived[last] ||
            (IsHighSurrogate(derived[last]) && title[last] == 0xFFFD));
}

std::u16string ReadTitle(const PlaylistEntry& entry, std::string_view bytes, Charset charset) {
    const std::u16string_view derived = TrimBlanksAndTabs(EntryTitle(entry.location));
    // The sizes are compared first because std::equal reads as many units of derived as there are
    // bytes. A byte of 0x80 or more ends the shortcut and leaves the decision to the decoded text.
    if (bytes.size() == derived.size() &&
        std::equal(bytes.begin(), bytes.end(), derived.begin(), [](char byte, char16_t unit) {
            return static_cast<unsigned char>(byte) < 0x80 && char16_t(byte) == unit;
        })) {
        return {};
    }
    std::u16string title = DecodeText(bytes, charset);
    return RepeatsDerivedTitle(entry, title) ? std::u16string() : title;
}

void AppendTitle(ByteSink& out, const PlaylistEntry& entry, Charset charset) {
    if (entry.Title().empty()) {
        out.Append(EntryTitle(entry.location), charset);
    } else {
        AppendOneLine(out, entry.Title(), charset);
    }
}

void AppendOneLine(ByteSink& out, std::u16string_view text, Charset charset) {
    // Each CR and LF is replaced singly, so a CR LF pair becomes two blanks.
    for (std::size_t end; (end = text.find_first_of(u"\r\n")) != std::u16string_view::npos;) {
        out.Append(text.substr(0, end), charset);
        out.Append(" ");
        text.remove_prefix(end + 1);
    }
    out.Append(text, charset);
}

void AppendSeconds(ByteSink& out, const PlaylistEntry& entry) {
    if (entry.duration > 0) {
        out.AppendDecimal(static_cast<std::size_t>(entry.duration));
    } else {
        out.Append("-1");
    }
}

std::int32_t ParseMilliseconds(std::string_view text) {
    // The limit of twelve digits, leading zeros included, keeps the sum below far from overflow.
    if (text.empty() || text.size() > 12 ||
        text.find_first_not_of("0123456789") != std::string_view::npos) {
        return UnknownDuration;
    }
    std::int64_t milliseconds = 0;
    for (const char c : text) {
        milliseconds = milliseconds * 10 + (c - '0');
    }
    const std::int64_t seconds = milliseconds / 1000;
    return seconds > 0 && seconds <= INT32_MAX ? static_cast<std::int32_t>(seconds)
                                               : UnknownDuration;
}
