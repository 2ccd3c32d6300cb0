/*
 * Decides which UTF-16 names may stand in a device path, cuts paths into such names, and looks
 * names up among the cards, in a host folder or against a wildcard pattern. Split passes each
 * component through IsValidName, so a path it returns holds no "..", empty name or separator
 * inside a component. CardNamed, ScanFor and MatchesPattern ignore case, and ScanFor uses
 * CardNamed to pass over home entries that a card hides.
 */
#include "platform/device_names.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text.h"
#include "platform/host_names.h"

namespace {

bool IsReserved(char16_t c) {
    switch (c) {
        case u'\\':
        case u'/':
        case u':':
        case u'*':
        case u'?':
        case u'"':
        case u'<':
        case u'>':
        case u'|':
            return true;
        default:
            return IsControlCharacter(c);
    }
}

}  // namespace

namespace device_files {

// A pattern component may hold the two wildcards but nothing else that a name may not.
bool IsValidName(std::u16string_view name, bool wildcards) {
    if (name.empty() || name == u"." || name == u"..") {
        return false;
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        char16_t c = name[i];
        if (IsHighSurrogate(c)) {
            if (i + 1 == name.size() || !IsLowSurrogate(name[i + 1])) {
                return false;
            }
            // Steps over the low half of the pair, which would otherwise be refused as unpaired on
            // the next round.
            ++i;
        } else if (IsLowSurrogate(c)) {
            return false;
        } else if (IsReserved(c) && !(wildcards && (c == u'*' || c == u'?'))) {
            return false;
        }
    }
    return true;
}

// Splits path; when `pattern` is set the last component may carry wildcards and may not be
// followed by "\".
std::optional<DevicePath> Split(std::u16string_view path, bool pattern) {
    if (path.empty() || path[0] != u'\\') {
        return std::nullopt;
    }
    DevicePath result;
    // Skips the leading "\", so "\" alone never enters the loop and yields no components with
    // trailing unset.
    std::size_t start = 1;
    while (start < path.size()) {
        std::size_t end = path.find(u'\\', start);
        if (end == std::u16string_view::npos) {
            end = path.size();
        }
        std::u16string_view component = path.substr(start, end - start);
        bool last = end == path.size();
        // A doubled "\" gives an empty component and is refused here. In "\Music\*.mp3" only
        // "*.mp3" reaches the end of the text, so a wildcard in "Music" would fail.
        if (!IsValidName(component, pattern && last)) {
            return std::nullopt;
        }
        result.components.push_back(component);
        if (end + 1 == path.size()) {
            result.trailing = true;
            break;
        }
        start = end + 1;
    }
    if (pattern && (result.trailing || result.components.empty())) {
        return std::nullopt;
    }
    return result;
}

// The result points into cards and is valid only while that vector lives unchanged; null means no
// card has the name.
const CardMount* CardNamed(const std::vector<CardMount>& cards, std::u16string_view name) {
    for (const auto& card : cards) {
        if (EqualsIgnoreCase(card.name, name)) {
            return &card;
        }
    }
    return nullptr;
}

// The first entry of a folder equal to name ignoring case, by its host name. At the top level,
// entries hidden by a card are passed over.
std::optional<std::string> ScanFor(FileDescriptor folder, std::u16string_view name,
                                   const std::vector<CardMount>* hidingCards) {
    // Takes over the caller's descriptor. With several entries equal ignoring case, the host's
    // listing order decides which one is returned.
    Directory dir(std::move(folder));
    if (!dir) {
        return std::nullopt;
    }
    while (dirent* entry = dir.Next()) {
        if (IsDotOrDotDot(entry->d_name)) {
            continue;
        }
        auto deviceName = DeviceNameOfHost(entry->d_name);
        if (deviceName && EqualsIgnoreCase(*deviceName, name) &&
            !(hidingCards && CardNamed(*hidingCards, *deviceName))) {
            return std::string(entry->d_name);
        }
    }
    return std::nullopt;
}

}  // namespace device_files

using namespace device_files;

bool IsValidDeviceName(std::u16string_view name) {
    return IsValidName(name, false);
}

bool MatchesPattern(std::u16string_view name, std::u16string_view pattern) {
    if (pattern == u"*.*") {
        return true;
    }
    // Greedy wildcard match that backtracks only to the last "*".
    std::size_t n = 0, p = 0, starP = std::u16string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() &&
            (pattern[p] == u'?' ||
             (pattern[p] != u'*' && FoldCase(pattern[p]) == FoldCase(name[n])))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (starP != std::u16string_view::npos) {
            // Lets the last "*" swallow one more character and retries after it. For "abab"
            // against "*ab", the first "ab" uses up the pattern at n = 2; restarts at n = 1 and
            // then n = 2 match the final "ab".
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left over match nothing, so "a*" accepts "a"; any other leftover makes the match fail.
    while (p < pattern.size() && pattern[p] == u'*') {
        ++p;
    }
    return p == pattern.size();
}
