#include "core/playlist_formats.h"

#include <algorithm>
#include <array>
#include <atomic>

#include "core/asx.h"
#include "core/m3u.h"
#include "core/parallel.h"
#include "core/pls.h"

namespace {

std::optional<PlaylistReading> ReadM3uText(const PlaylistText& text, std::u16string_view) {
    return ReadM3u(text);
}
std::optional<PlaylistReading> ReadPlsText(const PlaylistText& text, std::u16string_view) {
    return ReadPls(text);  // the reader itself tells a PLS text from any other
}
std::string M3uAnsiBytes(const std::vector<PlaylistEntry>& entries) {
    return M3uBytes(entries, Charset::Ansi);
}
std::string M3uUtf8Bytes(const std::vector<PlaylistEntry>& entries) {
    return M3uBytes(entries, Charset::Utf8);
}

constexpr std::string_view AsxMime = "audio/x-ms-asx";

const std::array<PlaylistFormat, 7> Formats{{
    {u"asx", Charset::Utf8, ReadAsx, AsxBytes, u"Windows Media Playlist (*.asx)", AsxMime},
    {u"m3u", Charset::Ansi, ReadM3uText, M3uAnsiBytes, u"M3U Playlist (*.m3u)", "audio/x-mpegurl"},
    {u"pls", Charset::Ansi, ReadPlsText, PlsBytes, u"PLS Playlist(*.pls)", "audio/x-scpls"},
    {u"m3u8", Charset::Utf8, ReadM3uText, M3uUtf8Bytes, u"M3U8 Playlist (*.m3u8)",
     "audio/x-mpegurl"},
    {u"wax", Charset::Utf8, ReadAsx, AsxBytes, u"Windows Media Audio Playlist (*.wax)", AsxMime},
    {u"wvx", Charset::Utf8, ReadAsx, AsxBytes, u"Windows Media Video Playlist (*.wvx)", AsxMime},
    {u"wmx", Charset::Utf8, ReadAsx, AsxBytes, u"Windows Media Playlist (*.wmx)", AsxMime},
}};

}  // namespace

std::span<const PlaylistFormat> PlaylistFormats() {
    return Formats;
}

std::string PlaylistTypesText() {
    std::string types;
    for (const PlaylistFormat& format : Formats) {
        types += (types.empty() ? "" : ", ") + ToUtf8(format.type);
    }
    return types;
}

const PlaylistFormat* PlaylistFormatOf(std::u16string_view path) {
    for (const auto& format : Formats) {
        if (path.size() >= format.type.size() &&
            EqualsIgnoreCase(path.substr(path.size() - format.type.size()), format.type)) {
            return &format;
        }
    }
    return nullptr;
}

std::size_t PlaylistExtensionLength(std::u16string_view name) {
    for (const PlaylistFormat& format : Formats) {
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
    std::string list;
    for (auto format = Formats.begin(); format != Formats.end(); ++format) {
        auto same = [&](const PlaylistFormat& other) { return other.mimeType == format->mimeType; };
        if (std::find_if(Formats.begin(), format, same) == format) {
            list += std::string(format->mimeType) + ';';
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
        notHeld += static_cast<std::size_t>(std::count_if(
            entries.begin() + begin, entries.begin() + end, [](const PlaylistEntry& entry) {
                return !AnsiCanHold(entry.location) || !AnsiCanHold(entry.Title()) ||
                       !AnsiCanHold(entry.Creator()) || !AnsiCanHold(entry.Album());
            }));
    });
    return notHeld;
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
