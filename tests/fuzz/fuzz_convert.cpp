// Arbitrary bytes read as each playlist type (and as an Audio Manager list), then written by
// every writer and read back: no reader takes an entry that no writer may write, and every writer
// gives back the same number of entries with the same locations, wherever the layout carries them
// (a writer that cannot carry one changes it for all to see: ANSI's "?", the trimmed blanks and
// the comments and labels of the line formats, the markup, entities and relative runs of ASX,
// the desktop types' names of device files, XSPF's file addresses of host paths).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/audio_manager_list.h"
#include "core/entry_place.h"
#include "core/m3u.h"
#include "core/playlist_file.h"
#include "core/playlist_formats.h"
#include "core/text.h"

namespace {

constexpr auto npos = std::u16string::npos;

// nullptr stands for the Audio Manager list, which is no playlist type of the table.
std::vector<const PlaylistFormat*> Formats() {
    std::vector<const PlaylistFormat*> formats;
    for (const PlaylistFormat& format : PlaylistFormats()) {
        formats.push_back(&format);
    }
    formats.push_back(nullptr);
    return formats;
}

bool HasUnpairedSurrogate(const std::u16string& entry) {
    for (std::size_t i = 0; i < entry.size(); ++i) {
        if (IsHighSurrogate(entry[i]) && i + 1 < entry.size() && IsLowSurrogate(entry[i + 1])) {
            ++i;
        } else if (IsHighSurrogate(entry[i]) || IsLowSurrogate(entry[i])) {
            return true;
        }
    }
    return false;
}

// Whether the format's layout carries the entry through a write and a read as it stands. The
// playlist types place what they read (an Audio Manager list's entries are not placed yet).
bool Carries(const PlaylistFormat* format, const PlaylistEntry& given, std::u16string_view folder,
             const FileAccess& files) {
    const std::u16string& entry = given.location;
    if (!format) {
        return true;  // UTF-16 units as they are, one per line
    }
    if (HasUnpairedSurrogate(entry) || (format->charset == Charset::Ansi && !AnsiCanHold(entry)) ||
        PlaceEntry(entry, folder.empty() ? u"\\" : folder, files) != entry) {
        return false;
    }
    if (format->read == PlaylistFormatOf(u".asx")->read) {
        return entry.find_first_of(u"<>\"&") == npos && entry.find(u"..\\") == npos &&
               !entry.ends_with(u'/');
    }
    // The desktop's types name a device file as their players do, not in the handheld's
    // file://\ form; XSPF names a host path off the device by its file:// address; XML holds
    // no U+FFFE or U+FFFF.
    const bool desktop =
        format->type == u"m3u8" || format->type == u"xspf" || format->type == u"wpl";
    if ((desktop && StartsWithIgnoreCase(entry, u"file://\\")) ||
        (format->type == u"xspf" && entry.starts_with(u'/')) ||
        (desktop && format->type != u"m3u8" && entry.find_first_of(u"\uFFFE\uFFFF") != npos)) {
        return false;
    }
    const auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
    return !entry.empty() && !blank(entry.front()) && !blank(entry.back()) &&
           !(format->type.starts_with(u"m3u") &&
             (entry.front() == u'#' || IsM3uLabel(ToUtf8(entry))));
}

// The locations only: titles and lengths go as far as each layout has room for them.
std::vector<std::u16string> Locations(const std::vector<PlaylistEntry>& entries) {
    std::vector<std::u16string> locations;
    for (const PlaylistEntry& entry : entries) {
        locations.push_back(entry.location);
    }
    return locations;
}

std::vector<PlaylistEntry> Load(MemoryFileAccess& files, const PlaylistFormat* format,
                                const std::u16string& path) {
    std::vector<PlaylistEntry> entries;
    if (format) {
        LoadPlaylistFile(files, path, entries);
    } else {
        ReadAudioManagerList(files, path, entries);
    }
    return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    static const std::vector<const PlaylistFormat*> formats = Formats();
    constexpr std::u16string_view Folders[] = {u"\\Lists\\", u"\\Storage Card\\Music\\",
                                               u"\\a\\b\\c\\", u""};
    const PlaylistFormat* from = formats[data[0] % formats.size()];
    const std::u16string folder(Folders[data[0] / formats.size() % std::size(Folders)]);
    const auto pathOf = [&](const PlaylistFormat* format, std::u16string_view name) {
        return folder + std::u16string(name) + (format ? u"." + std::u16string(format->type) : u"");
    };
    MemoryFileAccess files;
    const std::u16string source = pathOf(from, u"source");
    files.files[source] = std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::vector<PlaylistEntry> entries = Load(files, from, source);
    if (!AllStorable(entries)) {
        std::abort();  // a reader took what no writer may write
    }
    if (entries.size() == 1 && entries[0].location == u"file://" + source) {
        return 0;  // an HLS stream: the playlist itself, no list of entries to convert
    }
    for (const PlaylistFormat* to : formats) {
        if ((to && !IsWritable(*to)) ||
            !std::all_of(entries.begin(), entries.end(), [&](const PlaylistEntry& entry) {
                return Carries(to, entry, folder, files);
            })) {
            continue;
        }
        const std::u16string target = pathOf(to, u"target");
        const bool written = to ? SavePlaylistFile(files, target, entries) == SaveOutcome::Written
                                : WriteAudioManagerList(files, target, entries);
        if (!written) {
            std::abort();
        }
        // ANSI bytes that happen to be well-formed UTF-8 are read as UTF-8.
        const std::string& bytes = files.files[target];
        if (to && to->charset == Charset::Ansi &&
            DetectPlaylistText(bytes, true).charset == Charset::Utf8 &&
            std::any_of(bytes.begin(), bytes.end(),
                        [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
            continue;
        }
        if (Locations(Load(files, to, target)) != Locations(entries)) {
            std::abort();
        }
    }
    return 0;
}
