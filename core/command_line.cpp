#include "core/command_line.h"

#include "core/playlist.h"
#include "core/playlist_formats.h"
#include "core/text.h"

ClassifiedCommandLine ClassifyCommandLine(std::u16string_view arguments) {
    ClassifiedCommandLine result;
    result.text = Trim(arguments);
    const std::u16string& text = result.text;
    if (text.starts_with(u'\\')) {
        // A backslash, a name and the type: ".m3u" gives five characters, ".m3u8" six.
        const PlaylistFormat* format = PlaylistFormatOf(text);
        if (format && text.size() >= format->type.size() + 2) {
            result.mode = StartOpenPlaylist;
        }
    } else if (EqualsIgnoreCase(text, u"-p")) {
        result.mode = StartPodcastQuickLaunch;
    }
    return result;
}
