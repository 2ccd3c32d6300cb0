#include "core/playlist_file.h"

#include <atomic>

#include "core/entry_details.h"
#include "core/entry_place.h"
#include "core/parallel.h"
#include "core/playlist_formats.h"
#include "core/text.h"

bool IsPlaylistPath(std::u16string_view path) {
    return PlaylistFormatOf(path) != nullptr;
}

LoadOutcome LoadPlaylistFile(FileAccess& files, std::u16string_view path,
                             std::vector<PlaylistEntry>& entries) {
    const PlaylistFormat* format = PlaylistFormatOf(path);
    if (!format) {
        return {};
    }
    std::optional<std::string> bytes = files.ReadFile(path);
    const bool read = bytes.has_value();
    const PlaylistText text = DetectPlaylistText(std::move(bytes).value_or(std::string()),
                                                 format->charset == Charset::Ansi);
    auto reading = format->read(text, path);
    if (!reading) {
        // Nothing of the format: an empty file is an empty playlist, anything else (a media
        // file under a playlist's name, a text of another kind) cannot be read.
        return {read && IsBlank(text.bytes), 0};
    }
    if (reading->keepsEntries) {
        return {read, 0};
    }
    std::u16string folder = FolderPart(path);
    if (folder.empty()) {
        folder = u"\\";
    }
    std::vector<PlaylistEntry>& placed = reading->entries;
    std::atomic<std::size_t> unstorable = 0;
    ForEachPart(placed.size(), [&](std::size_t begin, std::size_t end) {
        std::size_t found = 0;
        for (std::size_t i = begin; i < end; ++i) {
            PlaylistEntry& entry = placed[i];
            entry.location = PlaceEntry(std::move(entry.location), folder, files);
            found += IsStorableEntry(entry.location) ? 0 : 1;
            // Judged again by the placed location, from which the writer derives the title.
            if (reading->derivedTitles && RepeatsDerivedTitle(entry, entry.Title())) {
                EntryTags tags = *entry.tags;
                tags.title.clear();
                entry.SetTags(std::move(tags));
            }
        }
        unstorable += found;
    });
    if (unstorable > 0) {
        std::erase_if(placed,
                      [](const PlaylistEntry& entry) { return !IsStorableEntry(entry.location); });
    }
    entries = std::move(reading->entries);
    return {read, reading->leftOut + unstorable};
}

SaveOutcome SavePlaylistFile(FileAccess& files, std::u16string_view path,
                             const std::vector<PlaylistEntry>& entries, int* writeError) {
    const PlaylistFormat* format = PlaylistFormatOf(path);
    if (!format || !IsWritable(*format)) {
        return SaveOutcome::UnknownType;
    }
    // An entry no reader would take back (a line break in it would split it) is never written.
    if (path.empty() || !AllStorable(entries)) {
        return SaveOutcome::WriteFailed;
    }
    const WriteResult written = files.ReplaceFile(path, format->bytes(entries, {path, &files}));
    if (writeError) {
        *writeError = written.error;
    }
    return written ? SaveOutcome::Written : SaveOutcome::WriteFailed;
}
