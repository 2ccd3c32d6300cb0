/*
 * Finds playlist entries whose files are gone and judges where those files went. MissingEntries
 * collects the absent paths, a walk with MovedFileVisitor fills a MovedFileIndex, and Judge looks
 * each path up in it. The index has to be sealed between the walk and the lookups. One
 * FindMovedEntries does its own walk for a known set of missing paths; the other reuses the index
 * of WalkDevice, so that many playlists can share one walk.
 */
#include "headless/find_moved.h"

#include "core/entry_names.h"
#include "core/folder_rules.h"
#include "core/playlist_formats.h"
#include "core/text.h"
#include "platform/device_file_system.h"
#include "platform/device_walk.h"

namespace {

// The device search's walk, keeping the files the index wants and, when asked, the playlists.
class MovedFileVisitor final : public WalkVisitor {
  public:
    MovedFileVisitor(MovedFileIndex& index, std::vector<std::u16string>* playlists)
        : index(index), playlists(playlists) {}

    bool Enter(std::u16string_view folderPath) const override {
        // The same test as in the playlist search's visitor; if the two differed, WalkDevice would
        // list other playlists than that search.
        return !IsExcludedFolder(folderPath, true) && !IsHiddenName(folderPath);
    }
    bool Keep(std::u16string_view name) const override {
        return !IsHiddenName(name) &&
               (index.Wanted(name) || (playlists && HasPlaylistExtension(name)));
    }
    void File(std::u16string_view folder, std::u16string_view name, std::int64_t) override {
        if (playlists && HasPlaylistExtension(name)) {
            playlists->push_back(std::u16string(folder) + std::u16string(name));
        }
        // Playlist files get here too, since they can themselves be candidates for a moved entry.
        index.Add(folder, name);
    }

  private:
    MovedFileIndex& index;
    std::vector<std::u16string>* playlists;
};

// The missing local entries of a list, without verdicts yet. A file an earlier walk found needs
// no test of its own.
std::vector<MissingEntry> MissingEntries(const DeviceFileSystem& files,
                                         const std::vector<PlaylistEntry>& entries,
                                         const MovedFileIndex* walked) {
    std::vector<std::size_t> rows;
    std::vector<std::u16string> paths;
    for (std::size_t row = 0; row < entries.size(); ++row) {
        if (auto path = PlayablePath(entries[row].location);
            path && !(walked && walked->Holds(*path))) {
            // rows and paths grow together, so index i below means the same entry in both, and all
            // paths are tested in a single call.
            rows.push_back(row);
            paths.push_back(std::move(*path));
        }
    }
    std::vector<MissingEntry> missing;
    const std::vector<bool> exists = files.ExistAll(paths);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (!exists[i]) {
            missing.push_back({rows[i], std::move(paths[i]), {}});
        }
    }
    return missing;
}

// Needs a sealed index and fills in the moved field that MissingEntries left at its default.
void Judge(std::vector<MissingEntry>& entries, const MovedFileIndex& index) {
    for (MissingEntry& entry : entries) {
        entry.moved = FindMovedFile(entry.path, index);
    }
}

}  // namespace

std::vector<std::vector<MissingEntry>> FindMovedEntries(
    const DeviceFileSystem& files, const std::vector<const std::vector<PlaylistEntry>*>& lists) {
    std::vector<std::vector<MissingEntry>> missing;
    std::vector<std::u16string> missingPaths;
    for (const std::vector<PlaylistEntry>* entries : lists) {
        missing.push_back(MissingEntries(files, *entries, nullptr));
        for (const MissingEntry& entry : missing.back()) {
            // The paths of all lists go into one index, which is why a single walk serves them
            // all; the entries keep their own copies.
            missingPaths.push_back(entry.path);
        }
    }
    // With nothing missing the costly walk of the device is spared; each list still has its own,
    // empty, result.
    if (missingPaths.empty()) {
        return missing;
    }
    MovedFileIndex index(missingPaths);
    MovedFileVisitor visitor(index, nullptr);
    WalkFolder(files, u"\\", WalkDetail::Names, visitor);
    index.Seal();
    for (auto& entries : missing) {
        Judge(entries, index);
    }
    return missing;
}

std::vector<MissingEntry> FindMovedEntries(const DeviceFileSystem& files,
                                           const std::vector<PlaylistEntry>& entries,
                                           const MovedFileIndex& walked) {
    std::vector<MissingEntry> missing = MissingEntries(files, entries, &walked);
    Judge(missing, walked);
    return missing;
}

WalkedDevice WalkDevice(const DeviceFileSystem& files) {
    WalkedDevice device;
    // The visitor writes straight into device, and passing the playlists is what makes it collect
    // them as well.
    MovedFileVisitor visitor(device.files, &device.playlists);
    WalkFolder(files, u"\\", WalkDetail::Names, visitor);
    device.files.Seal();
    return device;
}

std::u16string RelinkedLocation(std::u16string_view location, std::u16string_view path) {
    constexpr std::u16string_view FileScheme = u"file://";
    if (StartsWithIgnoreCase(location, FileScheme)) {
        return std::u16string(location.substr(0, FileScheme.size())) + std::u16string(path);
    }
    return std::u16string(path);
}
