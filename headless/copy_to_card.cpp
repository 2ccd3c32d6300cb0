/*
 * Copies the local files of a playlist to a folder on a mounted card and then saves a playlist of
 * the copies there. CopyToStorageCard first settles the card, the target names and the files that
 * really need copying, then checks that the folder is writable and the space is enough, and only
 * then makes folders and copies. Each early return leaves the reason in result.status, which
 * otherwise stays Done. The folder helpers work on device paths with backslashes, and ExistingPart
 * is what tells them where the present folders end and the new ones begin.
 */
#include "headless/copy_to_card.h"

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <unordered_set>

#include "core/card_copy_rule.h"
#include "core/entry_names.h"
#include "core/playlist_file.h"
#include "core/text.h"
#include "platform/device_file_system.h"
#include "platform/file_copy.h"

namespace {

// Stops at one character, so the root "\" stays as it is while "\Card\\" becomes "\Card".
std::u16string_view WithoutTrailingSlash(std::u16string_view path) {
    while (path.size() > 1 && path.ends_with(u'\\')) {
        path.remove_suffix(1);
    }
    return path;
}

bool IsFolder(const DeviceFileSystem& files, std::u16string_view path) {
    const auto attributes = files.Attributes(path);
    return attributes && (*attributes & FileAttributeDirectory);
}

// The folders of a path that exist already end at the returned length; the rest are to be made.
std::size_t ExistingPart(const DeviceFileSystem& files, std::u16string_view path) {
    if (!path.starts_with(u'\\')) {
        return 0;
    }
    std::size_t end = path.size();
    // Cuts one name off the end per round. With only "\Card" present, "\Card\A\B" is tried at
    // lengths 9, 7 and 5, and 5 is returned; if not even the top folder exists the result is 0.
    while (end > 1 && !IsFolder(files, path.substr(0, end))) {
        end = path.rfind(u'\\', end - 1);
    }
    return end;
}

// Makes the folder and those above it that are missing; `made` remembers what exists already.
bool MakeFolders(DeviceFileSystem& files, std::u16string_view path,
                 std::unordered_set<std::u16string>& made) {
    // The key is in lower case, so two spellings of one folder cost only one look at the card.
    if (made.contains(LowerCase(path))) {
        return true;
    }
    for (std::size_t end = ExistingPart(files, path); end < path.size();) {
        // Steps to the end of the next name, so parents are made before their children: from 5 in
        // "\Card\A\B" it makes "\Card\A" (7) and then "\Card\A\B" (9).
        end = std::min(path.find(u'\\', end + 1), path.size());
        // A failed creation is no error when the folder is there all the same, for example because
        // something else made it in the meantime.
        if (!files.CreateFolder(path.substr(0, end)) && !IsFolder(files, path.substr(0, end))) {
            return false;
        }
    }
    made.insert(LowerCase(path));
    return true;
}

// A FAT card keeps modification times in steps of two seconds.
bool SameTime(std::int64_t source, std::int64_t target, bool fat) {
    // With fat, a source time of 101 matches 100 or 102, whichever way it was rounded, but not
    // 103.
    return fat ? std::llabs(source - target) <= 1 : source == target;
}

// The result has no trailing backslash, the form MakeFolders expects; a path without any backslash
// comes back whole.
std::u16string FolderOf(std::u16string_view path) {
    return std::u16string(path.substr(0, path.rfind(u'\\')));
}

// The folder as the card spells the part of it that exists, so the playlist names what is there.
std::u16string SpelledAsThere(const DeviceFileSystem& files, std::u16string_view folder) {
    const std::size_t existing = ExistingPart(files, folder);
    const auto host = files.HostPath(folder.substr(0, existing));
    const auto spelled = host ? files.DevicePathOf(*host) : std::nullopt;
    // The spelling comes from a trip to the host path and back. It is taken only when it differs
    // from the given one in nothing but case; a result naming another path would move the copies
    // elsewhere.
    if (!spelled || !EqualsIgnoreCase(*spelled, folder.substr(0, existing))) {
        return std::u16string(folder);
    }
    // Only the existing part is respelled: "\storage card\New" can become "\Storage Card\New", and
    // the names still to be made stay as given.
    return *spelled + std::u16string(folder.substr(existing));
}

}  // namespace

std::u16string CardPlaylistPath(std::u16string_view playlistPath, std::u16string_view folder,
                                bool fatNames) {
    // Without a backslash rfind gives npos, and adding 1 wraps to 0, so the whole path is taken as
    // the name.
    std::u16string name(playlistPath.substr(playlistPath.rfind(u'\\') + 1));
    if (name.empty()) {
        name = u"Playlist.asx";
    }
    std::u16string path(WithoutTrailingSlash(folder));
    if (!path.ends_with(u'\\')) {
        path += u'\\';
    }
    // Only the name is fitted to FAT; the folder part is used as given.
    return path + (fatNames ? FatName(name) : name);
}

CardCopyResult CopyToStorageCard(DeviceFileSystem& files, const std::vector<PlaylistEntry>& entries,
                                 std::u16string_view playlistPath, std::u16string_view given,
                                 const std::function<bool(const CardCopyProgress&)>& progress) {
    CardCopyResult result;
    const std::u16string spelled = SpelledAsThere(files, WithoutTrailingSlash(given));
    // A view into spelled, which therefore has to outlive every use of folder below.
    const std::u16string_view folder = spelled;
    // card will point into this list, so cards must stay in scope as long as card is used.
    const CardList cards = files.Cards();
    const CardMount* card = nullptr;
    if (folder.starts_with(u'\\')) {
        // "\Card\Music" gives "Card". For "\Card" alone find returns npos, and the huge count is
        // cut to the rest of the string.
        const std::u16string_view top = folder.substr(1, folder.find(u'\\', 1) - 1);
        for (const CardMount& mounted : *cards) {
            if (EqualsIgnoreCase(mounted.name, top)) {
                card = &mounted;
                break;
            }
        }
    }
    // Being in the list of cards is not enough; the card's root must also answer as a folder at
    // this moment.
    if (!card || !IsFolder(files, u"\\" + card->name)) {
        result.status = CardCopyStatus::NoCard;
        return result;
    }
    const bool fat = IsFatFileSystem(card->fileSystem);
    result.playlist = CardPlaylistPath(playlistPath, folder, fat);
    // Tested before anything is written, because the save at the end would otherwise replace the
    // playlist being copied.
    if (EqualsIgnoreCase(result.playlist, playlistPath)) {
        result.status = CardCopyStatus::SamePlaylist;
        return result;
    }

    // Runs parallel to entries. An entry without a playable path keeps false here but is not added
    // to missingFiles.
    std::vector<bool> exists(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (auto path = PlayablePath(entries[i].location)) {
            const auto size = files.FileSize(*path);
            exists[i] = size.has_value();
            if (!size) {
                result.missingFiles.push_back(std::move(*path));
            }
        }
    }
    const CardCopyPlan plan = PlanCardCopy(entries, exists, folder, fat);
    result.missing = plan.missing;

    // What must be copied: a file already there with its size and time is left as it is.
    std::vector<const CardCopyFile*> toCopy;
    std::vector<std::uint64_t> toCopySizes;
    for (const CardCopyFile& file : plan.files) {
        const std::uint64_t size = files.FileSize(file.source).value_or(0);
        const auto targetSize = files.FileSize(file.target);
        const auto sourceTime = files.LastWriteTime(file.source);
        const auto targetTime = files.LastWriteTime(file.target);
        // An absent target has no size, which is unequal even to a source size of 0, so empty
        // files are copied too. A time that cannot be read on either side also leads to a copy.
        if (targetSize == size && sourceTime && targetTime &&
            SameTime(*sourceTime, *targetTime, fat)) {
            ++result.alreadyThere;
            continue;
        }
        // The pointers refer into plan.files, which must not change from here on; toCopySizes
        // keeps the measured size at the same index.
        toCopy.push_back(&file);
        toCopySizes.push_back(size);
        result.needed += size;
    }

    const std::u16string cardRoot = u"\\" + card->name;
    const std::size_t existing = ExistingPart(files, folder);
    // The first folder to make must not be taken by a file.
    const std::u16string_view firstMissing =
        folder.substr(0, std::min(folder.find(u'\\', existing + 1), folder.size()));
    if (!IsWritableFolder(files, folder.substr(0, existing)) ||
        (existing < folder.size() && files.Exists(firstMissing))) {
        result.status = CardCopyStatus::NotWritable;
        return result;
    }
    // Unknown free space counts as 0: any bytes to copy are then refused, but a run that needs
    // none still goes on to write the playlist.
    result.available = FreeSpace(files, cardRoot).value_or(0);
    if (result.needed > result.available) {
        result.status = CardCopyStatus::NotEnoughSpace;
        return result;
    }
    std::unordered_set<std::u16string> made;
    // Comes after the space check so that a refused copy leaves no new folders on the card.
    if (!MakeFolders(files, folder, made)) {
        result.status = CardCopyStatus::NotWritable;
        return result;
    }

    CardCopyProgress shown{{}, 0, result.needed};
    std::unordered_set<std::u16string> cleaned;
    for (std::size_t i = 0; i < toCopy.size(); ++i) {
        const CardCopyFile& file = *toCopy[i];
        const std::u16string targetFolder = FolderOf(file.target);
        if (!MakeFolders(files, targetFolder, made)) {
            result.status = CardCopyStatus::CopyFailed;
            result.failedFile = file.source;
            result.error = EACCES;
            return result;
        }
        // The insert succeeds only the first time a folder turns up, so leftovers are removed once
        // per folder, before the first copy into it.
        if (cleaned.insert(LowerCase(targetFolder)).second) {
            RemoveStaleTemporaries(files, targetFolder);
        }
        shown.file = file.source;
        if (!progress(shown)) {
            result.status = CardCopyStatus::Stopped;
            return result;
        }
        const std::uint64_t before = shown.bytesDone;
        const CopyOutcome outcome =
            CopyDeviceFile(files, file.source, file.target, [&](std::uint64_t copied) {
                // The copier counts within the current file, while progress wants the whole run:
                // 100 bytes done before and 40 of this file are shown as 140.
                shown.bytesDone = before + copied;
                return progress(shown);
            });
        if (outcome.status != CopyStatus::Copied) {
            // A stop in the middle of a file also fills failedFile and error, so status has to be
            // read first.
            result.status = outcome.status == CopyStatus::Stopped ? CardCopyStatus::Stopped
                                                                  : CardCopyStatus::CopyFailed;
            result.failedFile = file.source;
            result.error = outcome.error;
            return result;
        }
        // A file that grew or shrank since it was measured still counts as what it was.
        shown.bytesDone = before + toCopySizes[i];
        ++result.copied;
    }
    // A stop asked for after the last file (or with none to copy) still keeps the playlist out.
    if (!progress(shown)) {
        result.status = CardCopyStatus::Stopped;
        return result;
    }
    // Saved last, so the playlist is not on the card before the files it names.
    if (SavePlaylistFile(files, result.playlist, plan.entries) != SaveOutcome::Written) {
        result.status = CardCopyStatus::PlaylistFailed;
    }
    return result;
}
