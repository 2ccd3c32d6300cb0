#pragma once
// The temporaries of files written in place (a save, a copy): a fresh file in the target's folder,
// renamed over the target once complete. Named ".tunewright-" and up to nine digits, and locked
// (flock) for as long as the name exists, so an unlocked one was left by a writer that was killed.

#include <sys/stat.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/open_beneath.h"

bool IsTemporaryName(std::string_view name);
bool SameFile(const struct stat& a, const struct stat& b);
/// Removes the temporaries that killed writers left in the folder; a writer still running keeps
/// its own, as it holds the lock.
void RemoveStaleTemporaries(int folder);
/// Makes a temporary in the folder, has fill write it (given its descriptor) and returns its name;
/// `lock` keeps the file open and locked until the caller has renamed it. Where the file system
/// has unnamed files (O_TMPFILE) the name appears only once fill succeeded, so a writer killed
/// meanwhile leaves nothing; elsewhere its named temporary stays until the next clean-up of the
/// folder. When fill fails, nothing stays.
std::optional<std::string> WriteTemporary(int folder, const std::function<bool(int fd)>& fill,
                                          FileDescriptor& lock);
