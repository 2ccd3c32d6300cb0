/*
 * Fills the chooser memory and the title from a playlist path, leaving folders that already count
 * as chosen as they are.
 */
#include "core/shared_state.h"

#include "core/playlist.h"

void SeedFromOpenedPlaylist(std::u16string_view path, ChooserMemory& memory,
                            std::u16string& title) {
    // Tested before openFolder is filled below, since a folder set there would count as chosen and
    // block the type.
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
