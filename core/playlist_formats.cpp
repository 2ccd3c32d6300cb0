/*
 * Ties each playlist type to its charset, reader, writer and MIME names in one table, and answers
 * questions about the types by walking it. A path is matched to a row, and the loader and the
 * saver then call through that row's function pointers. Small adapters give readers and writers
 * with other parameters the signature those pointers need. A null writer marks a type that is only
 * read.
 */
#include "core/playlist_formats.h"

#include <algorithm>
#include <array>
#include <atomic>

#include "core/asx.h"
#include "core/m3u.h"
#include "core/parallel.h"
#include "core/pls.h"
#include "core/sheets.h"
#include "core/wpl.h"
#include "core/xspf.h"

namespace {

// The second form is tried only when ReadAsx gives no reading at all. A reading without entries
// still has a value and ends the search here, so its flags reach the loader.
std::optional<PlaylistReading> ReadAsxText(const PlaylistText& text, std::u16string_view path) {
    if (auto reading = ReadAsx(text, path)) {
        return reading;
    }
    return ReadAsxReferences(text);  // the INI form desktop players also read
}
std::optional<PlaylistReading> ReadM3uText(const PlaylistText& text, std::u16string_view path) {
    if (IsHlsStream(text.bytes)) {
        // A stream's segments are no list of files: the playlist itself is the one entry.
        PlaylistReading stream;
        stream.entries.emplace_back(u"file://" + std::u16string(path));
        return stream;
    }
    return ReadM3u(text);
}
std::optional<PlaylistReading> ReadPlsText(const PlaylistText& text, std::u16string_view) {
    return ReadPls(text);  // the reader itself tells a PLS text from any other
}
std::optional<PlaylistReading> ReadCueText(const PlaylistText& text, std::u16string_view) {
    return ReadCue(text);
}
std::optional<PlaylistReading> ReadRamText(const PlaylistText& text, std::u16string_view) {
    return ReadRam(text);
}
std::string AsxWriter(const std::vector<PlaylistEntry>& entries, const PlaylistPlace&) {
    return AsxBytes(entries);
}
std::string M3uWriter(const std::vector<PlaylistEntry>& entries, const PlaylistPlace&) {
    // The charset fixed here has to agree with the one in the m3u row, since EntriesNotHeld judges
    // by the row what this writer can keep.
    return M3uBytes(entries, Charset::Ansi);
}
std::string PlsWriter(const std::vector<PlaylistEntry>& entries, const PlaylistPlace&) {
    return PlsBytes(entries);
}

constexpr std::string_view AsxMime = "audio/x-ms-asx";
constexpr std::string_view AsxAliases = "video/x-ms-asf;";
constexpr std::string_view M3uMime = "audio/x-mpegurl";
constexpr std::string_view M3uAliases =
    "audio/mpegurl;application/x-mpegurl;application/vnd.apple.mpegurl;";

// The count has to match the rows: too many rows do not compile, and too few leave empty rows at
// the end of the table. Having m3u before m3u8 does no harm, because list.m3u8 does not end in
// m3u.
const std::array<PlaylistFormat, 11> Formats{{
    {u"asx", Charset::Utf8, ReadAsxText, AsxWriter, u"Windows Media Playlist (*.asx)", AsxMime,
     AsxAliases, true},
    {u"m3u", Charset::Ansi, ReadM3uText, M3uWriter, u"M3U Playlist (*.m3u)", M3uMime, M3uAliases,
     true},
    {u"pls", Charset::Ansi, ReadPlsText, PlsWriter, u"PLS Playlist(*.pls)", "audio/x-scpls", "",
     true},
    {u"m3u8", Charset::Utf8, ReadM3uText, M3u8Bytes, u"M3U8 Playlist (*.m3u8)", M3uMime, M3uAliases,
     true},
    {u"wax", Charset::Utf8, ReadAsxText, AsxWriter, u"Windows Media Audio Playlist (*.wax)",
     AsxMime, AsxAliases, true},
    {u"wvx", Charset::Utf8, ReadAsxText, AsxWriter, u"Windows Media Video Playlist (*.wvx)",
     AsxMime, AsxAliases, true},
    {u"wmx", Charset::Utf8, ReadAsxText, AsxWriter, u"Windows Media Playlist (*.wmx)", AsxMime,
     AsxAliases, true},
    {u"xspf", Charset::Utf8, ReadXspf, XspfBytes, u"XSPF Playlist (*.xspf)", "application/xspf+xml",
     "", false},
    {u"wpl", Charset::Utf8, ReadWpl, WplBytes, u"Windows Media Player Playlist (*.wpl)",
     "application/vnd.ms-wpl", "", false},
    {u"cue", Charset::Ansi, ReadCueText, nullptr, u"CUE Sheet (*.cue)", "application/x-cue", "",
     false},
    {u"ram", Charset::Ansi, ReadRamText, nullptr, u"RealAudio Playlist (*.ram)", "application/ram",
     "audio/x-pn-realaudio;", false},
}};

}  // namespace

std::span<const PlaylistFormat> PlaylistFormats() {
    return Formats;
}

namespace {

std::string TypesText(bool writableOnly) {
    std::string types;
    for (const PlaylistFormat& format : Formats) {
        if (!writableOnly || IsWritable(format)) {
            types += (types.empty() ? "" : ", ") + ToUtf8(format.type);
        }
    }
    return types;
}

}  // namespace

std::string PlaylistTypesText() {
    return TypesText(false);
}

std::string WritableTypesText() {
    return TypesText(true);
}

const PlaylistFormat* PlaylistFormatOf(std::u16string_view path) {
    for (const auto& format : Formats) {
        // The length is 3 for asx, which needs no dot, and 5 for xspf, which does, so \Listasx is
        // an ASX path while \Listxspf has no format. The size test comes first because the
        // positions below would otherwise wrap around.
        const std::size_t length = format.type.size() + (format.handheld ? 0 : 1);
        if (path.size() >= length &&
            EqualsIgnoreCase(path.substr(path.size() - format.type.size()), format.type) &&
            (format.handheld || path[path.size() - length] == u'.')) {
            return &format;
        }
    }
    return nullptr;
}

std::vector<std::string> MimeTypesOf(const PlaylistFormat& format) {
    std::vector<std::string> types{std::string(format.mimeType)};
    // Cuts one alias off the front in each round: for "audio/mpegurl;" end is 13 and 14 characters
    // go. The two min calls let a last alias without a semicolon take the rest and end the loop.
    for (std::string_view aliases = format.mimeAliases; !aliases.empty();) {
        const std::size_t end = std::min(aliases.find(';'), aliases.size());
        types.emplace_back(aliases.substr(0, end));
        aliases.remove_prefix(std::min(end + 1, aliases.size()));
    }
    return types;
}

std::size_t PlaylistExtensionLength(std::u16string_view name) {
    for (const PlaylistFormat& format : Formats) {
        // The dot is required for the handheld's types too, unlike in PlaylistFormatOf: Partym3u
        // has a format but an extension length of 0. A name that is only an extension, such as
        // .m3u, gives its whole length.
        const std::size_t length = format.type.size() + 1;
        if (name.size() >= length && name[name.size() - length] == u'.' &&
            EqualsIgnoreCase(name.substr(name.size() - format.type.size()), format.type)) {
            return length;
        }
    }
    return 0;
}

bool HasPlaylistExtension(std::u16string_view name) {
    return PlaylistExtensionLength(name) != 0;
}

std::u16string FilterPattern(const PlaylistFormat& format) {
    return u"*." + std::u16string(format.type);
}

std::string PlaylistMimeTypes() {
    std::vector<std::string> listed;
    std::string list;
    for (const PlaylistFormat& format : Formats) {
        for (std::string& type : MimeTypesOf(format)) {
            if (std::find(listed.begin(), listed.end(), type) == listed.end()) {
                // Rows share names, as the four ASX types do, so a name is added only the first
                // time. It is appended before the move, which may leave type empty.
                list += type + ';';
                listed.push_back(std::move(type));
            }
        }
    }
    return list;
}

std::size_t EntriesNotHeld(const PlaylistFormat& format,
                           const std::vector<PlaylistEntry>& entries) {
    if (format.charset == Charset::Utf8) {
        return 0;
    }
    std::atomic<std::size_t> notHeld = 0;
    ForEachPart(entries.size(), [&](std::size_t begin, std::size_t end) {
        // Each part adds its own count to the shared atomic once instead of touching it for every
        // entry. An entry with several texts that do not fit still counts as one.
        notHeld += static_cast<std::size_t>(std::count_if(
            entries.begin() + begin, entries.begin() + end, [](const PlaylistEntry& entry) {
                return !AnsiCanHold(entry.location) || !AnsiCanHold(entry.Title()) ||
                       !AnsiCanHold(entry.Creator()) || !AnsiCanHold(entry.Album());
            }));
    });
    return notHeld;
}

std::vector<std::u16string> TypesKeepingEveryCharacter() {
    std::vector<std::u16string> types;
    for (const PlaylistFormat& format : Formats) {
        if (IsWritable(format) && format.charset == Charset::Utf8) {
            types.push_back(AsciiUpperCase(format.type));
        }
    }
    return types;
}

std::u16string TypesThatKeepEveryCharacterText() {
    const std::vector<std::u16string> types = TypesKeepingEveryCharacter();
    std::u16string text;
    for (std::size_t i = 0; i < types.size(); ++i) {
        // The test for the first item comes before the one for the last, so a single type would
        // get no "and" in front.
        text += (i == 0 ? u"" : i + 1 == types.size() ? u" and " : u", ") + types[i];
    }
    return text + u" playlists keep them.";
}

std::u16string EntriesNotHeldText(std::size_t count) {
    if (count == 1) {
        return u"1 entry has characters that this playlist type cannot hold; it will be saved with "
               u"\"?\" in its place.";
    }
    return DecimalText(static_cast<long long>(count)) +
           u" entries have characters that this playlist type cannot hold; they will be saved "
           u"with \"?\" in their place.";
}
