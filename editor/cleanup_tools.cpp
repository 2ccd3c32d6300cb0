#include "editor/cleanup_tools.h"

#include <unordered_map>
#include <unordered_set>

#include "core/text.h"
#include "editor/entry_list_ctrl.h"
#include "editor/entry_rules.h"
#include "editor/storage_card_dialog.h"
#include "platform/storage_cards.h"
#include "platform/ui/services.h"
#include "platform/ui/wait_cursor.h"

namespace {

constexpr std::size_t MaxCards = 5;
constexpr std::u16string_view FileScheme = u"file://\\";

// "No ... found.", "1 ... found and removed ..." or the "%d" form with the count.
std::u16string CountMessage(int removed, std::u16string_view none, std::u16string_view one,
                            std::u16string_view many) {
    if (removed == 0) {
        return std::u16string(none);
    }
    if (removed == 1) {
        return std::u16string(one);
    }
    return ReplaceAll(many, u"%d", DecimalText(removed));
}

// Deletes the flagged rows and reports their number.
bool RemoveAndReport(EntryListCtrl& list, const std::vector<bool>& doomed, int removed,
                     std::u16string message, Services& services, QWidget* parent) {
    if (removed > 0) {
        WaitCursor wait;
        list.DeleteRows(doomed);
    }
    services.messages.Show(parent, message, MessageKind::Plain);
    return removed > 0;
}

// "\name\", the path of a top-level folder.
std::u16string FolderPath(std::u16string_view name) {
    std::u16string path(1, u'\\');
    path.append(name);
    path.push_back(u'\\');
    return path;
}

// Every occurrence of oldPath ("\old\") becomes newPath ("\new\"). Neighbouring folders
// share their backslash, so the scan resumes on the closing backslash of a match:
// \Storage Card\Storage Card\d.mp3 becomes \SD Card\SD Card\d.mp3.
std::u16string ReplaceFolder(std::u16string_view entry, std::u16string_view oldPath,
                             std::u16string_view newPath) {
    std::u16string result;
    std::size_t at = 0;
    while (at < entry.size()) {
        if (entry.substr(at, oldPath.size()) == oldPath) {
            result.append(newPath.substr(0, newPath.size() - 1));
            at += oldPath.size() - 1;
        } else {
            result.push_back(entry[at]);
            ++at;
        }
    }
    return result;
}

}  // namespace

bool ClearDuplicateFiles(EntryListCtrl& list, Services& services, QWidget* parent) {
    const int rows = list.RowCount();
    if (rows < 2) {
        return false;
    }
    // A row goes when any row above it is equal ignoring case; equality is transitive, so that
    // is every row but the first of its kind, found in one pass over case-folded texts.
    std::vector<bool> doomed(static_cast<std::size_t>(rows), false);
    int removed = 0;
    {
        WaitCursor wait;
        std::unordered_set<std::u16string> seen;
        seen.reserve(static_cast<std::size_t>(rows));
        for (int row = 0; row < rows; ++row) {
            if (!seen.insert(LowerCase(list.Text(row, LocationColumn))).second) {
                doomed[row] = true;
                ++removed;
            }
        }
    }
    return RemoveAndReport(list, doomed, removed,
                           CountMessage(removed, u"No duplicate files found.",
                                        u"1 duplicate file found and removed from the playlist.",
                                        u"%d duplicate files found and removed from the playlist."),
                           services, parent);
}

bool ClearMissingFiles(EntryListCtrl& list, Services& services, QWidget* parent) {
    const int rows = list.RowCount();
    if (rows == 0) {
        return false;
    }
    std::vector<bool> doomed(static_cast<std::size_t>(rows), false);
    int removed = 0;
    int kept = 0;
    {
        WaitCursor wait;
        // The entries as written: names resolve ignoring case, and their own spelling is found
        // by its exact match without listing the folder.
        std::vector<int> localRows;
        std::vector<std::u16string> paths;
        for (int row = 0; row < rows; ++row) {
            std::u16string text = list.Text(row, LocationColumn);
            // A plain device path is its own playable path; only the others need converting.
            auto path =
                text.starts_with(u'\\') ? std::optional(std::move(text)) : PlayablePath(text);
            if (path) {
                localRows.push_back(row);
                paths.push_back(std::move(*path));
            }
        }
        const std::vector<bool> exists = services.files.ExistAll(paths);
        // A missing top-level folder is a storage card that is not inserted: whether its files
        // are there cannot be told, so they stay.
        std::unordered_map<std::u16string, bool> topFolders;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            if (exists[i]) {
                continue;
            }
            const std::size_t folderEnd = paths[i].find(u'\\', 1);
            if (folderEnd != std::u16string::npos) {
                std::u16string top = paths[i].substr(0, folderEnd);
                auto [known, added] = topFolders.try_emplace(top);
                if (added) {
                    known->second = services.files.Exists(top);
                }
                if (!known->second) {
                    ++kept;
                    continue;
                }
            }
            doomed[static_cast<std::size_t>(localRows[i])] = true;
            ++removed;
        }
    }
    std::u16string message = CountMessage(removed, u"No missing files found.",
                                          u"1 missing file found and removed from the playlist.",
                                          u"%d missing files found and removed from the playlist.");
    if (kept > 0) {
        message += u"\n";
        message += kept == 1 ? std::u16string(
                                   u"1 entry is on a storage card that is not present "
                                   u"and was kept.")
                             : ReplaceAll(
                                   u"%d entries are on a storage card that is not present "
                                   u"and were kept.",
                                   u"%d", DecimalText(kept));
    }
    return RemoveAndReport(list, doomed, removed, std::move(message), services, parent);
}

std::vector<std::u16string> CollectCardCandidates(const EntryListCtrl& list) {
    std::vector<std::u16string> candidates;
    std::unordered_set<std::u16string> seen;
    for (int row = 0; row < list.RowCount(); ++row) {
        std::u16string entry = list.Text(row, LocationColumn);
        if (entry.starts_with(FileScheme)) {
            entry = ReplaceAll(entry, FileScheme, u"\\");
        } else if (!entry.starts_with(u'\\')) {
            continue;
        }
        const std::size_t folderEnd = entry.find(u'\\', 1);
        if (folderEnd == std::u16string::npos) {
            continue;
        }
        std::u16string candidate = entry.substr(1, folderEnd - 1);
        if (seen.insert(LowerCase(candidate)).second) {
            candidates.push_back(std::move(candidate));
        }
    }
    return candidates;
}

std::vector<std::u16string> EnumerateStorageCards(const DeviceFileSystem& files) {
    std::vector<std::u16string> names;
    StorageCards cards(files);
    CardFindData card;
    std::size_t taken = 0;
    for (bool found = cards.FindFirstCard(card); found && taken < MaxCards;
         found = cards.FindNextCard(card)) {
        ++taken;
        if (!card.fileName.empty()) {
            names.push_back(card.fileName);
        }
    }
    return names;
}

bool UpdateStorageCardPath(EntryListCtrl& list, Services& services, QWidget* parent) {
    if (list.RowCount() == 0) {
        return false;
    }
    const std::vector<std::u16string> candidates = CollectCardCandidates(list);
    if (candidates.empty()) {
        return false;
    }
    StorageCardDialog dialog(candidates, EnumerateStorageCards(services.files), parent);
    if (dialog.ClosesAtOnce() || services.modal.RunDialog(dialog) != QDialog::Accepted) {
        return false;
    }
    const std::u16string oldPath = FolderPath(dialog.OldFolder());
    const std::u16string newPath = FolderPath(dialog.NewFolder());
    if (EqualsIgnoreCase(oldPath, newPath)) {
        return false;
    }
    bool changed = false;
    for (int row = 0; row < list.RowCount(); ++row) {
        const std::u16string entry = list.Text(row, LocationColumn);
        if (entry.starts_with(oldPath)) {
            list.SetText(row, LocationColumn, ReplaceFolder(entry, oldPath, newPath));
            changed = true;
        }
    }
    return changed;
}
