// Prints the playlist format table's MIME types and then its types, each list on one line as a
// desktop entry writes it ("audio/x-ms-asx;audio/x-mpegurl;" and "asx;m3u;"), for the build to
// put into the desktop entry and the AppStream metadata.
#include <iostream>

#include "core/playlist_formats.h"
#include "core/text.h"

int main() {
    std::cout << PlaylistMimeTypes() << '\n';
    for (const auto& format : PlaylistFormats()) {
        std::cout << ToUtf8(format.type) << ';';
    }
    std::cout << '\n';
}
