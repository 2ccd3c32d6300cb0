#pragma once
// The podcast folder's media files, newest first across all subfolders, and their time texts.

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/playlist.h"

class DeviceFileSystem;
class LocaleClock;

inline constexpr std::array<std::u16string_view, 13> PodcastExtensions{
    u".wma", u".wmv", u".aac", u".mov", u".ogg",  u".avi", u".mpeg",
    u".mp3", u".mp4", u".m4a", u".m4v", u".opus", u".flac"};

/// The podcast folder's media files, newest first; index i of each list is the same file.
struct PodcastList {
    std::vector<std::u16string> paths;
    std::vector<std::u16string> names;
    std::vector<std::u16string> folders;
    void Clear() {
        paths.clear();
        names.clear();
        folders.clear();
    }
};

/// The time of a file whose status cannot be read: older than every real one.
inline constexpr std::int64_t OldestFileTime = std::numeric_limits<std::int64_t>::min();

/// HasMediaType with PodcastExtensions: "ep.mp3.tmp", "talk.mpeg4" and ".mp3" are no episodes.
bool IsPodcastFileName(std::u16string_view name);

/// The text of a file's last-write time (whole Unix seconds, as the scan read it): short date,
/// one blank, the default time format with "Am"/"Pm" evened to "AM"/"PM"; empty for
/// OldestFileTime.
std::u16string TimeText(const LocaleClock& clock, std::int64_t seconds);

/// Replaces list with the podcast files of folder (ending in "\") and all its subfolders, no
/// folder left out: latest last-write time first, and among equal times the file found later
/// first. Reads each file's status once; times, when given, receives the times read, in the
/// list's order.
void ScanPodcastFolder(const DeviceFileSystem& files, std::u16string_view folder, PodcastList& list,
                       std::vector<std::int64_t>* times = nullptr);
