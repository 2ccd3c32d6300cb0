#include "core/desktop_paths.h"

#include <vector>

#include "core/playlist.h"
#include "core/playlist_formats.h"
#include "core/text.h"

namespace {

int HexValue(char c) {
    return c >= '0' && c <= '9'   ? c - '0'
           : c >= 'a' && c <= 'f' ? c - 'a' + 10
           : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                  : -1;
}

std::vector<std::u16string_view> Names(std::u16string_view path) {
    std::vector<std::u16string_view> names;
    for (std::size_t start = 0; start < path.size();) {
        std::size_t end = path.find(u'\\', start);
        end = end == std::u16string_view::npos ? path.size() : end;
        if (end > start) {
            names.push_back(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return names;
}

// True when no name of a device path is empty, "." or "..", so that a relative path from the
// playlist's folder names the same file (a trailing "\\" names a folder).
bool HasPlainNames(std::u16string_view path) {
    for (std::size_t start = 1; start < path.size();) {
        std::size_t end = path.find(u'\\', start);
        end = end == std::u16string_view::npos ? path.size() : end;
        const std::u16string_view name = path.substr(start, end - start);
        if (name.empty() || name == u"." || name == u"..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

// The path from the folder to the entry, both device paths on one volume.
std::u16string RelativePath(std::u16string_view entry, std::u16string_view folder) {
    const auto from = Names(folder);
    const auto to = Names(entry);
    std::size_t common = 0;
    while (common < from.size() && common + 1 < to.size() &&
           EqualsIgnoreCase(from[common], to[common])) {
        ++common;
    }
    std::u16string path;
    for (std::size_t up = common; up < from.size(); ++up) {
        path += u"../";
    }
    for (std::size_t at = common; at < to.size(); ++at) {
        path += to[at];
        path += at + 1 < to.size() || entry.ends_with(u'\\') ? u"/" : u"";
    }
    // A line reader drops blanks around a path and takes "#" for a comment.
    if (path.empty() || path.front() == u' ' || path.front() == u'\t' || path.front() == u'#') {
        path.insert(0, u"./");
    }
    return path;
}

}  // namespace

DesktopNames::DesktopNames(const PlaylistPlace& place, DesktopForm form)
    : files(place.files), form(form) {
    if (files && !place.path.empty()) {
        folder = FolderPart(place.path);
        folder = folder.empty() ? u"\\" : folder;
        volume = files->VolumeOf(place.path);
    }
}

std::u16string DesktopNames::operator()(std::u16string_view location) const {
    std::u16string_view device = location;
    if (StartsWithIgnoreCase(device, u"file://\\")) {
        device.remove_prefix(7);
    }
    const bool uri = form == DesktopForm::FileUri;
    if (!device.starts_with(u'\\')) {
        if (uri && location.starts_with(u'/')) {
            return u"file://" + FromUtf8(PercentEncoded(ToUtf8(location)));
        }
        // A reference without a scheme is decoded when read: escaped, it reads back as written.
        if (uri && AddressSchemeLength(location) == 0 &&
            !StartsWithIgnoreCase(location, u"file:")) {
            return FromUtf8(PercentEncoded(ToUtf8(location)));
        }
        return std::u16string(location);
    }
    if (!files) {
        return uri ? FromUtf8(PercentEncoded(ToUtf8(device))) : std::u16string(device);
    }
    if (!uri && !folder.empty() && EqualsIgnoreCase(files->VolumeOf(device), volume)) {
        std::u16string relative = RelativePath(device, folder);
        // A name no device file has would read as an M3U's label, a "/" in a name as a
        // separator, and "." and ".." as steps: such an entry keeps its device path.
        if (relative.find_first_of(u"*?\"<>|:") == std::u16string::npos &&
            device.find(u'/') == std::u16string_view::npos && HasPlainNames(device)) {
            return relative;
        }
        return std::u16string(device);
    }
    if (std::optional<std::string> host = files->HostPathOfDevice(device)) {
        return uri ? u"file://" + FromUtf8(PercentEncoded(*host)) : FromUtf8(*host);
    }
    // A device without host paths (a memory one): the device path, escaped in a URI so that the
    // reader's decoding gives it back.
    return uri ? FromUtf8(PercentEncoded(ToUtf8(device))) : std::u16string(device);
}

bool IsPathReference(std::u16string_view uri) {
    return AddressSchemeLength(uri) == 0 && !StartsWithIgnoreCase(uri, u"file:");
}

std::string PercentEncoded(std::string_view bytes) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
            (byte >= '0' && byte <= '9') ||
            std::string_view("-._~/").find(c) != std::string_view::npos) {
            out += c;
        } else {
            out += '%';
            out += Hex[byte >> 4];
            out += Hex[byte & 15];
        }
    }
    return out;
}

std::optional<std::string> PercentDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '%' && at + 2 < text.size()) {
            const int high = HexValue(text[at + 1]), low = HexValue(text[at + 2]);
            if (high >= 0 && low >= 0) {
                if (high * 16 + low == '/') {
                    return std::nullopt;
                }
                out += static_cast<char>(high * 16 + low);
                at += 2;
                continue;
            }
        }
        out += text[at];
    }
    return out;
}

std::u16string PlaylistTitleOf(const PlaylistPlace& place) {
    std::u16string name = FileNamePart(place.path);
    name.resize(name.size() - PlaylistExtensionLength(name));
    return name;
}
