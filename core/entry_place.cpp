/*
 * Turns an entry as another program wrote it into a device path, choosing by how the text begins.
 * Absolute host paths and file addresses are reduced to a plain host path and looked up through
 * FileAccess, while relative names are resolved against the playlist's folder by text alone,
 * without asking whether the file exists. Whatever cannot be placed is returned unchanged, so no
 * entry is lost.
 */
#include "core/entry_place.h"

#include <optional>

#include "core/desktop_paths.h"
#include "core/text.h"

namespace {

// The path ends in "\" after every name, which the step for ".." relies on, so folder must end in
// one too. From "\Music\", "../Rock/a.mp3" goes to "\", "\Rock\" and "\Rock\a.mp3\", and the last
// "\" is then dropped.
std::optional<std::u16string> Relative(std::u16string_view entry, std::u16string_view folder) {
    std::u16string path(folder);
    std::size_t start = 0;
    while (start <= entry.size()) {
        std::size_t end = entry.find_first_of(u"\\/", start);
        if (end == std::u16string_view::npos) {
            end = entry.size();
        }
        const std::u16string_view name = entry.substr(start, end - start);
        if (name == u"..") {
            if (path.size() <= 1) {
                return std::nullopt;  // above the device root
            }
            // The search starts before the closing "\", so it finds the one that ends the parent
            // folder.
            path.resize(path.find_last_of(u'\\', path.size() - 2) + 1);
        } else if (!name.empty() && name != u".") {
            path += name;
            path += u'\\';
        }
        start = end + 1;
    }
    // A name after the last separator is a file; a separator at the end names a folder.
    const bool folderNamed = entry.ends_with(u'\\') || entry.ends_with(u'/');
    if (!folderNamed && path.size() > 1) {
        path.pop_back();
    }
    return path;
}

}  // namespace

std::u16string PlaceEntry(std::u16string entry, std::u16string_view folder,
                          const FileAccess& files) {
    if (entry.empty() || entry.front() == u'\\') {
        return entry;
    }
    std::optional<std::string> host;
    if (entry.front() == u'/') {
        // A plain host path is not percent-decoded, since "%" may be part of a file name.
        host = ToUtf8(entry);
    } else if (StartsWithIgnoreCase(entry, u"file:")) {
        std::u16string_view rest = std::u16string_view(entry).substr(5);
        if (rest.starts_with(u"//")) {
            rest.remove_prefix(2);
            if (StartsWithIgnoreCase(rest, u"localhost/")) {
                // Removes only the nine letters of the host name; the "/" stays as the start of
                // the path.
                rest.remove_prefix(9);
            }
        }
        if (!rest.starts_with(u'/')) {
            return entry;  // the handheld's own file://\ form, or another host's file
        }
        host = PercentDecoded(ToUtf8(rest));
        if (!host) {
            return entry;
        }
    } else {
        // Only the first name is tested, so a colon further on, as in "Rock/a:b.mp3", still leaves
        // the entry relative.
        const std::u16string_view first =
            std::u16string_view(entry).substr(0, entry.find_first_of(u"\\/"));
        if (first.find(u':') != std::u16string_view::npos) {
            return entry;  // an address or a drive letter
        }
        if (auto placed = Relative(entry, folder)) {
            return *placed;
        }
        return entry;
    }
    if (auto device = files.DevicePathOfHost(*host)) {
        return *device;
    }
    return entry;
}
