#pragma once
// Finding where the files of missing entries went: among the files of the device with the same
// name (ignoring case, as the device does), the ones that keep most of the entry's folders,
// counted from the file upwards.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

/// How many folder names, from the file's folder upwards, two paths share (ignoring case):
/// \Archive\Music\Artist\Album\x.mp3 and \Music\Artist\Album\x.mp3 share three.
std::size_t SharedTrailingFolders(std::u16string_view a, std::u16string_view b);

/// The files that are candidates for moved entries, kept as runs of files of one folder and as
/// names, each spelling of a name once, so that a walk adds a file at the cost of a lookup. Each
/// folder is known by each run of folder names that ends in it, so finding the best candidates
/// costs the depth of the missing path and the folders that end as it does, however many files
/// share its name.
class MovedFileIndex {
  public:
    /// Keeps every file.
    MovedFileIndex() = default;
    /// Keeps only the files named as one of the missing paths (without folders).
    explicit MovedFileIndex(const std::vector<std::u16string>& missingPaths);
    /// Whether a file of this name is kept; safe to ask from several threads, also while files
    /// are added.
    bool Wanted(std::u16string_view name) const;
    /// Adds a file found on the device, when it is wanted: its folder (a device path ending in
    /// "\") and its name. Cheapest when the files of one folder come one after the other.
    void Add(std::u16string_view folder, std::u16string_view name);
    /// Done adding: prepares the lookups, which several threads may then ask at once.
    void Seal();

    /// The files that share the most trailing folders with path among those of its name (all
    /// equally good), at most `most` of them in path order, and how many they are; none when no
    /// file has its name.
    std::vector<std::u16string> Best(
        std::u16string_view path, std::size_t& count,
        std::size_t most = std::numeric_limits<std::size_t>::max()) const;
    /// Whether a file at path (ignoring case) was added.
    bool Holds(std::u16string_view path) const;

  private:
    static constexpr std::uint32_t None = std::numeric_limits<std::uint32_t>::max();
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view text) const {
            return std::hash<std::u16string_view>{}(text);
        }
    };
    template <typename T>
    using TextMap = std::unordered_map<std::u16string, T, TextHash, std::equal_to<>>;
    struct File {
        std::uint32_t run;
        std::uint32_t name;  // its spelling
    };
    // Files of one folder that came one after the other; a folder whose files come in several
    // runs (a walk reports them around its subfolders) is the folder of each.
    struct Run {
        std::size_t pathStart;  // in folderPaths
        std::uint32_t pathSize;
        std::uint32_t firstFile;
    };

    // Hashes of the runs of names that end a folder, and of its whole path, to the runs of files
    // in that folder, placed by their leading bits, so that a lookup reads a key or two.
    class FolderKeys {
      public:
        void Build(const std::vector<std::pair<std::uint64_t, std::uint32_t>>& keys);
        template <typename Visit>
        void ForEach(std::uint64_t hash, Visit&& visit) const;

      private:
        std::size_t Place(std::uint64_t hash) const { return shift >= 64 ? 0 : hash >> shift; }
        std::vector<std::pair<std::uint64_t, std::uint32_t>> placed;
        std::vector<std::uint32_t> firsts;
        int shift = 64;
    };

    std::u16string_view FolderOf(std::uint32_t run) const;
    std::uint32_t KindOf(std::u16string_view name) const;
    // Calls visit(File) for the files of a kind in a run.
    template <typename Visit>
    void FilesIn(std::uint32_t run, std::uint32_t kind, Visit&& visit) const;

    bool keepAll = true;
    TextMap<std::uint32_t> kinds;      // folded name to its kind
    TextMap<std::uint32_t> spellings;  // a name as spelled to its number in names
    std::vector<std::u16string> names;
    std::vector<std::uint32_t> kindOfName;  // None for a name not wanted
    std::u16string folderPaths;             // the folders of the runs, one after the other
    std::vector<Run> runs;
    std::vector<File> files;  // run by run; once sealed, each run's by kind
    // Once sealed: the files of kind k are byKind[kindFirsts[k]] up to byKind[kindFirsts[k + 1]].
    std::vector<File> byKind;
    std::vector<std::uint32_t> kindFirsts;
    FolderKeys folderKeys;
};

/// Where a missing file may be now.
struct MovedFile {
    enum Kind { Found, Ambiguous, NotFound };
    Kind kind = NotFound;
    /// The best candidates, in path order (the match, when Found); at most MaxShown of them.
    std::vector<std::u16string> candidates;
    std::size_t candidateCount = 0;  // how many are equally good
    static constexpr std::size_t MaxShown = 20;
};

/// The verdict on one missing path: a single best candidate is the match; several equally good
/// ones are ambiguous; none, not found.
MovedFile FindMovedFile(std::u16string_view missingPath, const MovedFileIndex& index);
