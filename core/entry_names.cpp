#include "core/entry_names.h"

#include "core/text.h"

namespace {

bool StartsWith(std::u16string_view text, std::u16string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool IsAsciiLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The length of a scheme and its "://" at the start of an address (a letter, then letters,
// digits, "+", "-" or "."), or 0 when there is none.
std::size_t SchemeLength(std::u16string_view entry) {
    if (entry.empty() || !IsAsciiLetter(entry[0])) {
        return 0;
    }
    std::size_t at = 1;
    while (at < entry.size() &&
           (IsAsciiLetter(entry[at]) || (entry[at] >= u'0' && entry[at] <= u'9') ||
            entry[at] == u'+' || entry[at] == u'-' || entry[at] == u'.')) {
        ++at;
    }
    return entry.substr(at).starts_with(u"://") ? at + 3 : 0;
}

}  // namespace

std::optional<std::u16string_view> EntryDisplayNameView(std::u16string_view entry) {
    if (!entry.starts_with(u'\\') && !StartsWithIgnoreCase(entry, u"file://\\")) {
        // Lower-casing changes neither the length nor the dots, so only the schemes need it.
        const bool hasDot = entry.find(u'.') != std::u16string_view::npos;
        // A stream address: http and https are "<Remote>", any other scheme (mms, rtsp, rtmp,
        // ...) a "<Stream>"; a file:// address of a host file that does not lie on the device
        // plays nowhere.
        const std::size_t scheme = SchemeLength(entry);
        if (scheme == 0 || StartsWithIgnoreCase(entry, u"file://") || !hasDot ||
            entry.size() < scheme + 2) {
            return std::nullopt;
        }
        const bool web =
            StartsWithIgnoreCase(entry, u"http://") || StartsWithIgnoreCase(entry, u"https://");
        return web ? u"<Remote>" : u"<Stream>";
    }
    const std::u16string_view name = entry.substr(entry.rfind(u'\\') + 1);
    if (name.find(u'.') == std::u16string_view::npos) {
        return std::nullopt;
    }
    return name;
}

std::optional<std::u16string> EntryDisplayName(std::u16string_view entry) {
    const auto name = EntryDisplayNameView(entry);
    return name ? std::optional<std::u16string>(*name) : std::nullopt;
}

std::optional<std::u16string> PlayablePath(std::u16string_view entry) {
    // The entry's own spelling: on a host file system two names may differ only in case, and
    // resolving the text as written finds the exact one first.
    constexpr std::u16string_view scheme = u"file://\\";
    if (StartsWithIgnoreCase(entry, scheme)) {
        std::u16string path;
        std::size_t at = 0;
        while (at < entry.size()) {
            if (StartsWithIgnoreCase(entry.substr(at), scheme)) {
                path += u'\\';
                at += scheme.size();
            } else {
                path += entry[at++];
            }
        }
        return path;
    }
    if (!StartsWith(entry, u"\\")) {
        return std::nullopt;
    }
    return std::u16string(entry);
}
