// Loading PLS playlists from arbitrary bytes; what was read must come back unchanged
// through the program's own writer of the same type, wherever its charset holds it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/playlist_file.h"
#include "core/playlist_formats.h"
#include "core/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte picks the playlist's folder.
    constexpr std::u16string_view Paths[] = {u"\\list.pls", u"\\Storage Card\\Music\\list.pls",
                                             u"\\a\\b\\c\\list.PLS", u"list.pls"};
    const std::u16string_view path = Paths[data[0] % 4];
    MemoryFileAccess files;
    files.files[std::u16string(path)] =
        std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::vector<PlaylistEntry> entries;
    LoadPlaylistFile(files, path, entries);
    const PlaylistFormat& format = *PlaylistFormatOf(path);
    if (EntriesNotHeld(format, entries) > 0) {
        return 0;
    }
    const std::string written = format.bytes(entries);
    // ANSI bytes that happen to be well-formed UTF-8 are read as UTF-8.
    if (format.charset == Charset::Ansi && DetectPlaylistText(written).charset == Charset::Utf8 &&
        std::any_of(written.begin(), written.end(),
                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        return 0;
    }
    files.files[std::u16string(path)] = written;
    std::vector<PlaylistEntry> again;
    LoadPlaylistFile(files, path, again);
    if (again != entries) {
        std::abort();
    }
    return 0;
}
