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

// A folder's path ("\a\b\", "\") as the folders of a file in it are split off ("\a\b", "").
std::u16string_view WithoutSlash(std::u16string_view folder) {
    return folder.substr(0, folder.size() - 1);
}

// How many names two runs of folders ("\a\b") share, counted from their ends.
std::size_t SharedFolders(std::u16string_view a, std::u16string_view b) {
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

constexpr std::uint64_t HashPrime = 1099511628211ULL;

// Hashes of the runs of folder names that end a run of folders ("\a\b"), ignoring case: the last
// name, the last two, and so on; returns the hash of the whole run, which differs from that of
// the same run ending a longer one. Equal runs have equal hashes.
template <typename Visit>
std::uint64_t ForEachTailHash(std::u16string_view folders, Visit&& visit) {
    std::uint64_t hash = 1469598103934665603ULL;
    while (!folders.empty()) {
        const auto [rest, name] = SplitLast(folders);
        for (char16_t c : name) {
            hash = (hash ^ FoldCase(c)) * HashPrime;
        }
        hash = (hash ^ u'\\') * HashPrime;
        visit(hash);
        folders = rest;
    }
    return (hash ^ 0xFFFFu) * HashPrime;
}

void FoldInto(std::u16string_view name, std::u16string& folded) {
    folded.assign(name);
    for (char16_t& c : folded) {
        c = FoldCase(c);
    }
}

// Whether first + second comes before other.first + other.second, unit by unit.
struct JoinedText {
    std::u16string_view first, second;

    char16_t At(std::size_t i) const {
        return i < first.size() ? first[i] : second[i - first.size()];
    }
    std::size_t Size() const { return first.size() + second.size(); }
    bool operator<(const JoinedText& other) const {
        const std::size_t common = std::min(Size(), other.Size());
        for (std::size_t i = 0; i < common; ++i) {
            if (At(i) != other.At(i)) {
                return At(i) < other.At(i);
            }
        }
        return Size() < other.Size();
    }
};

// The items by a number each has below count, in the order they came: firsts receives where the
// items of each number begin, and last the end.
template <typename T, typename Number>
std::vector<T> SortedByNumber(const std::vector<T>& items, std::size_t count, Number&& number,
                              std::vector<std::uint32_t>& firsts) {
    firsts.assign(count + 1, 0);
    for (const T& item : items) {
        ++firsts[number(item) + 1];
    }
    for (std::size_t i = 1; i <= count; ++i) {
        firsts[i] += firsts[i - 1];
    }
    std::vector<std::uint32_t> next(firsts.begin(), firsts.end() - 1);
    std::vector<T> sorted(items.size());
    for (const T& item : items) {
        sorted[next[number(item)]++] = item;
    }
    return sorted;
}

}  // namespace

std::size_t SharedTrailingFolders(std::u16string_view a, std::u16string_view b) {
    return SharedFolders(SplitLast(a).first, SplitLast(b).first);
}

MovedFileIndex::MovedFileIndex(const std::vector<std::u16string>& missingPaths) : keepAll(false) {
    for (const std::u16string& path : missingPaths) {
        kinds.try_emplace(LowerCase(SplitLast(path).second), kinds.size());
    }
}

bool MovedFileIndex::Wanted(std::u16string_view name) const {
    if (keepAll) {
        return true;
    }
    // Only the kinds are asked: Add changes the rest while a walk asks.
    thread_local std::u16string folded;
    FoldInto(name, folded);
    return kinds.contains(folded);
}

std::uint32_t MovedFileIndex::KindOf(std::u16string_view name) const {
    if (const auto spelled = spellings.find(name); spelled != spellings.end()) {
        return kindOfName[spelled->second];
    }
    thread_local std::u16string folded;
    FoldInto(name, folded);
    const auto kind = kinds.find(folded);
    return kind == kinds.end() ? None : kind->second;
}

std::u16string_view MovedFileIndex::FolderOf(std::uint32_t run) const {
    return std::u16string_view(folderPaths).substr(runs[run].pathStart, runs[run].pathSize);
}

void MovedFileIndex::Add(std::u16string_view folder, std::u16string_view name) {
    auto spelled = spellings.find(name);
    if (spelled == spellings.end()) {
        std::u16string folded;
        FoldInto(name, folded);
        auto kind = kinds.find(folded);
        if (kind == kinds.end() && keepAll) {
            kind = kinds.emplace(std::move(folded), static_cast<std::uint32_t>(kinds.size())).first;
        }
        kindOfName.push_back(kind == kinds.end() ? None : kind->second);
        names.emplace_back(name);
        spelled =
            spellings.emplace(std::u16string(name), static_cast<std::uint32_t>(names.size() - 1))
                .first;
    }
    if (kindOfName[spelled->second] == None) {
        return;
    }
    if (runs.empty() || FolderOf(static_cast<std::uint32_t>(runs.size() - 1)) != folder) {
        runs.push_back({folderPaths.size(), static_cast<std::uint32_t>(folder.size()),
                        static_cast<std::uint32_t>(files.size())});
        folderPaths += folder;
    }
    files.push_back({static_cast<std::uint32_t>(runs.size() - 1), spelled->second});
}

void MovedFileIndex::Seal() {
    const auto kindOf = [&](File file) { return kindOfName[file.name]; };
    std::vector<std::pair<std::uint64_t, std::uint32_t>> keys;
    keys.reserve(runs.size() * 5);
    for (std::uint32_t run = 0; run < runs.size(); ++run) {
        const auto first = files.begin() + runs[run].firstFile;
        const auto last =
            run + 1 < runs.size() ? files.begin() + runs[run + 1].firstFile : files.end();
        std::sort(first, last, [&](File a, File b) { return kindOf(a) < kindOf(b); });
        const std::uint64_t whole = ForEachTailHash(
            WithoutSlash(FolderOf(run)), [&](std::uint64_t hash) { keys.emplace_back(hash, run); });
        keys.emplace_back(whole, run);
    }
    byKind = SortedByNumber(files, kinds.size(), kindOf, kindFirsts);
    folderKeys.Build(keys);
}

void MovedFileIndex::FolderKeys::Build(
    const std::vector<std::pair<std::uint64_t, std::uint32_t>>& keys) {
    int bits = 0;
    while (bits < 24 && (std::size_t{1} << bits) < keys.size()) {
        ++bits;
    }
    shift = 64 - bits;
    placed = SortedByNumber(
        keys, std::size_t{1} << bits,
        [&](const std::pair<std::uint64_t, std::uint32_t>& key) { return Place(key.first); },
        firsts);
}

template <typename Visit>
void MovedFileIndex::FolderKeys::ForEach(std::uint64_t hash, Visit&& visit) const {
    if (placed.empty()) {
        return;
    }
    const std::size_t place = Place(hash);
    for (std::size_t i = firsts[place]; i < firsts[place + 1]; ++i) {
        if (placed[i].first == hash) {
            visit(placed[i].second);
        }
    }
}

template <typename Visit>
void MovedFileIndex::FilesIn(std::uint32_t run, std::uint32_t kind, Visit&& visit) const {
    const auto first = files.begin() + runs[run].firstFile;
    const auto last = run + 1 < runs.size() ? files.begin() + runs[run + 1].firstFile : files.end();
    for (auto file = std::lower_bound(
             first, last, kind,
             [&](File each, std::uint32_t k) { return kindOfName[each.name] < k; });
         file != last && kindOfName[file->name] == kind; ++file) {
        visit(*file);
    }
}

std::vector<std::u16string> MovedFileIndex::Best(std::u16string_view path, std::size_t& count,
                                                 std::size_t most) const {
    count = 0;
    // Named, not bound, so that the lambdas below may capture it.
    const auto split = SplitLast(path);
    const std::u16string_view above = split.first, name = split.second;
    const std::uint32_t kind = KindOf(name);
    if (kind == None || kindFirsts.empty() || kindFirsts[kind] == kindFirsts[kind + 1]) {
        return {};
    }
    std::vector<std::uint64_t> tails;
    ForEachTailHash(above, [&](std::uint64_t hash) { tails.push_back(hash); });
    // The folders that end as path's does, the deepest such run of names first: the files of the
    // name in the first of them that hold any share the most.
    std::vector<File> best;
    for (std::size_t shared = tails.size(); shared > 0 && best.empty(); --shared) {
        folderKeys.ForEach(tails[shared - 1], [&](std::uint32_t run) {
            // A folder whose hash only collides holds no candidate.
            if (SharedFolders(WithoutSlash(FolderOf(run)), above) >= shared) {
                FilesIn(run, kind, [&](File file) { best.push_back(file); });
            }
        });
    }
    if (best.empty()) {
        // None shares a folder: all are equally good.
        best.assign(byKind.begin() + kindFirsts[kind], byKind.begin() + kindFirsts[kind + 1]);
    }
    const auto joined = [&](File file) { return JoinedText{FolderOf(file.run), names[file.name]}; };
    std::sort(best.begin(), best.end(), [&](File a, File b) { return joined(a) < joined(b); });
    best.erase(std::unique(best.begin(), best.end(),
                           [](File a, File b) { return a.run == b.run && a.name == b.name; }),
               best.end());
    count = best.size();
    std::vector<std::u16string> candidates;
    for (std::size_t i = 0; i < best.size() && i < most; ++i) {
        candidates.push_back(std::u16string(FolderOf(best[i].run)) + names[best[i].name]);
    }
    return candidates;
}

bool MovedFileIndex::Holds(std::u16string_view path) const {
    const auto split = SplitLast(path);
    const std::u16string_view above = split.first, name = split.second;
    const std::uint32_t kind = path.find(u'\\') == path.npos ? None : KindOf(name);
    if (kind == None) {
        return false;
    }
    bool held = false;
    folderKeys.ForEach(ForEachTailHash(above, [](std::uint64_t) {}), [&](std::uint32_t run) {
        if (!held && EqualsIgnoreCase(WithoutSlash(FolderOf(run)), above)) {
            FilesIn(run, kind, [&](File) { held = true; });
        }
    });
    return held;
}

MovedFile FindMovedFile(std::u16string_view missingPath, const MovedFileIndex& index) {
    MovedFile moved;
    moved.candidates = index.Best(missingPath, moved.candidateCount, MovedFile::MaxShown);
    moved.kind = moved.candidateCount == 0   ? MovedFile::NotFound
                 : moved.candidateCount == 1 ? MovedFile::Found
                                             : MovedFile::Ambiguous;
    return moved;
}
