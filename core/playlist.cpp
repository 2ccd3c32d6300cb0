/*
 * Decides whether locations may stand in a playlist and takes paths and addresses apart by their
 * characters alone, without asking the file system. The list check runs the single-entry check
 * over parts of the list. FolderPart and FileNamePart cut at the same backslash, so their results
 * joined give the path back.
 */
#include "core/playlist.h"

#include <algorithm>
#include <atomic>

#include "core/parallel.h"
#include "core/text.h"

bool IsStorableEntry(std::u16string_view entry) {
    return entry.size() <= LongestEntry && std::none_of(entry.begin(), entry.end(), [](char16_t c) {
               return IsControlCharacter(c);
           });
}

bool AllStorable(const std::vector<PlaylistEntry>& entries) {
    // Atomic because several parts may store false at once; none stores true, so their order does
    // not matter, and an empty list stays storable.
    std::atomic<bool> storable = true;
    ForEachPart(entries.size(), [&](std::size_t begin, std::size_t end) {
        if (!std::all_of(
                entries.begin() + begin, entries.begin() + end,
                [](const PlaylistEntry& entry) { return IsStorableEntry(entry.location); })) {
            storable = false;
        }
    });
    return storable;
}

std::size_t AddressSchemeLength(std::u16string_view entry) {
    const auto letter = [](char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    };
    if (entry.empty() || !letter(entry[0])) {
        return 0;
    }
    std::size_t at = 1;
    while (at < entry.size() && (letter(entry[at]) || (entry[at] >= u'0' && entry[at] <= u'9') ||
                                 entry[at] == u'+' || entry[at] == u'-' || entry[at] == u'.')) {
        ++at;
    }
    return entry.substr(at).starts_with(u"://") ? at + 3 : 0;
}

std::u16string FolderPart(std::u16string_view path) {
    std::size_t slash = path.rfind(u'\\');
    return slash == std::u16string_view::npos ? std::u16string()
                                              : std::u16string(path.substr(0, slash + 1));
}

std::u16string FileNamePart(std::u16string_view path) {
    std::size_t slash = path.rfind(u'\\');
    return std::u16string(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}

std::u16string TypeSuffix(std::u16string_view path) {
    // Counted in UTF-16 units, so "a.flac" gives "lac".
    return std::u16string(path.size() <= 3 ? path : path.substr(path.size() - 3));
}

std::u16string_view EntryTitle(std::u16string_view entry) {
    // "\Music\a.mp3" is first cut to "\Music\a", then to "a". The result points into the entry's
    // characters, which must outlive it.
    const std::u16string_view stem =
        entry.size() <= 4 ? std::u16string_view() : entry.substr(0, entry.size() - 4);
    const std::size_t slash = stem.rfind(u'\\');
    return slash == std::u16string_view::npos ? stem : stem.substr(slash + 1);
}
