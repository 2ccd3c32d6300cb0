/*
 * Runs the playlist, media and program choosers through one sequence, Choose, which a ChooserKind
 * describes. Choose builds the request from the folder and type in ChooserMemory, shows the
 * chooser, and after acceptance stores the new folder and type there for the next call. The filter
 * builders use the remembered type to decide which filter comes first. A cancelled chooser leaves
 * the memory as it was.
 */
#include "core/file_chooser.h"

#include "core/media_types.h"
#include "core/playlist_formats.h"
#include "core/shared_state.h"
#include "core/text.h"

namespace {

const FileFilter Mp3Filter{u"MPEG-1 Layer 3 Audio (*.mp3)", u"*.mp3"};
const FileFilter WmaFilter{u"Windows Media Audio (*.wma)", u"*.wma"};
const FileFilter WmvFilter{u"Windows Media Video (*.wmv)", u"*.wmv"};
const FileFilter AllFilter{u"All Files (*.*)", u"*.*"};
const FileFilter ExeFilter{u"Executable File (*.exe)", u"*.exe"};

constexpr unsigned SaveFlags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
constexpr unsigned OpenFlags = OFN_HIDEREADONLY;

// One chooser of the sequence below: what it shows and which remembered values it uses.
struct ChooserKind {
    const char16_t* title;
    bool save;
    // Pointers to members, so that each kind names its own slots in whichever ChooserMemory the
    // caller passes.
    std::u16string ChooserMemory::*folder;
    std::u16string ChooserMemory::*type;  // null: the chooser remembers no type
    std::vector<FileFilter> (*filters)(std::u16string_view type);
};

// Programs here rarely end in ".exe": all files are offered too.
std::vector<FileFilter> ProgramFilters(std::u16string_view) {
    return {ExeFilter, AllFilter};
}

// Saving and opening playlists remember separate folders but share playlistType, so the type last
// saved also leads the list when opening.
const ChooserKind SavePlaylistKind{u"Save Playlist", true, &ChooserMemory::saveFolder,
                                   &ChooserMemory::playlistType, SavePlaylistFilters};
const ChooserKind OpenPlaylistKind{u"Select Playlist File", false, &ChooserMemory::openFolder,
                                   &ChooserMemory::playlistType, PlaylistFilters};
const ChooserKind MediaFileKind{u"Select Media File", false, &ChooserMemory::mediaFolder,
                                &ChooserMemory::mediaType, MediaFilters};
const ChooserKind ProgramFileKind{u"Select Executable File", false, &ChooserMemory::programFolder,
                                  nullptr, ProgramFilters};

std::u16string Choose(const ChooserKind& kind, FileChooser& chooser, ChooserMemory& memory,
                      OwnerWindow owner, SaveChoice choice = {}) {
    FileChooserRequest request;
    request.file = std::move(choice.suggestedName);
    request.confirm = std::move(choice.confirm);
    request.owner = owner;
    // A null type must not be applied to memory, so it is tested first; such a kind gets an empty
    // type.
    request.filters = kind.filters(kind.type ? std::u16string_view(memory.*kind.type) : u"");
    request.initialFolder = memory.*kind.folder;
    request.title = kind.title;
    request.flags = kind.save ? SaveFlags : OpenFlags;
    // Compares addresses, not contents: the program chooser is recognised only when
    // ProgramFileKind itself is passed, never a copy.
    request.hostPrograms = &kind == &ProgramFileKind;
    // The chooser changes request in place: the suggested name in request.file is replaced by the
    // chosen path. A save counts as accepted only on 1, an open on any value but 0.
    bool accepted =
        kind.save ? chooser.GetSaveFileName(request) == 1 : chooser.GetOpenFileName(request) != 0;
    if (!accepted) {
        return {};
    }
    // The program chooser also returns host programs ("/usr/bin/mpv"): they have no device
    // folder to remember.
    if (request.file.starts_with(u'/')) {
        return request.file;
    }
    // The folder is remembered even when the chosen text ends in a backslash.
    memory.*kind.folder = FolderPart(request.file);
    std::u16string name = FileNamePart(request.file);
    if (name.empty()) {
        return {};
    }
    if (kind.type) {
        // Stored in the short form that the filter builders compare with: "list.m3u8" leaves
        // "3u8". A kind without a type slot skips this.
        memory.*kind.type = LowerCase(TypeSuffix(name));
    }
    return request.file;
}

}  // namespace

namespace {

std::vector<FileFilter> Filters(std::u16string_view playlistType, bool writableOnly) {
    // The remembered type is a path's last three characters, so it names a format by the last
    // three characters of its type ("3u8" is M3U8).
    const PlaylistFormat* last = nullptr;
    const auto offered = [&](const PlaylistFormat& format) {
        return !writableOnly || IsWritable(format);
    };
    // The first offered format that matches wins. When saving, a remembered type that is only read
    // matches nothing here, and the filters keep the order of the table.
    for (const auto& format : PlaylistFormats()) {
        if (!last && offered(format) && EqualsIgnoreCase(TypeSuffix(format.type), playlistType)) {
            last = &format;
        }
    }
    std::vector<FileFilter> filters;
    std::u16string everyPattern;
    auto add = [&](const PlaylistFormat& format) {
        filters.push_back({std::u16string(format.filterDescription), FilterPattern(format)});
    };
    if (last) {
        add(*last);
    }
    for (const auto& format : PlaylistFormats()) {
        if (!offered(format)) {
            continue;
        }
        // The remembered format was already added at the front, so it is skipped here but still
        // joins the combined pattern below. Comparing addresses needs PlaylistFormats() to give
        // the same objects on both walks.
        if (&format != last) {
            add(format);
        }
        // Patterns are joined by ";" with none in front, in the order of the table whichever type
        // is remembered.
        everyPattern += (everyPattern.empty() ? u"" : u";") + FilterPattern(format);
    }
    filters.push_back({u"All Playlists", everyPattern});
    return filters;
}

}  // namespace

std::vector<FileFilter> PlaylistFilters(std::u16string_view playlistType) {
    return Filters(playlistType, false);
}

std::vector<FileFilter> SavePlaylistFilters(std::u16string_view playlistType) {
    return Filters(playlistType, true);
}

std::vector<FileFilter> MediaFilters(std::u16string_view mediaType) {
    std::u16string audioPattern;
    bool audioType = false;  // one of the types that only the "Audio Files" filter shows
    for (std::size_t i = 0; i < MediaTypes.size(); ++i) {
        audioPattern += (i == 0 ? u"*." : u";*.") + std::u16string(MediaTypes[i]);
        // Counting from index 3 depends on the order of MediaTypes: the types with a filter of
        // their own must come first. A new type belongs after them to be found by this test.
        audioType = audioType || (i >= 3 && EqualsIgnoreCase(TypeSuffix(MediaTypes[i]), mediaType));
    }
    const FileFilter audioFilter{u"Audio Files", audioPattern};
    if (EqualsIgnoreCase(mediaType, u"wma")) {
        return {WmaFilter, Mp3Filter, WmvFilter, audioFilter, AllFilter};
    }
    if (EqualsIgnoreCase(mediaType, u"wmv")) {
        return {WmvFilter, Mp3Filter, WmaFilter, audioFilter, AllFilter};
    }
    if (EqualsIgnoreCase(mediaType, u"mp3")) {
        return {Mp3Filter, WmaFilter, WmvFilter, audioFilter, AllFilter};
    }
    if (audioType) {
        return {audioFilter, Mp3Filter, WmaFilter, WmvFilter, AllFilter};
    }
    // Reached for an empty or unknown remembered type, so a first use starts with all files shown.
    // The branches above offer the same five filters and differ only in order.
    return {AllFilter, Mp3Filter, WmaFilter, WmvFilter, audioFilter};
}

std::u16string ChooseSavePlaylist(FileChooser& chooser, ChooserMemory& memory, OwnerWindow owner,
                                  SaveChoice choice) {
    return Choose(SavePlaylistKind, chooser, memory, owner, std::move(choice));
}

std::u16string ChooseOpenPlaylist(FileChooser& chooser, ChooserMemory& memory, OwnerWindow owner) {
    return Choose(OpenPlaylistKind, chooser, memory, owner);
}

std::u16string ChooseMediaFile(FileChooser& chooser, ChooserMemory& memory, OwnerWindow owner) {
    return Choose(MediaFileKind, chooser, memory, owner);
}

std::u16string ChooseProgramFile(FileChooser& chooser, ChooserMemory& memory, OwnerWindow owner) {
    return Choose(ProgramFileKind, chooser, memory, owner);
}
