#include "core/command_line.h"

#include "core/playlist.h"
#include "core/text.h"

ClassifiedCommandLine ClassifyCommandLine(std::u16string_view arguments) {
    ClassifiedCommandLine result;
    result.text = Trim(arguments);
    const std::u16string& text = result.text;
    if (text.starts_with(u'\\')) {
        std::u16string type = TypeSuffix(text);
        if (text.size() >= 5 && (EqualsIgnoreCase(type, u"asx") || EqualsIgnoreCase(type, u"pls") ||
                                 EqualsIgnoreCase(type, u"m3u"))) {
            result.mode = StartOpenPlaylist;
        }
    } else if (EqualsIgnoreCase(text, u"-p")) {
        result.mode = StartPodcastQuickLaunch;
    }
    return result;
}
