#include "core/relink.h"

#include <algorithm>
#include <utility>

#include "core/text.h"

namespace {

// "\a\b\c" as ("\a\b", "c"); a text without a backslash is all name.
std::pair<std::u16string_view, std::u16string_view> SplitLast(std::u16string_view path) {
    const std::size_t slash = path.rfind(u'\\');
    if (slash == std::u16string_view::npos) {
        return {std::u16string_view(), path};
    }
    return {path.substr(0, slash), path.substr(slash + 1)};
}

std::u16string_view FileName(std::u16string_view path) {
    return SplitLast(path).second;
}

// Hashes of a path's tails, ignoring case: the name, the name with its folder, with the folder
// above, and so on to the top. Equal tails have equal hashes at the same depth.
template <typename Visit>
void ForEachTailHash(std::u16string_view path, Visit&& visit) {
    std::uint64_t hash = 1469598103934665603ULL;
    for (auto [rest, name] = SplitLast(path);; std::tie(rest, name) = SplitLast(rest)) {
        for (char16_t c : name) {
            hash = (hash ^ FoldCase(c)) * 1099511628211ULL;
        }
        hash = (hash ^ u'\\') * 1099511628211ULL;
        if (!visit(hash) || rest.empty()) {
            return;
        }
    }
}

}  // namespace

std::size_t SharedTrailingFolders(std::u16string_view a, std::u16string_view b) {
    a = SplitLast(a).first;  // the folders, without the file names
    b = SplitLast(b).first;
    std::size_t shared = 0;
    while (!a.empty() && !b.empty()) {
        const auto [aAbove, aName] = SplitLast(a);
        const auto [bAbove, bName] = SplitLast(b);
        if (aName.empty() || !EqualsIgnoreCase(aName, bName)) {
            break;
        }
        ++shared;
        a = aAbove;
        b = bAbove;
    }
    return shared;
}

MovedFileIndex::MovedFileIndex(const std::vector<std::u16string>& missingPaths) : keepAll(false) {
    for (const std::u16string& path : missingPaths) {
        wantedNames.insert(LowerCase(FileName(path)));
    }
}

bool MovedFileIndex::Wanted(std::u16string_view name) const {
    return keepAll || wantedNames.contains(LowerCase(name));
}

void MovedFileIndex::Add(std::u16string path) {
    if (Wanted(FileName(path))) {
        files.push_back(std::move(path));
    }
}

void MovedFileIndex::Seal() {
    keys.clear();
    for (std::size_t file = 0; file < files.size(); ++file) {
        ForEachTailHash(files[file], [&](std::uint64_t hash) {
            keys.emplace_back(hash, static_cast<std::uint32_t>(file));
            return true;
        });
    }
    std::sort(keys.begin(), keys.end());
}

std::vector<const std::u16string*> MovedFileIndex::Best(std::u16string_view path,
                                                        std::size_t& count) const {
    // The deepest tail of path that some file shares; its files share the most folders.
    using Key = std::pair<std::uint64_t, std::uint32_t>;
    std::pair<std::vector<Key>::const_iterator, std::vector<Key>::const_iterator> best;
    ForEachTailHash(path, [&](std::uint64_t hash) {
        const auto found =
            std::equal_range(keys.begin(), keys.end(), Key{hash, 0},
                             [](const Key& a, const Key& b) { return a.first < b.first; });
        if (found.first == found.second) {
            return false;
        }
        best = found;
        return true;
    });
    std::vector<const std::u16string*> candidates;
    for (auto key = best.first; key != best.second; ++key) {
        candidates.push_back(&files[key->second]);
    }
    // A file whose hash only collides is no candidate.
    std::erase_if(candidates, [&](const std::u16string* file) {
        return !EqualsIgnoreCase(FileName(*file), FileName(path));
    });
    count = candidates.size();
    std::sort(candidates.begin(), candidates.end(),
              [](const std::u16string* a, const std::u16string* b) { return *a < *b; });
    return candidates;
}

bool MovedFileIndex::Holds(std::u16string_view path) const {
    std::uint64_t whole = 0;
    ForEachTailHash(path, [&](std::uint64_t hash) {
        whole = hash;
        return true;
    });
    using Key = std::pair<std::uint64_t, std::uint32_t>;
    const auto found =
        std::equal_range(keys.begin(), keys.end(), Key{whole, 0},
                         [](const Key& a, const Key& b) { return a.first < b.first; });
    return std::any_of(found.first, found.second,
                       [&](const Key& key) { return EqualsIgnoreCase(files[key.second], path); });
}

MovedFile FindMovedFile(std::u16string_view missingPath, const MovedFileIndex& index) {
    MovedFile moved;
    const std::vector<const std::u16string*> best = index.Best(missingPath, moved.candidateCount);
    for (std::size_t i = 0; i < best.size() && i < MovedFile::MaxShown; ++i) {
        moved.candidates.push_back(*best[i]);
    }
    moved.kind = best.empty()       ? MovedFile::NotFound
                 : best.size() == 1 ? MovedFile::Found
                                    : MovedFile::Ambiguous;
    return moved;
}
