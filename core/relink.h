#pragma once
// Finding where the files of missing entries went: among the files of the device with the same
// name (ignoring case, as the device does), the ones that keep most of the entry's folders,
// counted from the file upwards.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

/// How many folder names, from the file's folder upwards, two paths share (ignoring case):
/// \Archive\Music\Artist\Album\x.mp3 and \Music\Artist\Album\x.mp3 share three.
std::size_t SharedTrailingFolders(std::u16string_view a, std::u16string_view b);

/// The files that are candidates for moved entries. Each file is known by its name and each run
/// of folders above it, so that finding the best candidates costs the depth of the missing path,
/// however many files share its name.
class MovedFileIndex {
  public:
    /// Keeps every file.
    MovedFileIndex() = default;
    /// Keeps only the files named as one of the missing paths (without folders).
    explicit MovedFileIndex(const std::vector<std::u16string>& missingPaths);
    /// Whether a file of this name is kept; safe to ask from several threads.
    bool Wanted(std::u16string_view name) const;
    /// Adds a file found on the device (a device path), when it is wanted.
    void Add(std::u16string path);
    /// Done adding: prepares the lookups.
    void Seal();

    /// The files that share the most trailing folders with path among those of its name (all
    /// equally good), in path order, and how many they are; none when no file has its name.
    std::vector<const std::u16string*> Best(std::u16string_view path, std::size_t& count) const;
    /// Whether a file at path (ignoring case) was added.
    bool Holds(std::u16string_view path) const;

  private:
    bool keepAll = true;
    std::unordered_set<std::u16string> wantedNames;  // folded
    std::vector<std::u16string> files;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> keys;  // (hash of a tail, file), sorted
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
