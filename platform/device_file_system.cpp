#include "platform/device_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/text.h"
#include "platform/device_names.h"
#include "platform/device_resolver.h"
#include "platform/host_names.h"
#include "platform/open_beneath.h"
#include "platform/temporary_files.h"

using namespace device_files;

namespace {

std::string TrimSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

std::uint32_t AttributesOf(std::string_view hostName, const struct stat& status) {
    std::uint32_t attributes = 0;
    if (S_ISDIR(status.st_mode)) {
        attributes |= FileAttributeDirectory;
    }
    if (!hostName.empty() && hostName[0] == '.') {
        attributes |= FileAttributeHidden;
    }
    if (!(status.st_mode & S_IWUSR)) {
        attributes |= FileAttributeReadOnly;
    }
    return attributes ? attributes : FileAttributeNormal;
}

// Lexically normalised absolute host path: no ".", "..", empty components or trailing "/".
std::optional<std::string> Normalise(std::string_view path) {
    if (path.empty() || path[0] != '/') {
        return std::nullopt;
    }
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        std::string_view part = path.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) {
                parts.pop_back();
            }
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string result;
    for (auto part : parts) {
        result += '/';
        result += part;
    }
    return result.empty() ? std::string("/") : result;
}

std::optional<std::string> RealPath(const std::string& path) {
    char* real = realpath(path.c_str(), nullptr);
    if (!real) {
        return std::nullopt;
    }
    std::string result(real);
    free(real);
    return result;
}

// "/"-separated host components below a mount to device components appended to prefix.
std::optional<std::u16string> AppendDeviceComponents(std::u16string prefix, std::string_view rest) {
    std::size_t start = 0;
    while (start < rest.size()) {
        std::size_t end = rest.find('/', start);
        if (end == std::string_view::npos) {
            end = rest.size();
        }
        auto name = DeviceNameOfHost(rest.substr(start, end - start));
        if (!name) {
            return std::nullopt;
        }
        prefix += u'\\';
        prefix += *name;
        start = end + 1;
    }
    return prefix;
}

}  // namespace

DeviceFileSystem::DeviceFileSystem(std::string rootHostPath, std::vector<CardMount> cards)
    : DeviceFileSystem(CardSource(), std::move(rootHostPath)) {
    for (auto& card : cards) {
        card.hostPath = TrimSlashes(card.hostPath);
    }
    cardSource = [list = std::make_shared<const std::vector<CardMount>>(std::move(cards))] {
        return list;
    };
}

DeviceFileSystem::DeviceFileSystem(CardSource cards, std::string rootHostPath)
    : root(TrimSlashes(std::move(rootHostPath))), cardSource(std::move(cards)) {
    // Past the file-size limit write(2) kills the process unless SIGXFSZ is ignored; ignored, the
    // write fails and the save reports it, leaving the previous file whole.
    signal(SIGXFSZ, SIG_IGN);
}

DeviceFileSystem DeviceFileSystem::WithCardSource(std::string rootHostPath, CardSource cards) {
    return DeviceFileSystem(std::move(cards), std::move(rootHostPath));
}

std::optional<std::string> DeviceFileSystem::HostPath(std::u16string_view devicePath) const {
    auto entry = Resolver{root, *Cards()}.Existing(devicePath);
    if (!entry) {
        return std::nullopt;
    }
    return entry->host;
}

std::optional<std::string> DeviceFileSystem::HostPathForWrite(
    std::u16string_view devicePath) const {
    auto entry = Resolver{root, *Cards()}.ForWrite(devicePath);
    if (!entry) {
        return std::nullopt;
    }
    return entry->host;
}

FileDescriptor DeviceFileSystem::OpenEntry(std::u16string_view devicePath, int flags) const {
    const CardList cards = Cards();
    const Resolver resolver{root, *cards};
    auto entry = resolver.Existing(devicePath);
    return entry ? resolver.Open(*entry, flags) : FileDescriptor();
}

std::optional<std::string> DeviceFileSystem::HostPathAsNamed(std::u16string_view devicePath) const {
    return Resolver{root, *Cards()}.Named(devicePath);
}

std::u16string DeviceFileSystem::VolumeOf(std::u16string_view devicePath) const {
    if (devicePath.starts_with(u'\\')) {
        const std::u16string_view first = devicePath.substr(1, devicePath.find(u'\\', 1) - 1);
        if (const CardMount* card = CardNamed(*Cards(), first)) {
            return u"\\" + card->name + u"\\";
        }
    }
    return u"\\";
}

std::optional<std::u16string> DeviceFileSystem::DevicePathOf(std::string_view hostPath) const {
    const CardList cardList = Cards();
    const std::vector<CardMount>& cards = *cardList;
    auto map = [&](const std::string& path, bool real) -> std::optional<std::u16string> {
        // The deepest mount holding the path wins, so a card inside the home folder is a card.
        std::size_t bestLength = 0;
        std::optional<std::u16string> best;
        auto consider = [&](std::string top, std::u16string prefix, bool isRoot) {
            if (real) {
                auto resolved = RealPath(top);
                if (!resolved) {
                    return;
                }
                top = *resolved;
            }
            auto rest = HostPathBelow(path, top);
            if (!rest || (best && top.size() < bestLength)) {
                return;
            }
            if (isRoot && !rest->empty()) {
                std::string_view first = rest->substr(0, rest->find('/'));
                auto name = DeviceNameOfHost(first);
                if (name && CardNamed(cards, *name)) {
                    return;  // hidden by a card
                }
            }
            auto device = AppendDeviceComponents(std::move(prefix), *rest);
            if (device) {
                best = device->empty() ? std::u16string(u"\\") : *device;
                bestLength = top.size();
            }
        };
        consider(root, u"", true);
        for (const auto& card : cards) {
            consider(card.hostPath, u"\\" + card.name, false);
        }
        return best;
    };
    // No host path holds a NUL; the system calls below would take the text before it.
    auto normal =
        hostPath.find('\0') == std::string_view::npos ? Normalise(hostPath) : std::nullopt;
    if (!normal) {
        return std::nullopt;
    }
    if (auto device = map(*normal, false)) {
        return device;
    }
    auto real = RealPath(*normal);
    return real ? map(*real, true) : std::nullopt;
}

bool DeviceFileSystem::Exists(std::u16string_view devicePath) const {
    return Resolver{root, *Cards()}.Existing(devicePath).has_value();
}

std::vector<bool> DeviceFileSystem::ExistAll(const std::vector<std::u16string>& devicePaths) const {
    const CardList cards = Cards();
    FolderIndex index;
    Resolver resolver{root, *cards, &index};
    // The folders by their spelling: names resolve case-insensitively but exact first, so two
    // spellings of one folder may name different host folders.
    struct Folder {
        std::optional<Entry> entry;  // a folder, or nothing
        std::size_t depth = 0;
        std::vector<std::size_t> paths;  // the paths of entries in it
    };
    std::unordered_map<std::u16string_view, Folder> folders;
    // A folder (a path beginning and ending in "\"), one step from the folder above it, which is
    // resolved the same way once: each spelling of a folder costs one step, however many paths
    // lie below it.
    std::vector<std::u16string_view> unmet;
    const auto folderAt = [&](std::u16string_view path) -> Folder& {
        unmet.clear();
        Folder* known = nullptr;
        for (std::u16string_view at = path; !known;) {
            if (const auto met = folders.find(at); met != folders.end()) {
                known = &met->second;
                break;
            }
            unmet.push_back(at);
            if (at.size() == 1) {
                break;  // the root
            }
            at = at.substr(0, at.rfind(u'\\', at.size() - 2) + 1);
        }
        for (auto spelled = unmet.rbegin(); spelled != unmet.rend(); ++spelled) {
            Folder folder;
            if (spelled->size() == 1) {
                folder.entry = resolver.Walk(DevicePath{}, 0);
            } else if (known->entry) {
                const std::size_t slash = spelled->rfind(u'\\', spelled->size() - 2);
                const std::u16string_view name =
                    spelled->substr(slash + 1, spelled->size() - slash - 2);
                folder.depth = known->depth + 1;
                if (IsValidName(name, false)) {
                    folder.entry = resolver.Step(*known->entry, known->depth, name);
                }
            }
            if (folder.entry && !S_ISDIR(folder.entry->status.st_mode)) {
                folder.entry.reset();
            }
            known = &folders.emplace(*spelled, std::move(folder)).first->second;
        }
        return *known;
    };
    std::vector<bool> found(devicePaths.size(), false);
    for (std::size_t i = 0; i < devicePaths.size(); ++i) {
        std::u16string_view text(devicePaths[i]);
        const std::size_t slash = text.rfind(u'\\');
        std::u16string_view name = text.substr(slash + 1);
        if (slash == std::u16string_view::npos || name.empty() || !IsValidName(name, false) ||
            text[0] != u'\\') {
            // The root, a path ending in "\" (it must name a folder) or none at all.
            found[i] = resolver.Existing(text).has_value();
            continue;
        }
        if (Folder& folder = folderAt(text.substr(0, slash + 1)); folder.entry) {
            folder.paths.push_back(i);
        }
    }
    // Each folder opened once for the names in it.
    for (const auto& [spelling, folder] : folders) {
        if (folder.paths.empty()) {
            continue;
        }
        const FileDescriptor fd = resolver.Open(*folder.entry, O_PATH | O_DIRECTORY);
        for (const std::size_t i : folder.paths) {
            const std::u16string_view name =
                std::u16string_view(devicePaths[i]).substr(spelling.size());
            found[i] = fd ? resolver.StepFinds(*folder.entry, fd.Get(), folder.depth, name)
                          : resolver.Step(*folder.entry, folder.depth, name).has_value();
        }
    }
    return found;
}

std::optional<std::uint32_t> DeviceFileSystem::Attributes(std::u16string_view devicePath) const {
    auto entry = Resolver{root, *Cards()}.Existing(devicePath);
    if (!entry) {
        return std::nullopt;
    }
    // The root has no name of its own, so it is never hidden.
    return AttributesOf(entry->host == root ? std::string_view() : LastName(entry->host),
                        entry->status);
}

std::optional<std::int64_t> DeviceFileSystem::LastWriteTime(std::u16string_view devicePath) const {
    auto entry = Resolver{root, *Cards()}.Existing(devicePath);
    if (!entry) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(entry->status.st_mtime);
}

std::optional<std::vector<FindData>> DeviceFileSystem::FindFiles(std::u16string_view patternPath,
                                                                 FindDetail detail) const {
    const CardList cardList = Cards();
    const std::vector<CardMount>& cards = *cardList;
    auto path = Split(patternPath, true);
    if (!path) {
        return std::nullopt;
    }
    std::u16string_view pattern = path->components.back();
    std::size_t depth = path->components.size() - 1;
    const Resolver resolver{root, cards};
    std::vector<Entry> chain;
    auto folder = resolver.Walk(*path, depth, &chain);
    if (!folder || !S_ISDIR(folder->status.st_mode)) {
        return std::nullopt;
    }
    // What is listed is the folder opened now: on a card, one that a link changed meanwhile
    // still lies on the card.
    Directory dir(resolver.Open(*folder, O_RDONLY | O_DIRECTORY));
    if (!dir || fstat(dir.Fd(), &folder->status) != 0) {
        return std::nullopt;
    }
    // A folder met twice on the way down closes a link loop: neither it nor anything below it
    // is entered.
    chain.push_back(*folder);
    for (std::size_t i = 1; i < chain.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (SameFile(chain[i].status, chain[j].status)) {
                return std::nullopt;
            }
        }
    }
    // d_type answers the directory bit for plain entries. Links, file systems without d_type
    // and the owner's write bit need the mode: fstatat on the open folder, following links, on
    // a card only while they stay on it (a link off a card names nothing there, like a dangling
    // one).
    const auto statusOf = [&](const char* hostName, struct stat& status) {
        if (!folder->card) {
            return fstatat(dir.Fd(), hostName, &status, 0) == 0;
        }
        if (fstatat(dir.Fd(), hostName, &status, AT_SYMLINK_NOFOLLOW) != 0) {
            return false;
        }
        if (!S_ISLNK(status.st_mode)) {
            return true;
        }
        const FileDescriptor target = resolver.Open(Resolver::Child(*folder, hostName), O_PATH);
        return target && fstat(target.Get(), &status) == 0;
    };
    std::vector<FindData> found;
    while (dirent* entry = dir.Next()) {
        if (IsDotOrDotDot(entry->d_name)) {
            continue;
        }
        auto name = DeviceNameOfHost(entry->d_name);
        if (!name || !MatchesPattern(*name, pattern) || (depth == 0 && CardNamed(cards, *name))) {
            continue;
        }
        struct stat status {};
        bool listed = detail == FindDetail::FromListing &&
                      (entry->d_type == DT_DIR || entry->d_type == DT_REG);
        if (listed) {
            status.st_mode = (entry->d_type == DT_DIR ? S_IFDIR : S_IFREG) | S_IWUSR;
        } else if (!statusOf(entry->d_name, status)) {
            continue;  // a dangling link names nothing
        }
        found.push_back({std::move(*name), AttributesOf(entry->d_name, status),
                         static_cast<std::int64_t>(status.st_mtime)});
    }
    if (depth == 0) {
        for (const auto& card : cards) {
            struct stat status;
            if (MatchesPattern(card.name, pattern) && stat(card.hostPath.c_str(), &status) == 0 &&
                S_ISDIR(status.st_mode)) {
                found.push_back({card.name, AttributesOf({}, status),
                                 static_cast<std::int64_t>(status.st_mtime)});
            }
        }
    }
    return found;
}

std::optional<std::uint64_t> DeviceFileSystem::FileSize(std::u16string_view path) {
    auto entry = Resolver{root, *Cards()}.Existing(path);
    if (!entry || !S_ISREG(entry->status.st_mode)) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(entry->status.st_size);
}

bool DeviceFileSystem::DeleteFile(std::u16string_view devicePath) {
    const CardList cards = Cards();
    const Resolver resolver{root, *cards};
    Entry folder;
    auto entry = resolver.Existing(devicePath, &folder);
    if (!entry || S_ISDIR(entry->status.st_mode)) {
        return false;
    }
    const FileDescriptor dir = resolver.Open(folder, O_PATH | O_DIRECTORY);
    return dir && unlinkat(dir.Get(), std::string(LastName(entry->host)).c_str(), 0) == 0;
}

bool DeviceFileSystem::RenameFile(std::u16string_view from, std::u16string_view to) {
    const CardList cardList = Cards();
    const Resolver resolver{root, *cardList};
    Entry sourceFolder, targetFolder;
    auto source = resolver.Existing(from, &sourceFolder);
    auto target = resolver.ForWrite(to, &targetFolder);
    // The root and the cards' mount points are not the user's to rename.
    if (!source || !target || source->host == root || IsCardRoot(*source) || IsCardRoot(*target)) {
        return false;
    }
    const FileDescriptor sourceDir = resolver.Open(sourceFolder, O_PATH | O_DIRECTORY);
    const FileDescriptor targetDir = resolver.Open(targetFolder, O_PATH | O_DIRECTORY);
    if (!sourceDir || !targetDir) {
        return false;
    }
    const std::string sourceName(LastName(source->host)), targetName(LastName(target->host));
    // The target's own spelling: the name as given, even when an entry equal ignoring case
    // (the source itself) already holds the place.
    const std::string wanted = ToUtf8(Split(to)->components.back());
    struct stat existing, sourceStatus, targetStatus;
    if (fstatat(targetDir.Get(), targetName.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        const bool self = fstat(sourceDir.Get(), &sourceStatus) == 0 &&
                          fstat(targetDir.Get(), &targetStatus) == 0 &&
                          SameFile(sourceStatus, targetStatus) && sourceName == targetName;
        return self &&
               renameat(sourceDir.Get(), sourceName.c_str(), targetDir.Get(), wanted.c_str()) == 0;
    }
    if (renameat2(sourceDir.Get(), sourceName.c_str(), targetDir.Get(), wanted.c_str(),
                  RENAME_NOREPLACE) == 0) {
        return true;
    }
    // Some file systems cannot refuse to replace; the target was found missing just above.
    return (errno == EINVAL || errno == ENOSYS) &&
           renameat(sourceDir.Get(), sourceName.c_str(), targetDir.Get(), wanted.c_str()) == 0;
}

bool DeviceFileSystem::CreateFolder(std::u16string_view devicePath) {
    const CardList cards = Cards();
    const Resolver resolver{root, *cards};
    Entry folder;
    auto target = resolver.ForWrite(devicePath, &folder);
    if (!target || IsCardRoot(*target)) {
        return false;
    }
    const FileDescriptor dir = resolver.Open(folder, O_PATH | O_DIRECTORY);
    return dir && mkdirat(dir.Get(), std::string(LastName(target->host)).c_str(), 0777) == 0;
}
