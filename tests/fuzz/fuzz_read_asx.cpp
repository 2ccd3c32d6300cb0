// Loading ASX-family playlists from arbitrary bytes in folders of any depth (up to hundreds of
// levels). The one-scan relative rules are checked against a plain reading of them (a fresh pass
// per ancestor, longest runs first), a text scanned in stretches must read as in one scan, and
// entries that the writer can carry must come back from a written file unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "core/asx.h"
#include "core/playlist.h"
#include "core/playlist_file.h"
#include "core/text.h"

namespace {

constexpr auto npos = std::u16string::npos;

std::u16string Replaced(std::u16string text, std::u16string_view from, std::u16string_view to) {
    std::size_t at = text.find(from);
    if (at == npos) {
        return text;
    }
    std::u16string out;
    std::size_t start = 0;
    for (; at != npos; start = at + from.size(), at = text.find(from, start)) {
        out.append(text, start, at - start);
        out += to;
    }
    out.append(text, start);
    return out;
}

std::u16string Resolved(std::u16string text, std::u16string_view playlistPath,
                        bool afterEqualsQuote) {
    std::u16string base = FolderPart(playlistPath);
    if (base.empty()) {
        base = u"\\";
    }
    std::vector<std::u16string_view> ancestors;
    for (std::size_t i = 0; i + 1 < base.size(); ++i) {
        if (base[i] == u'\\') {
            ancestors.push_back(std::u16string_view(base).substr(0, i + 1));
        }
    }
    std::u16string longest;
    for (std::size_t i = 0; i < ancestors.size(); ++i) {
        longest += u"..\\";
    }
    // A pass per ancestor, longest run first; a text without "..\" has no run to replace.
    for (std::size_t k = 0; k < ancestors.size() && text.find(u"..\\") != npos; ++k) {
        text = Replaced(text, std::u16string_view(longest).substr(3 * k), ancestors[k]);
    }
    return afterEqualsQuote && text.starts_with(u".\\") ? base + text.substr(2) : text;
}

// What the writer puts between the quotes is read back as it stands unless reading rewrites it:
// markup, a quote, an entity, a relative run or a line end, or the slash at the end it drops.
// Titles and creators are escaped, so they always come back.
bool Carried(const PlaylistEntry& entry) {
    const std::u16string& location = entry.location;
    return location.find_first_of(u"<>\"&\r\n") == npos && location.find(u"..\\") == npos &&
           !location.starts_with(u".\\") && !location.ends_with(u'/');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    // The first two bytes pick the playlist's depth and type.
    constexpr std::u16string_view Types[] = {u"asx", u"wax", u"wvx", u"wmx"};
    const std::size_t depth = (data[0] | (data[1] & 0x3F) << 8) % 400;
    std::u16string path = u"\\";
    for (std::size_t level = 0; level < depth; ++level) {
        path += level % 2 ? u"Music\\" : u"d\\";
    }
    path += u"list.";
    path += Types[data[1] >> 6];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);

    // The relative rules on the whole input as one reference: the "..\" runs of the text itself
    // (two dots before a run would make the plain passes find runs the text does not hold).
    const std::u16string text = FromUtf8(bytes);
    if (text.find(u"....\\") == npos) {
        const AsxRelativeRefs relative(path);
        for (bool afterEqualsQuote : {false, true}) {
            const auto resolved = relative.Resolve(text, afterEqualsQuote);
            const std::u16string plain = Resolved(text, path, afterEqualsQuote);
            if (resolved ? *resolved != plain : plain.size() <= LongestEntry) {
                std::abort();
            }
        }
    }

    // Scanned in three stretches, the text reads as it does in one scan.
    const PlaylistText playlist = DetectPlaylistText(std::string(bytes));
    const auto whole = ReadAsx(playlist, path, bytes.size() + 1);
    const auto inStretches = ReadAsx(playlist, path, bytes.size() / 3 + 1);
    if (whole.has_value() != inStretches.has_value() ||
        (whole &&
         (whole->entries != inStretches->entries || whole->leftOut != inStretches->leftOut ||
          whole->keepsEntries != inStretches->keepsEntries))) {
        std::abort();
    }

    MemoryFileAccess files;
    files.files[path] = std::string(bytes);
    const std::vector<PlaylistEntry> kept{u"\\kept.mp3"};
    std::vector<PlaylistEntry> entries = kept;
    LoadPlaylistFile(files, path, entries);
    for (const auto& entry : entries) {
        if (!Carried(entry)) {
            return 0;
        }
    }
    if (entries == kept) {
        return 0;
    }
    files.files[path] = AsxBytes(entries);
    std::vector<PlaylistEntry> again;
    LoadPlaylistFile(files, path, again);
    if (again != entries) {
        std::abort();
    }
    return 0;
}
