#pragma once
// The three clean-up commands of the editor's "Tools" menu. They work on the list's rows (column
// 1 holds each entry's full text) and return true when they changed a row, so that the caller
// marks the playlist modified.

#include <string>
#include <vector>

class DeviceFileSystem;
class EntryListCtrl;
class QWidget;
struct Services;

/// Removes every row whose entry equals one above it ignoring letter case (the topmost stays)
/// and reports how many went. Fewer than two rows: nothing, no message.
bool ClearDuplicateFiles(EntryListCtrl& list, Services& services, QWidget* parent);
/// Removes local rows ("\" or "file://\") whose file does not exist and reports how many went.
/// Rows whose top-level folder is missing (a storage card that is not inserted) stay, and the
/// message says how many. Stream addresses stay untested. No rows: nothing, no message.
bool ClearMissingFiles(EntryListCtrl& list, Services& services, QWidget* parent);
/// Asks for an original and a new top-level folder and moves the local rows from one to the
/// other. Nothing happens (and nothing is asked) without rows, candidates or a storage card.
bool UpdateStorageCardPath(EntryListCtrl& list, Services& services, QWidget* parent);

/// The top-level folders of the local rows, in row order, each once ignoring letter case; a file
/// in the root folder gives none.
std::vector<std::u16string> CollectCardCandidates(const EntryListCtrl& list);
/// The folder names of the mounted storage cards, at most five, empty names left out.
std::vector<std::u16string> EnumerateStorageCards(const DeviceFileSystem& files);
