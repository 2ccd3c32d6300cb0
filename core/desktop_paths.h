#pragma once
// The desktop's playlist types name entries as the desktop's players write them: relative to the
// playlist's folder on the same volume, by their host path elsewhere.

#include <optional>
#include <string>
#include <string_view>

#include "core/file_access.h"

/// Where a playlist is being written.
struct PlaylistPlace {
    std::u16string_view path;           // its device path; empty: every local entry by host path
    const FileAccess* files = nullptr;  // without it, local entries keep their device paths
};

enum class DesktopForm {
    Slashes,  // "../Music/a.mp3" on the playlist's volume, "/media/user/Card/a.mp3" elsewhere
    // "file:///home/user/Music/a.mp3" wherever it lies: the desktop's XSPF readers take a
    // relative location for a name, not a URI, and so escape its escapes again.
    FileUri,
};

/// How a desktop type names the entries of a playlist at a place. A device path (also in the
/// handheld's "file://\" form) on the playlist's volume is relative to its folder, "/" between
/// names ("./" before a name that a reader would take for a comment or trim); elsewhere it is its
/// host path. In the URI form each is its host path as a percent-encoded "file://" URI, an
/// absolute host path read from a file too. A stream address, and anything without a host path,
/// stays as it is.
class DesktopNames {
  public:
    DesktopNames(const PlaylistPlace& place, DesktopForm form);
    /// Called from several threads at once.
    std::u16string operator()(std::u16string_view location) const;

  private:
    const FileAccess* files;
    DesktopForm form;
    std::u16string folder;  // the playlist's folder; empty: no entry is relative
    std::u16string volume;
};
/// Every byte but the unreserved ones and "/" as "%XX".
std::string PercentEncoded(std::string_view bytes);
/// Whether a URI is a path reference, which a reader percent-decodes and a writer escapes: one
/// without a scheme (no address, no "file:").
bool IsPathReference(std::u16string_view uri);
/// "%41" becomes "A"; a "%" not followed by two hexadecimal digits stays as it is. nullopt for an
/// escaped "/", which would be part of a name.
std::optional<std::string> PercentDecoded(std::string_view text);
/// The playlist's name without folder and type, the title the desktop types give the list; empty
/// without a path.
std::u16string PlaylistTitleOf(const PlaylistPlace& place);
