/*
 * Plans a card copy by working on strings alone. PlanCardCopy goes over the entries twice: first
 * to collect the local paths, whose common folder says how much of each path is dropped, then to
 * give each new source a target and point its entries there. Sources and targets are looked up in
 * lower case, while the plan keeps their spelling. The other functions shape one name, path or
 * size.
 */
#include "core/card_copy_rule.h"

#include <cstdio>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "core/entry_names.h"
#include "core/text.h"

namespace {

bool IsFatReserved(char16_t c) {
    return std::u16string_view(u"\\/:*?\"<>|").find(c) != std::u16string_view::npos ||
           IsControlCharacter(c);
}

// The folder part of a path, with its trailing "\".
std::u16string_view FolderOf(std::u16string_view path) {
    // Without a "\" rfind gives npos, and npos + 1 is 0, so the folder is empty.
    return path.substr(0, path.rfind(u'\\') + 1);
}

// At most `units` units of text, one fewer where the cut would split a surrogate pair.
std::u16string_view Prefix(std::u16string_view text, std::size_t units) {
    // The size checks keep the index in range; a cut at or past the end splits nothing.
    if (units < text.size() && units > 0 && IsHighSurrogate(text[units - 1])) {
        --units;
    }
    return text.substr(0, std::min(units, text.size()));
}

// name with mark before its type ("x.mp3" and " (2)" give "x (2).mp3"), the part before the type
// cut so that the whole stays within limit units.
std::u16string Marked(std::u16string_view name, std::u16string_view mark, std::size_t limit) {
    const std::size_t dot = name.rfind(u'.');
    const std::size_t stemEnd = dot == std::u16string_view::npos || dot == 0 ? name.size() : dot;
    const std::u16string_view type = name.substr(stemEnd);
    // The inner min keeps the unsigned subtraction from wrapping. With a limit of 255, " (2)" and
    // ".mp3" leave 247 units for the part before the type.
    const std::size_t room = limit - std::min(limit, mark.size() + type.size());
    std::u16string result(Prefix(name.substr(0, stemEnd), room));
    result += mark;
    result += type;
    return result;
}

// The relative path below the common folder, each of its names made FAT-safe when asked.
std::u16string RelativeTarget(std::u16string_view relative, bool fatNames) {
    if (!fatNames) {
        return std::u16string(relative);
    }
    std::u16string result;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = relative.find(u'\\', start);
        // Names go through FatName one at a time because it would turn the separators into "_"
        // too. For the last name end is npos, and substr then takes all that is left.
        result += FatName(relative.substr(start, end - start));
        if (end == std::u16string_view::npos) {
            return result;
        }
        result += u'\\';
        start = end + 1;
    }
}

}  // namespace

std::string FileSizeText(std::uint64_t bytes) {
    if (bytes < 1000) {
        return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    }
    // The first division happens before the loop, so the list starts at kB; the largest 64-bit
    // size ends as "18.4 EB", within the list.
    constexpr const char* units[] = {"kB", "MB", "GB", "TB", "PB", "EB"};
    double value = static_cast<double>(bytes) / 1000;
    std::size_t unit = 0;
    // 999,950 bytes shows as "1.0 MB", never "1000.0 kB".
    while (value >= 999.95 && unit + 1 < std::size(units)) {
        value /= 1000;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", value, units[unit]);
    return text;
}

bool IsFatFileSystem(std::string_view type) {
    return type == "vfat" || type == "msdos" || type == "exfat";
}

std::u16string FatName(std::u16string_view name) {
    std::u16string result(name);
    for (char16_t& c : result) {
        if (IsFatReserved(c)) {
            c = u'_';
        }
    }
    // Walks back from the end to the first other character: "a. ." becomes "a___", and ".."
    // becomes "__".
    for (auto at = result.rbegin(); at != result.rend() && (*at == u'.' || *at == u' '); ++at) {
        *at = u'_';
    }
    if (result.size() > LongestFatName) {
        // The type counts with its dot and must be shorter than 127 units, so the part before it
        // keeps at least 128. A name of 300 units ending in ".mp3" keeps its first 251 units, or
        // 250 where a pair would be split, and the type.
        const std::size_t dot = result.rfind(u'.');
        // A type as long as the whole name is no type to keep.
        const std::u16string type =
            dot != std::u16string::npos && result.size() - dot < LongestFatName / 2
                ? result.substr(dot)
                : std::u16string();
        std::u16string cut(Prefix(result, LongestFatName - type.size()));
        result = cut + type;
    }
    return result;
}

std::u16string CommonFolder(const std::vector<std::u16string>& paths) {
    if (paths.empty()) {
        return u"\\";
    }
    // A view into the first path that only ever gets shorter, which is why the result has that
    // path's spelling.
    std::u16string_view common = FolderOf(paths.front());
    for (const std::u16string& path : paths) {
        const std::u16string_view folder = FolderOf(path);
        std::size_t shared = 0;  // up to and including the last "\" both have in common
        for (std::size_t i = 0; i < common.size() && i < folder.size(); ++i) {
            if (FoldCase(common[i]) != FoldCase(folder[i])) {
                break;
            }
            // Moves only at a "\", so half a name never counts: "\Card\Rock\" and "\Card\Rob\"
            // share "\Card\", not "\Card\Ro".
            if (common[i] == u'\\') {
                shared = i + 1;
            }
        }
        common = common.substr(0, shared);
    }
    return common.empty() ? std::u16string(u"\\") : std::u16string(common);
}

CardCopyPlan PlanCardCopy(const std::vector<PlaylistEntry>& entries,
                          const std::vector<bool>& exists, std::u16string_view folder,
                          bool fatNames) {
    std::vector<std::optional<std::u16string>> local(entries.size());
    std::vector<std::u16string> localPaths;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        local[i] = PlayablePath(entries[i].location);
        if (local[i]) {
            localPaths.push_back(*local[i]);
        }
    }
    // Files that are missing count here too, so the folders on the card do not depend on which
    // files are there. The length fits every local path, as the comparison goes unit by unit.
    const std::size_t commonSize = CommonFolder(localPaths).size();
    std::u16string base(folder);
    if (!base.ends_with(u'\\')) {
        base += u'\\';
    }

    CardCopyPlan plan;
    std::unordered_map<std::u16string, std::size_t> fileOfSource;  // folded source: its file
    std::unordered_set<std::u16string> targets;                    // folded targets taken
    for (std::size_t i = 0; i < entries.size(); ++i) {
        PlaylistEntry entry = entries[i];
        if (local[i]) {
            if (!exists[i]) {
                ++plan.missing;
                continue;
            }
            // The index stored is the one the file gets from the push_back below. A source already
            // known keeps its first index and adds no file.
            auto [known, added] = fileOfSource.try_emplace(LowerCase(*local[i]), plan.files.size());
            if (added) {
                const std::u16string relative =
                    RelativeTarget(std::u16string_view(*local[i]).substr(commonSize), fatNames);
                std::u16string target = base + relative;
                const std::size_t nameStart = target.rfind(u'\\') + 1;
                // The insert both tests and claims the target. Each try marks the name from
                // relative, not the last try, so a third clash gives "x (3).mp3" and not "x (2)
                // (3).mp3". On a FAT card "a?.mp3" and "a*.mp3" both become "a_.mp3", and the
                // later one is then "a_ (2).mp3".
                for (int n = 2; !targets.insert(LowerCase(target)).second; ++n) {
                    target.replace(
                        nameStart, std::u16string::npos,
                        Marked(std::u16string_view(relative).substr(relative.rfind(u'\\') + 1),
                               u" (" + DecimalText(n) + u")",
                               fatNames ? LongestFatName : std::u16string::npos));
                }
                plan.files.push_back({*local[i], std::move(target)});
            }
            entry.location = plan.files[known->second].target;
        }
        // Streams come here with their location unchanged, and the order of the playlist is kept.
        plan.entries.push_back(std::move(entry));
    }
    return plan;
}
