#include "core/playlist.h"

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
    return std::u16string(path.size() <= 3 ? path : path.substr(path.size() - 3));
}

std::u16string_view EntryTitle(std::u16string_view entry) {
    const std::u16string_view stem =
        entry.size() <= 4 ? std::u16string_view() : entry.substr(0, entry.size() - 4);
    const std::size_t slash = stem.rfind(u'\\');
    return slash == std::u16string_view::npos ? stem : stem.substr(slash + 1);
}

void SeedFromOpenedPlaylist(std::u16string_view path, ChooserMemory& memory,
                            std::u16string& title) {
    if (!IsChosenFolder(memory.openFolder)) {
        memory.playlistType = TypeSuffix(path);
    }
    std::size_t slash = path.rfind(u'\\');
    if (slash == std::u16string_view::npos || slash == 0) {
        return;
    }
    std::u16string folder(path.substr(0, slash + 1));
    if (!IsChosenFolder(memory.openFolder)) {
        memory.openFolder = folder;
    }
    if (!IsChosenFolder(memory.saveFolder)) {
        memory.saveFolder = folder;
    }
    std::u16string_view name = path.substr(slash + 1);
    std::size_t dot = name.rfind(u'.');
    title = (dot == std::u16string_view::npos || dot == 0) ? name : name.substr(0, dot);
}
