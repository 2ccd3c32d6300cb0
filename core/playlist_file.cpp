#include "core/playlist_file.h"

#include "core/asx.h"
#include "core/m3u.h"
#include "core/pls.h"
#include "core/text.h"

bool IsPlaylistPath(std::u16string_view path) {
    std::u16string type = LowerCase(TypeSuffix(path));
    return type == u"asx" || type == u"m3u" || type == u"pls";
}

bool LoadPlaylistFile(FileAccess& files, std::u16string_view path,
                      std::vector<PlaylistEntry>& entries) {
    if (!IsPlaylistPath(path)) {
        return false;
    }
    std::u16string type = LowerCase(TypeSuffix(path));
    const std::optional<std::string> bytes = files.ReadFile(path);
    const std::string& text = bytes ? *bytes : std::string();
    if (type == u"asx") {
        ReadAsx(FromUtf8(text), path, entries);
    } else if (type == u"m3u") {
        ReadM3u(FromAnsi(text), entries);
    } else {
        ReadPls(FromAnsi(text), entries);
    }
    return bytes.has_value();
}

SaveOutcome SavePlaylistFile(FileAccess& files, std::u16string_view path,
                             const std::vector<PlaylistEntry>& entries) {
    std::u16string type = LowerCase(TypeSuffix(path));
    bool written;
    if (type == u"asx") {
        written = WriteAsx(files, path, entries);
    } else if (type == u"m3u") {
        written = WriteM3u(files, path, entries);
    } else if (type == u"pls") {
        written = WritePls(files, path, entries);
    } else {
        return SaveOutcome::UnknownType;
    }
    return written ? SaveOutcome::Written : SaveOutcome::WriteFailed;
}
