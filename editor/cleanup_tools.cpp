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

// Deletes the rows of the doomed entries and reports their number.
bool RemoveAndReport(EntryListCtrl& list, const CleanupVerdict& verdict, std::u16string message,
                     Services& services, QWidget* parent) {
    if (verdict.removed > 0) {
        WaitCursor wait;
        list.DeleteRows(verdict.doomed);
    }
    services.messages.Show(parent, message, MessageKind::Plain);
    return verdict.removed > 0;
}

// Column 1 of every row, top first.
std::vector<std::u16string> Entries(const EntryListCtrl& list) {
    std::vector<std::u16string> entries;
    entries.reserve(static_cast<std::size_t>(list.RowCount()));
    for (int row = 0; row < list.RowCount(); ++row) {
        entries.push_back(list.Text(row, LocationColumn));
    }
    return entries;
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

CleanupVerdict FindDuplicateEntries(const std::vector<std::u16string>& entries) {
    // An entry goes when any entry above it is equal ignoring case; equality is transitive, so
    // that is every entry but the first of its kind, found in one pass over case-folded texts.
    CleanupVerdict verdict{std::vector<bool>(entries.size(), false)};
    std::unordered_set<std::u16string> seen;
    seen.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!seen.insert(LowerCase(entries[i])).second) {
            verdict.doomed[i] = true;
            ++verdict.removed;
        }
    }
    return verdict;
}

CleanupVerdict FindMissingEntries(const std::vector<std::u16string>& entries,
                                  const DeviceFileSystem& files) {
    CleanupVerdict verdict{std::vector<bool>(entries.size(), false)};
    // The entries as written: names resolve ignoring case, and their own spelling is found by its
    // exact match without listing the folder.
    std::vector<std::size_t> local;
    std::vector<std::u16string> paths;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::u16string& text = entries[i];
        auto path = PlayablePath(text);
        if (path) {
            local.push_back(i);
            paths.push_back(std::move(*path));
        }
    }
    const std::vector<bool> exists = files.ExistAll(paths);
    // A missing top-level folder is a storage card that is not inserted: whether its files are
    // there cannot be told, so they stay.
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
                known->second = files.Exists(top);
            }
            if (!known->second) {
                ++verdict.kept;
                continue;
            }
        }
        verdict.doomed[local[i]] = true;
        ++verdict.removed;
    }
    return verdict;
}

std::vector<std::pair<std::size_t, std::u16string>> MovedEntries(
    const std::vector<std::u16string>& entries, std::u16string_view oldFolder,
    std::u16string_view newFolder) {
    std::vector<std::pair<std::size_t, std::u16string>> moved;
    const std::u16string oldPath = FolderPath(oldFolder);
    const std::u16string newPath = FolderPath(newFolder);
    if (EqualsIgnoreCase(oldPath, newPath)) {
        return moved;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].starts_with(oldPath)) {
            moved.emplace_back(i, ReplaceFolder(entries[i], oldPath, newPath));
        }
    }
    return moved;
}

bool ClearDuplicateFiles(EntryListCtrl& list, Services& services, QWidget* parent) {
    if (list.RowCount() < 2) {
        return false;
    }
    CleanupVerdict verdict;
    {
        WaitCursor wait;
        verdict = FindDuplicateEntries(Entries(list));
    }
    return RemoveAndReport(list, verdict,
                           CountMessage(verdict.removed, u"No duplicate files found.",
                                        u"1 duplicate file found and removed from the playlist.",
                                        u"%d duplicate files found and removed from the playlist."),
                           services, parent);
}

bool ClearMissingFiles(EntryListCtrl& list, Services& services, QWidget* parent) {
    if (list.RowCount() == 0) {
        return false;
    }
    CleanupVerdict verdict;
    {
        WaitCursor wait;
        verdict = FindMissingEntries(Entries(list), services.files);
    }
    std::u16string message = CountMessage(verdict.removed, u"No missing files found.",
                                          u"1 missing file found and removed from the playlist.",
                                          u"%d missing files found and removed from the playlist.");
    if (verdict.kept > 0) {
        message += u"\n";
        message += verdict.kept == 1 ? std::u16string(
                                           u"1 entry is on a storage card that is not present "
                                           u"and was kept.")
                                     : ReplaceAll(
                                           u"%d entries are on a storage card that is not present "
                                           u"and were kept.",
                                           u"%d", DecimalText(verdict.kept));
    }
    return RemoveAndReport(list, verdict, std::move(message), services, parent);
}

std::vector<std::u16string> CollectCardCandidates(const std::vector<std::u16string>& entries) {
    std::vector<std::u16string> candidates;
    std::unordered_set<std::u16string> seen;
    for (std::u16string entry : entries) {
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
    const std::vector<std::u16string> entries = Entries(list);
    const std::vector<std::u16string> candidates = CollectCardCandidates(entries);
    if (candidates.empty()) {
        return false;
    }
    StorageCardDialog dialog(candidates, EnumerateStorageCards(services.files), parent);
    if (dialog.ClosesAtOnce() || services.modal.RunDialog(dialog) != QDialog::Accepted) {
        return false;
    }
    const auto moved = MovedEntries(entries, dialog.OldFolder(), dialog.NewFolder());
    for (const auto& [row, entry] : moved) {
        list.SetText(static_cast<int>(row), LocationColumn, entry);
    }
    return !moved.empty();
}
