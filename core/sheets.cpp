/*
 * Turns three kinds of line-based text into playlist entries. Each reader walks the raw bytes line
 * by line, matches commands or keys as ASCII and decodes just the values, in the text's charset.
 * ReadCue and ReadAsxReferences gather first and build entries after the walk, because tags and
 * order depend on later lines; ReadRam adds entries as it goes.
 */
#include "core/sheets.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The command word of a line and the rest after it.
std::pair<std::string_view, std::string_view> Command(std::string_view line) {
    line = TrimBlanksAndTabs(line);
    // Without a blank the search gives npos; clamped to the size, it makes the rest empty instead
    // of letting substr throw.
    const std::size_t end = std::min(line.find_first_of(" \t"), line.size());
    return {line.substr(0, end), TrimBlanksAndTabs(line.substr(end))};
}

// A quoted argument without its quotes, else the argument up to its last word when it has
// several (FILE name.wav WAVE), else all of it.
std::string_view Argument(std::string_view rest, bool dropType) {
    if (rest.starts_with('"')) {
        // In "abc" WAVE the closing quote is at 4, so three characters from 1 are taken; without
        // one, everything after the opening quote is.
        const std::size_t close = rest.find('"', 1);
        return rest.substr(1, close == std::string_view::npos ? rest.size() - 1 : close - 1);
    }
    const std::size_t last = rest.find_last_of(" \t");
    return dropType && last != std::string_view::npos ? TrimBlanksAndTabs(rest.substr(0, last))
                                                      : rest;
}

}  // namespace

std::optional<PlaylistReading> ReadCue(const PlaylistText& text) {
    struct File {
        std::u16string location;
        int tracks = 0;
        EntryTags track;  // the first track's title and performer
    };
    std::vector<File> files;
    EntryTags sheet;
    bool cue = false;
    ForEachByteLine(text.bytes, [&](std::string_view line) {
        const auto [command, rest] = Command(line);
        // False again after each FILE until its first TRACK, so texts in between go to the sheet.
        const bool inTrack = !files.empty() && files.back().tracks > 0;
        if (EqualsAsciiIgnoreCase(command, "file")) {
            files.push_back({DecodeText(Argument(rest, true), text.charset), 0, {}});
            cue = true;
        } else if (EqualsAsciiIgnoreCase(command, "track")) {
            // A TRACK before any FILE still marks the text as a sheet, which then gives an empty
            // reading rather than nullopt.
            cue = true;
            if (!files.empty()) {
                ++files.back().tracks;
            }
        } else if (EqualsAsciiIgnoreCase(command, "title") ||
                   EqualsAsciiIgnoreCase(command, "performer")) {
            EntryTags& tags = inTrack ? files.back().track : sheet;
            std::u16string& field =
                EqualsAsciiIgnoreCase(command, "title") ? tags.title : tags.creator;
            // A later track's texts belong to it alone.
            if (!inTrack || files.back().tracks == 1) {
                field = DecodeText(Argument(rest, false), text.charset);
            }
        }
    });
    if (!cue) {
        return std::nullopt;
    }
    PlaylistReading reading;
    for (File& file : files) {
        if (file.location.empty()) {
            ++reading.leftOut;
            continue;
        }
        PlaylistEntry entry(std::move(file.location));
        if (file.tracks == 1) {
            entry.SetTags({file.track.title,
                           file.track.creator.empty() ? sheet.creator : file.track.creator,
                           sheet.title});
        } else {
            // A FILE without a TRACK comes here too, its count being 0.
            entry.SetTags({sheet.title, sheet.creator, {}});
        }
        reading.entries.push_back(std::move(entry));
    }
    return reading;
}

PlaylistReading ReadRam(const PlaylistText& text) {
    PlaylistReading reading;
    bool stopped = false;
    ForEachByteLine(text.bytes, [&](std::string_view line) {
        line = TrimBlanksAndTabs(line);
        // The callback cannot end the walk, so the flag stays set and skips every later line.
        stopped = stopped || line == "--stop--";
        if (!stopped && !line.empty() && line.front() != '#') {
            reading.entries.emplace_back().location = DecodeText(line, text.charset);
        }
    });
    return reading;
}

std::optional<PlaylistReading> ReadAsxReferences(const PlaylistText& text) {
    bool found = false, inSection = false;
    std::vector<std::pair<unsigned long, std::u16string>> references;
    ForEachByteLine(text.bytes, [&](std::string_view line) {
        line = TrimBlanksAndTabs(line);
        if (line.starts_with('[') && line.ends_with(']')) {
            // Each header decides afresh, so another section ends this one and a second
            // [Reference] resumes it.
            inSection = EqualsAsciiIgnoreCase(TrimBlanksAndTabs(line.substr(1, line.size() - 2)),
                                              "reference");
            found = found || inSection;
            return;
        }
        const std::size_t equals = line.find('=');
        if (!inSection || equals == std::string_view::npos) {
            return;
        }
        const std::string_view key = TrimBlanksAndTabs(line.substr(0, equals));
        // substr(3) would throw on a key shorter than three characters.
        const std::string_view number = key.size() > 3 ? key.substr(3) : std::string_view();
        // Nine digits at most keep the number within 999999999, which fits even a 32-bit unsigned
        // long, so stoul cannot throw.
        if (!EqualsAsciiIgnoreCase(key.substr(0, 3), "ref") || number.empty() ||
            number.size() > 9 || number.find_first_not_of("0123456789") != std::string_view::npos) {
            return;
        }
        const std::string_view value = TrimBlanksAndTabs(line.substr(equals + 1));
        if (!value.empty()) {
            references.emplace_back(std::stoul(std::string(number)),
                                    DecodeText(value, text.charset));
        }
    });
    if (!found) {
        return std::nullopt;
    }
    // Sorted as numbers, Ref2 comes before Ref10; equal ones, such as Ref1 and Ref01, keep their
    // order in the text.
    std::stable_sort(references.begin(), references.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    PlaylistReading reading;
    for (auto& [number, location] : references) {
        reading.entries.emplace_back(std::move(location));
    }
    return reading;
}
