#pragma once
// The three clean-up commands of the editor's "Tools" menu. What goes or changes is decided on
// the entries alone (the Find and Moved functions); the commands apply the verdict to the
// document as one step each.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/playlist_document.h"

class DeviceFileSystem;
class QWidget;
class RegistryStore;
struct Services;

/// Which entries a clean-up removes (doomed[i] for entry i) and how many, and how many it kept
/// because their storage card is not inserted.
struct CleanupVerdict {
    std::vector<bool> doomed;
    int removed = 0;
    int kept = 0;
};

/// The local entries ("\" or "file://\") whose file does not exist. Entries whose top-level
/// folder is missing (a storage card that is not inserted) are kept and counted; stream addresses
/// are not tested.
CleanupVerdict FindMissingEntries(const std::vector<PlaylistEntry>& entries,
                                  const DeviceFileSystem& files);
/// The top-level folders of the local entries, in order, each once ignoring letter case; a file
/// in the root folder gives none.
std::vector<std::u16string> CollectCardCandidates(const std::vector<PlaylistEntry>& entries);
/// The entries that begin with the top-level folder oldFolder in its exact letter case, each
/// with every occurrence of that folder replaced by newFolder, as (index, new text). None when
/// the two names are equal ignoring case.
std::vector<std::pair<std::size_t, std::u16string>> MovedEntries(
    const std::vector<PlaylistEntry>& entries, std::u16string_view oldFolder,
    std::u16string_view newFolder);
/// The folder names of the mounted storage cards, at most five, empty names left out.
std::vector<std::u16string> EnumerateStorageCards(const DeviceFileSystem& files);

/// What a clean-up removed and the message that says so.
struct CleanupOutcome {
    RowSet removed;
    std::u16string message;
};

/// Removes every entry equal to one above it ignoring letter case (the topmost stays). Fewer
/// than two rows: nothing, no message (nullopt).
std::optional<CleanupOutcome> ClearDuplicateFiles(PlaylistDocument& document);
/// Removes the entries FindMissingEntries dooms and says how many went and how many were kept.
/// No rows: nothing, no message.
std::optional<CleanupOutcome> ClearMissingFiles(PlaylistDocument& document,
                                                const DeviceFileSystem& files,
                                                RegistryStore& registry);
/// "No storage card is present.", where a command needs a mounted card.
void ShowNoStorageCard(Services& services, QWidget* parent);
/// Asks for an original and a new top-level folder and moves the local entries from one to the
/// other, as one step; true when one changed. Nothing happens (and nothing is asked) without
/// rows or candidates; without a storage card it says so.
bool UpdateStorageCardPath(PlaylistDocument& document, Services& services, QWidget* parent);
