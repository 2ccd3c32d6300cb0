/*
 * Keeps whole files in a map under their exact path, so lookups are case-sensitive and do not
 * resolve "." or "..".
 */
#include "core/file_access.h"

std::optional<std::uint64_t> MemoryFileAccess::FileSize(std::u16string_view path) {
    auto found = files.find(std::u16string(path));
    if (found == files.end()) {
        return std::nullopt;
    }
    return found->second.size();
}

std::optional<std::string> MemoryFileAccess::ReadFile(std::u16string_view path) {
    auto found = files.find(std::u16string(path));
    if (found == files.end()) {
        return std::nullopt;
    }
    return found->second;
}

WriteResult MemoryFileAccess::ReplaceFile(std::u16string_view path, std::string_view bytes) {
    std::u16string key(path);
    // Looked up with find so that asking adds no path to the map. A refused write returns before
    // files is touched, leaving the old bytes.
    if (auto failing = failingPaths.find(key); failing != failingPaths.end() && failing->second) {
        return WriteResult::Failed(EACCES);
    }
    files[key] = std::string(bytes);
    return {};
}
