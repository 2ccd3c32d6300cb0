#pragma once
// The media files the program adds to playlists: the handheld's three types, then the audio
// files of a desktop library.

#include <array>
#include <string_view>

/// In the media chooser's base order; the first three have filters of their own.
inline constexpr std::array<std::u16string_view, 9> MediaTypes{
    u"mp3", u"wma", u"wmv", u"flac", u"ogg", u"opus", u"m4a", u"aac", u"wav"};
/// The same with their dots, as the folder import looks for them.
inline constexpr std::array<std::u16string_view, 9> MediaExtensions{
    u".mp3", u".wma", u".wmv", u".flac", u".ogg", u".opus", u".m4a", u".aac", u".wav"};
static_assert([] {
    for (std::size_t i = 0; i < MediaTypes.size(); ++i) {
        if (MediaExtensions[i].substr(1) != MediaTypes[i]) {
            return false;
        }
    }
    return true;
}());
