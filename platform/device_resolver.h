#pragma once
// How every operation of the device file system finds what a device path names, step by step
// from the root, and opens it. Only the device file system's own files include it.

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text.h"
#include "platform/device_file_system.h"
#include "platform/device_names.h"
#include "platform/host_names.h"
#include "platform/open_beneath.h"

namespace device_files {

inline std::string Join(const std::string& folder, std::string_view name) {
    std::string path = folder;
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    path += name;
    return path;
}

inline std::string_view LastName(const std::string& hostPath) {
    return std::string_view(hostPath).substr(hostPath.rfind('/') + 1);
}

inline std::string ParentOf(const std::string& hostPath) {
    std::size_t slash = hostPath.rfind('/');
    return slash == 0 ? std::string("/") : hostPath.substr(0, slash);
}

struct Entry {
    std::string host;  // as the device path spells it, links not resolved
    struct stat status {};
    const CardMount* card = nullptr;  // the card the entry lies on; none in the home folder
    std::string beneath = {};         // on a card: its host path below the mount point
};

// An entry that is a card itself: never replaced, renamed or made.
inline bool IsCardRoot(const Entry& entry) {
    return entry.card && entry.beneath.empty();
}

// Resolution shared by every operation: the folder chain of a path, step by step. In the home
// folder links are followed as the host follows them. On a card everything is opened beneath
// the card's root (OpenBeneath), so no link leads off the card, however it changes meanwhile:
// an operation acts on what it opened, never on a path resolved again.
struct Resolver {
    const std::string& root;
    const std::vector<CardMount>& cards;
    FolderIndex* index = nullptr;  // set for a batch: each folder is listed once
    // The roots of the cards met, each opened once per operation.
    mutable std::vector<std::pair<const CardMount*, FileDescriptor>> cardRoots = {};

    int CardRoot(const CardMount& card) const {
        for (const auto& [mount, fd] : cardRoots) {
            if (mount == &card) {
                return fd.Get();
            }
        }
        cardRoots.emplace_back(
            &card, FileDescriptor(open(card.hostPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)));
        return cardRoots.back().second.Get();
    }

    // The entry opened with the open(2) flags; errno set when it cannot be.
    FileDescriptor Open(const Entry& entry, int flags) const {
        if (!entry.card) {
            return FileDescriptor(open(entry.host.c_str(), flags | O_CLOEXEC));
        }
        const int top = CardRoot(*entry.card);
        return top < 0 ? FileDescriptor()
                       : OpenBeneath(top, entry.card->hostPath, entry.beneath, flags);
    }

    // The entry's status through its links; false, with errno set, when it cannot be resolved.
    bool Stat(Entry& entry) const {
        if (!entry.card) {
            return stat(entry.host.c_str(), &entry.status) == 0;
        }
        const FileDescriptor fd = Open(entry, O_PATH);
        return fd && fstat(fd.Get(), &entry.status) == 0;
    }

    // The status of the entry itself, a link not followed.
    bool LinkStat(const Entry& folder, const Entry& entry, struct stat& status) const {
        const FileDescriptor fd = Open(folder, O_PATH | O_DIRECTORY);
        return fd && fstatat(fd.Get(), std::string(LastName(entry.host)).c_str(), &status,
                             AT_SYMLINK_NOFOLLOW) == 0;
    }

    // The entry of a host name, or a relative link's target, in folder; its status not read.
    static Entry Child(const Entry& folder, std::string_view hostName) {
        Entry child{Join(folder.host, hostName), {}, folder.card, {}};
        if (folder.card) {
            child.beneath = folder.beneath.empty() ? std::string(hostName)
                                                   : folder.beneath + '/' + std::string(hostName);
        }
        return child;
    }

    // The folder that holds an entry.
    static Entry Parent(const Entry& entry) {
        const std::size_t slash = entry.beneath.rfind('/');
        return {ParentOf(entry.host),
                {},
                entry.card,
                slash == std::string::npos ? std::string() : entry.beneath.substr(0, slash)};
    }

    // What a link in folder names; nullopt for an absolute target off the link's card.
    static std::optional<Entry> Linked(const Entry& folder, const std::string& target) {
        if (!target.starts_with('/')) {
            return Child(folder, target);
        }
        if (!folder.card) {
            return Entry{target, {}, nullptr, {}};
        }
        const auto rest = HostPathBelow(target, folder.card->hostPath);
        return rest ? std::optional(Entry{target, {}, folder.card, std::string(*rest)})
                    : std::nullopt;
    }

    // The host name of the first entry of folder equal to name ignoring case.
    std::optional<std::string> Find(const Entry& folder, std::size_t depth,
                                    std::u16string_view name) const {
        const std::vector<CardMount>* hiding = depth == 0 ? &cards : nullptr;
        const auto open = [&] { return Open(folder, O_RDONLY | O_DIRECTORY); };
        return index ? index->Find(folder.host, open, name, hiding) : ScanFor(open(), name, hiding);
    }

    // One step from folder (whose depth is `depth`, the root being 0) to its entry name.
    std::optional<Entry> Step(const Entry& folder, std::size_t depth,
                              std::u16string_view name) const {
        if (depth == 0) {
            if (const CardMount* card = CardNamed(cards, name)) {
                Entry entry{card->hostPath, {}, card, {}};
                return Stat(entry) ? std::optional(std::move(entry)) : std::nullopt;
            }
        }
        Entry entry = Child(folder, ToUtf8(name));
        if (!Stat(entry)) {
            if (errno != ENOENT) {
                return std::nullopt;
            }
            auto hostName = Find(folder, depth, name);
            if (!hostName) {
                return std::nullopt;
            }
            entry = Child(folder, *hostName);
            if (!Stat(entry)) {
                return std::nullopt;
            }
        }
        return entry;
    }

    // Whether Step from folder, open as fd, finds an entry: names are looked at in the open folder,
    // no path resolved again; on a card a link is followed as Stat follows it.
    bool StepFinds(const Entry& folder, int fd, std::size_t depth, std::u16string_view name) const {
        if (depth == 0) {
            return Step(folder, depth, name).has_value();  // the cards stand there
        }
        const auto look = [&](const std::string& hostName) {
            struct stat status;
            if (fstatat(fd, hostName.c_str(), &status, folder.card ? AT_SYMLINK_NOFOLLOW : 0) !=
                0) {
                return false;
            }
            if (folder.card && S_ISLNK(status.st_mode)) {
                Entry linked = Child(folder, hostName);
                return Stat(linked);
            }
            return true;
        };
        if (look(ToUtf8(name))) {
            return true;
        }
        if (errno != ENOENT) {
            return false;
        }
        const auto hostName = Find(folder, depth, name);
        return hostName && look(*hostName);
    }

    // The first `count` components from the root; every step but the last must be a folder.
    // chain, when given, receives the root and each step.
    std::optional<Entry> Walk(const DevicePath& path, std::size_t count,
                              std::vector<Entry>* chain = nullptr) const {
        Entry entry{root, {}};
        if (stat(root.c_str(), &entry.status) != 0) {
            return std::nullopt;
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (chain) {
                chain->push_back(entry);
            }
            if (!S_ISDIR(entry.status.st_mode)) {
                return std::nullopt;
            }
            auto next = Step(entry, i, path.components[i]);
            if (!next) {
                return std::nullopt;
            }
            entry = std::move(*next);
        }
        return entry;
    }

    // The entry at the path; folder, when given, receives the folder that holds it (the root
    // for the root itself).
    std::optional<Entry> Existing(std::u16string_view devicePath, Entry* folder = nullptr) const {
        auto path = Split(devicePath);
        if (!path) {
            return std::nullopt;
        }
        std::vector<Entry> chain;
        auto entry = Walk(*path, path->components.size(), folder ? &chain : nullptr);
        if (entry && path->trailing && !S_ISDIR(entry->status.st_mode)) {
            return std::nullopt;
        }
        if (entry && folder) {
            *folder = chain.empty() ? *entry : std::move(chain.back());
        }
        return entry;
    }

    // The existing part resolved, the missing rest as spelled; only when the first missing
    // component is absent ignoring case, so nothing existing (a link off a card, an entry that
    // cannot be read) is passed.
    std::optional<std::string> Named(std::u16string_view devicePath) const {
        auto path = Split(devicePath);
        if (!path) {
            return std::nullopt;
        }
        std::vector<Entry> chain;
        const std::size_t count = path->components.size();
        if (auto entry = Walk(*path, count, &chain)) {
            return entry->host;
        }
        if (chain.empty() || !S_ISDIR(chain.back().status.st_mode)) {
            return std::nullopt;
        }
        const std::size_t missing = chain.size() - 1;
        const Entry& folder = chain.back();
        const std::u16string_view name = path->components[missing];
        std::string host = Join(folder.host, ToUtf8(name));
        struct stat status;
        if ((missing == 0 && CardNamed(cards, name)) || lstat(host.c_str(), &status) == 0 ||
            errno != ENOENT || Find(folder, missing, name)) {
            return std::nullopt;
        }
        for (std::size_t i = missing + 1; i < count; ++i) {
            host = Join(host, ToUtf8(path->components[i]));
        }
        return host;
    }

    // Where a write to the path lands: the existing entry equal ignoring case (also a dangling
    // link, so that no second spelling appears beside it), else the new name in its folder,
    // which folder, when given, receives. On a card, a link counts only while it leads to an
    // entry on the card.
    std::optional<Entry> ForWrite(std::u16string_view devicePath,
                                  Entry* folderOut = nullptr) const {
        auto path = Split(devicePath);
        if (!path || path->components.empty()) {
            return std::nullopt;
        }
        std::size_t depth = path->components.size() - 1;
        auto folder = Walk(*path, depth);
        if (!folder || !S_ISDIR(folder->status.st_mode)) {
            return std::nullopt;
        }
        std::u16string_view name = path->components.back();
        std::optional<Entry> target;
        if (const CardMount* card = depth == 0 ? CardNamed(cards, name) : nullptr) {
            target = Entry{card->hostPath, {}, card, {}};
        } else {
            target = Child(*folder, ToUtf8(name));
            struct stat status;
            if (!LinkStat(*folder, *target, status)) {
                if (errno != ENOENT) {
                    return std::nullopt;
                }
                if (auto hostName = Find(*folder, depth, name)) {
                    target = Child(*folder, *hostName);
                }
            }
            if (folder->card && LinkStat(*folder, *target, status) && S_ISLNK(status.st_mode) &&
                !Open(*target, O_PATH)) {
                return std::nullopt;
            }
        }
        if (folderOut) {
            *folderOut = std::move(*folder);
        }
        return target;
    }

    struct FilePlace {
        FileDescriptor folder;  // open for reading, so that it can be listed and flushed
        std::string name;
    };

    // The folder, open, and the name in it of the file that a write to target (in folder)
    // replaces or makes. A link is followed, so that the user's link stays and the file it
    // names is replaced; on a card only while it stays there. nullopt for a dangling link.
    std::optional<FilePlace> PlaceOfFile(Entry folder, Entry target) const {
        for (int links = 0;; ++links) {
            FilePlace place{Open(folder, O_RDONLY | O_DIRECTORY),
                            std::string(LastName(target.host))};
            if (!place.folder || place.name.empty() || place.name == "." || place.name == "..") {
                return std::nullopt;
            }
            struct stat status;
            const bool existing =
                fstatat(place.folder.Get(), place.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
            if (!existing || !S_ISLNK(status.st_mode)) {
                return existing || links == 0 ? std::optional(std::move(place)) : std::nullopt;
            }
            // The link as it reads now is the one followed; where its target lies is opened
            // afresh, so a link changed meanwhile still leads nowhere off the card.
            auto text =
                links < 40 ? ReadLinkAt(place.folder.Get(), place.name.c_str()) : std::nullopt;
            auto next = text ? Linked(folder, *text) : std::nullopt;
            if (!next) {
                return std::nullopt;
            }
            folder = Parent(*next);
            target = std::move(*next);
        }
    }
};

}  // namespace device_files
