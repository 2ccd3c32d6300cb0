#pragma once
// Entries that other programs write name their files in other ways than the handheld does; at
// reading each becomes a device path where it lies on the device.

#include <string>
#include <string_view>

#include "core/file_access.h"

/// The device path an entry read from a playlist in `folder` (a device folder path ending with
/// "\") names:
/// - a device path ("\..."), the handheld's "file://\" form and any other address with a scheme
///   or a drive letter (a ":" in its first name) stay as read;
/// - an absolute host path ("/home/...") or a "file://" address of one (percent escapes decoded)
///   becomes its device path when it lies on the device, else stays as read;
/// - anything else is relative to the folder, with "\" or "/" between names, "." and "..";
///   one that climbs above the device root stays as read.
std::u16string PlaceEntry(std::u16string entry, std::u16string_view folder,
                          const FileAccess& files);
