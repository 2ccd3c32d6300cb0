#include "editor/entry_rules.h"

#include "core/playlist.h"
#include "core/text.h"
#include "resources/resource_ids.h"

namespace {

bool StartsWith(std::u16string_view text, std::u16string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::optional<std::u16string> EntryDisplayName(std::u16string_view entry) {
    // Lower-casing changes neither the length nor the dots, so only the schemes need it.
    const bool hasDot = entry.find(u'.') != std::u16string_view::npos;
    if (!StartsWithIgnoreCase(entry, u"file://\\") && !entry.starts_with(u'\\')) {
        // A stream address: http and https are "<Remote>", any other scheme (mms, rtsp, rtmp,
        // ...) a "<Stream>"; a file:// address of a host file that does not lie on the device
        // plays nowhere.
        const std::size_t scheme = AddressSchemeLength(entry);
        if (scheme == 0 || StartsWithIgnoreCase(entry, u"file://") || !hasDot ||
            entry.size() < scheme + 2) {
            return std::nullopt;
        }
        const bool web =
            StartsWithIgnoreCase(entry, u"http://") || StartsWithIgnoreCase(entry, u"https://");
        return web ? u"<Remote>" : u"<Stream>";
    }
    std::u16string name(entry.substr(entry.rfind(u'\\') + 1));
    if (name.find(u'.') == std::u16string::npos) {
        return std::nullopt;
    }
    return name;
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

int ToolbarImageSet(const ScreenMetrics& screen) {
    if (screen.width >= 480 && screen.height >= 480) {
        return screen.dpiX == 192 ? IDB_TOOLBAR_32 : IDB_TOOLBAR_16;
    }
    if (screen.width == 320 && screen.height == 320) {
        return screen.dpiX == 128 ? IDB_TOOLBAR_24 : IDB_TOOLBAR_16;
    }
    return IDB_TOOLBAR_16;
}
