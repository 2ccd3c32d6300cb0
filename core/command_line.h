/*
 * Tells a start with a playlist path or "-p" from a plain one, keeping the trimmed text.
 */
#pragma once

#include <string>
#include <string_view>

enum StartMode { StartNormal = 0, StartOpenPlaylist = 1, StartPodcastQuickLaunch = 2 };

struct ClassifiedCommandLine {
    StartMode mode = StartNormal;
    std::u16string text;  // the trimmed argument text
};

ClassifiedCommandLine ClassifyCommandLine(std::u16string_view arguments);
