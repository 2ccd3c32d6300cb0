#pragma once
// The PLAYLIST argument of the commands that read one.

#include <optional>
#include <string>
#include <vector>

#include "core/playlist_entry.h"
#include "tools/cli.h"

/// The entries of the playlist at the argument's device path; nullopt, after one line on err,
/// when it is of no known type or cannot be read. Entries the reader left out are said on err.
std::optional<std::vector<PlaylistEntry>> LoadPlaylistArgument(CliContext& context,
                                                               const std::string& path);
