/*
 * Removes duplicate and missing entries from a playlist and rewrites the card folder in entry
 * paths. For missing files and moved paths a function works on the entries alone and the document
 * then applies its answer; duplicates are found by the document itself. The two removing commands
 * return the removed rows with a message, or nullopt when there are too few rows to act on. The
 * path update runs its own dialog, fed with the folders the entries name and the cards that are
 * mounted, and returns whether it changed anything.
 */
#include "editor/cleanup_tools.h"

#include <QCoreApplication>
#include <unordered_map>
#include <unordered_set>

#include "core/playlist_document.h"
#include "core/text.h"
#include "editor/entry_rules.h"
#include "editor/storage_card_dialog.h"
#include "headless/settings_store.h"
#include "platform/storage_cards.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/services.h"
#include "resources/resource_ids.h"

namespace {

constexpr std::size_t MaxCards = 5;
// Ends with the first backslash of the path, so replacing it with a single backslash leaves a
// plain device path.
constexpr std::u16string_view FileScheme = u"file://\\";

std::u16string Tr(const char* text, int count = -1) {
    return Translated("CleanupTools", text, count);
}

// "No ... found." or "n ... found and removed ...".
std::u16string CountMessage(int removed, const char* none, const char* some) {
    return removed == 0 ? Tr(none) : Tr(some, removed);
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
        // Near the end of the entry substr returns fewer characters than oldPath has, so the
        // comparison fails and the rest is copied unchanged.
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

CleanupVerdict FindMissingEntries(const std::vector<PlaylistEntry>& entries,
                                  const DeviceFileSystem& files, RegistryStore& registry) {
    CleanupVerdict verdict{std::vector<bool>(entries.size(), false)};
    // The entries as written: names resolve ignoring case, and their own spelling is found by its
    // exact match without listing the folder.
    std::vector<std::size_t> local;
    // Runs parallel to local: paths[k] belongs to entry local[k]. If entry 0 has no playable path
    // and entry 1 has one, local[0] is 1 and a missing file sets doomed[1].
    std::vector<std::u16string> paths;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto path = PlayablePath(entries[i].location);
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
        // The search starts at 1 to pass the leading backslash. "\Storage Card\a.mp3" gives 13 and
        // the top folder "\Storage Card"; a file in the root folder gives npos and is doomed
        // without a card check.
        const std::size_t folderEnd = paths[i].find(u'\\', 1);
        if (folderEnd != std::u16string::npos) {
            std::u16string top = paths[i].substr(0, folderEnd);
            // Remembers the answer for each top-level folder, so that many missing files on one
            // card cost one file check and at most one registry check. True means that its missing
            // files may be removed.
            auto [known, added] = topFolders.try_emplace(top);
            if (added) {
                // Only a card this program has seen mounted is one that is merely not inserted.
                known->second = files.Exists(top) || !IsKnownCard(registry, top.substr(1));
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
    const std::vector<PlaylistEntry>& entries, std::u16string_view oldFolder,
    std::u16string_view newFolder) {
    std::vector<std::pair<std::size_t, std::u16string>> moved;
    const std::u16string oldPath = FolderPath(oldFolder);
    const std::u16string newPath = FolderPath(newFolder);
    // A change of letter case alone counts as no move.
    if (EqualsIgnoreCase(oldPath, newPath)) {
        return moved;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].location.starts_with(oldPath)) {
            moved.emplace_back(i, ReplaceFolder(entries[i].location, oldPath, newPath));
        }
    }
    return moved;
}

std::optional<CleanupOutcome> ClearDuplicateFiles(PlaylistDocument& document) {
    if (document.Size() < 2) {
        return std::nullopt;
    }
    RowSet removed = document.ClearDuplicates(ID_CLEAR_DUPLICATES).rows;
    // Count() must be read here, before removed is moved into the outcome below.
    std::u16string message = CountMessage(
        static_cast<int>(removed.Count()),
        QT_TRANSLATE_NOOP("CleanupTools", "No duplicate files found."),
        QT_TRANSLATE_N_NOOP("CleanupTools",
                            "%n duplicate files found and removed from the playlist."));
    return CleanupOutcome{std::move(removed), std::move(message)};
}

std::optional<CleanupOutcome> ClearMissingFiles(PlaylistDocument& document,
                                                const DeviceFileSystem& files,
                                                RegistryStore& registry) {
    if (document.Size() == 0) {
        return std::nullopt;
    }
    int kept = 0;
    // The document hands its entries to the callback and removes the rows marked true. The number
    // kept has no place in that answer, so it leaves the callback through the captured variable
    // and is read once ClearMissing has returned.
    RowSet removed = document
                         .ClearMissing(
                             [&](const std::vector<PlaylistEntry>& entries) {
                                 CleanupVerdict verdict =
                                     FindMissingEntries(entries, files, registry);
                                 kept = verdict.kept;
                                 // A member of a local is not moved by a plain return, so
                                 // std::move saves a copy of the flags.
                                 return std::move(verdict.doomed);
                             },
                             ID_CLEAR_MISSING)
                         .rows;
    std::u16string message =
        CountMessage(static_cast<int>(removed.Count()),
                     QT_TRANSLATE_NOOP("CleanupTools", "No missing files found."),
                     QT_TRANSLATE_N_NOOP("CleanupTools",
                                         "%n missing files found and removed from the playlist."));
    if (kept > 0) {
        message += u"\n";
        message +=
            Tr(QT_TRANSLATE_N_NOOP("CleanupTools",
                                   "%n entries are on a storage card that is not present and "
                                   "were kept."),
               kept);
    }
    return CleanupOutcome{std::move(removed), std::move(message)};
}

std::vector<std::u16string> CollectCardCandidates(const std::vector<PlaylistEntry>& entries) {
    std::vector<std::u16string> candidates;
    std::unordered_set<std::u16string> seen;
    for (const PlaylistEntry& given : entries) {
        std::u16string entry = given.location;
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
        // The lower-case form is only the key: of "\SD Card\a.mp3" and "\sd card\b.mp3" the first
        // spelling, "SD Card", is the one offered.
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
    // The limit applies to the cards found, not the names returned: a card with an empty name uses
    // up one of the five places.
    for (bool found = cards.FindFirstCard(card); found && taken < MaxCards;
         found = cards.FindNextCard(card)) {
        ++taken;
        if (!card.fileName.empty()) {
            names.push_back(card.fileName);
        }
    }
    return names;
}

void ShowNoStorageCard(Services& services, QWidget* parent) {
    services.messages.Show(
        parent,
        FromQString(QCoreApplication::translate("StorageCards", "No storage card is present.")),
        MessageKind::Plain);
}

// The checks run from cheap to costly, and the document is touched only in the last step. Each
// early return gives false and leaves it unchanged; of these, only the lack of a card shows a
// message.
bool UpdateStorageCardPath(PlaylistDocument& document, Services& services, QWidget* parent) {
    if (document.Size() == 0) {
        return false;
    }
    const std::vector<PlaylistEntry>& entries = document.Entries();
    const std::vector<std::u16string> candidates = CollectCardCandidates(entries);
    if (candidates.empty()) {
        return false;
    }
    const std::vector<std::u16string> cards = EnumerateStorageCards(services.files);
    if (cards.empty()) {
        ShowNoStorageCard(services, parent);
        return false;
    }
    StorageCardDialog dialog(candidates, cards, parent);
    // ClosesAtOnce() is asked first, so a dialog with nothing to ask is never run.
    if (dialog.ClosesAtOnce() || services.modal.RunDialog(dialog) != QDialog::Accepted) {
        return false;
    }
    auto moved = MovedEntries(entries, dialog.OldFolder(), dialog.NewFolder());
    // Returning here keeps a choice that moves no entry from reaching the document as a change.
    if (moved.empty()) {
        return false;
    }
    document.ChangeLocations(std::move(moved), ID_UPDATE_CARD_PATH);
    return true;
}
