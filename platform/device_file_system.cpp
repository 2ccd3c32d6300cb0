#include "platform/device_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <stdio.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unordered_map>
#include <utility>

#include "core/parallel.h"
#include "core/text.h"
#include "platform/host_names.h"
#include "platform/open_beneath.h"
#include "platform/temporary_files.h"

namespace {

// Asks for huge pages under a large buffer not yet touched: a 100 MB playlist then costs some
// fifty page faults instead of 25,000. Only advice; where the kernel declines, nothing changes.
void BackWithHugePages(void* buffer, std::size_t size) {
    constexpr std::uintptr_t HugePage = std::uintptr_t{2} << 20;
    if (size < 4 * HugePage) {
        return;
    }
    const auto start = reinterpret_cast<std::uintptr_t>(buffer);
    const std::uintptr_t first = (start + HugePage - 1) & ~(HugePage - 1);
    const std::uintptr_t last = (start + size) & ~(HugePage - 1);
    madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

// A device path split into its components, each a valid device name. `trailing` says that the
// path ended in "\", so it must name a folder. The root "\" has no components.
struct DevicePath {
    std::vector<std::u16string_view> components;
    bool trailing = false;
};

bool IsReserved(char16_t c) {
    switch (c) {
        case u'\\':
        case u'/':
        case u':':
        case u'*':
        case u'?':
        case u'"':
        case u'<':
        case u'>':
        case u'|':
            return true;
        default:
            return IsControlCharacter(c);
    }
}

// A pattern component may hold the two wildcards but nothing else that a name may not.
bool IsValidName(std::u16string_view name, bool wildcards) {
    if (name.empty() || name == u"." || name == u"..") {
        return false;
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        char16_t c = name[i];
        if (IsHighSurrogate(c)) {
            if (i + 1 == name.size() || !IsLowSurrogate(name[i + 1])) {
                return false;
            }
            ++i;
        } else if (IsLowSurrogate(c)) {
            return false;
        } else if (IsReserved(c) && !(wildcards && (c == u'*' || c == u'?'))) {
            return false;
        }
    }
    return true;
}

// Splits path; when `pattern` is set the last component may carry wildcards and may not be
// followed by "\".
std::optional<DevicePath> Split(std::u16string_view path, bool pattern = false) {
    if (path.empty() || path[0] != u'\\') {
        return std::nullopt;
    }
    DevicePath result;
    std::size_t start = 1;
    while (start < path.size()) {
        std::size_t end = path.find(u'\\', start);
        if (end == std::u16string_view::npos) {
            end = path.size();
        }
        std::u16string_view component = path.substr(start, end - start);
        bool last = end == path.size();
        if (!IsValidName(component, pattern && last)) {
            return std::nullopt;
        }
        result.components.push_back(component);
        if (end + 1 == path.size()) {
            result.trailing = true;
            break;
        }
        start = end + 1;
    }
    if (pattern && (result.trailing || result.components.empty())) {
        return std::nullopt;
    }
    return result;
}

std::string Join(const std::string& folder, std::string_view name) {
    std::string path = folder;
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    path += name;
    return path;
}

std::string TrimSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

bool IsDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// A folder's listing, from the descriptor it was opened as.
class Directory {
  public:
    explicit Directory(FileDescriptor folder) {
        if (folder && (dir = fdopendir(folder.Get()))) {
            folder.Release();
        }
    }
    ~Directory() {
        if (dir) {
            closedir(dir);
        }
    }
    Directory(const Directory&) = delete;
    Directory& operator=(const Directory&) = delete;

    explicit operator bool() const { return dir != nullptr; }
    dirent* Next() { return readdir(dir); }
    int Fd() const { return dirfd(dir); }

  private:
    DIR* dir = nullptr;
};

const CardMount* CardNamed(const std::vector<CardMount>& cards, std::u16string_view name) {
    for (const auto& card : cards) {
        if (EqualsIgnoreCase(card.name, name)) {
            return &card;
        }
    }
    return nullptr;
}

// The first entry of a folder equal to name ignoring case, by its host name. At the top level,
// entries hidden by a card are passed over.
std::optional<std::string> ScanFor(FileDescriptor folder, std::u16string_view name,
                                   const std::vector<CardMount>* hidingCards) {
    Directory dir(std::move(folder));
    if (!dir) {
        return std::nullopt;
    }
    while (dirent* entry = dir.Next()) {
        if (IsDotOrDotDot(entry->d_name)) {
            continue;
        }
        auto deviceName = DeviceNameOfHost(entry->d_name);
        if (deviceName && EqualsIgnoreCase(*deviceName, name) &&
            !(hidingCards && CardNamed(*hidingCards, *deviceName))) {
            return std::string(entry->d_name);
        }
    }
    return std::nullopt;
}

struct Entry {
    std::string host;  // as the device path spells it, links not resolved
    struct stat status {};
    const CardMount* card = nullptr;  // the card the entry lies on; none in the home folder
    std::string beneath = {};         // on a card: its host path below the mount point
};

// The folders listed during one batch of lookups, each once: for each folder, the host name of
// the first entry equal to a case-folded name, as ScanFor would find it.
class FolderIndex {
  public:
    /// open() opens the folder for listing, when it has not been listed yet.
    template <typename Open>
    std::optional<std::string> Find(const std::string& folder, Open&& open,
                                    std::u16string_view name,
                                    const std::vector<CardMount>* hidingCards) {
        if (!last || last->first != folder) {
            auto [listing, added] = folders.try_emplace(folder);
            last = &*listing;
            if (added) {
                List(open(), hidingCards, listing->second);
            }
        }
        Fold(name, key);
        auto found = last->second.find(key);
        if (found == last->second.end()) {
            return std::nullopt;
        }
        return found->second;
    }

  private:
    // Keys are folded names in UTF-8: most names are short ASCII, which needs no allocation.
    using Listing = std::unordered_map<std::string, std::string>;

    static void Fold(std::u16string_view name, std::string& folded) {
        folded.clear();
        for (char16_t c : name) {
            if (c >= 0x80) {
                folded = ToUtf8(LowerCase(name));
                return;
            }
            folded.push_back(static_cast<char>(FoldCase(c)));
        }
    }

    void List(FileDescriptor folder, const std::vector<CardMount>* hidingCards, Listing& listing) {
        Directory dir(std::move(folder));
        // A folder's size in bytes is about 32 per entry on the usual file systems: reserving for
        // that spares the table its growth.
        struct stat status {};
        if (dir && fstat(dir.Fd(), &status) == 0 && status.st_size > 0) {
            listing.reserve(
                std::min<std::size_t>(static_cast<std::size_t>(status.st_size) / 32, 1u << 20));
        }
        std::string folded;
        while (dirent* entry = dir ? dir.Next() : nullptr) {
            if (IsDotOrDotDot(entry->d_name)) {
                continue;
            }
            std::string_view hostName(entry->d_name);
            const bool plain = std::all_of(hostName.begin(), hostName.end(), [](char c) {
                const auto byte = static_cast<unsigned char>(c);
                return byte >= 0x20 && byte < 0x7F;
            });
            if (plain && !hidingCards) {
                // A name with a character a device name may not hold matches no valid name.
                folded.clear();
                for (char c : hostName) {
                    folded.push_back(static_cast<char>(FoldCase(static_cast<char16_t>(c))));
                }
            } else {
                auto deviceName = DeviceNameOfHost(hostName);
                if (!deviceName || (hidingCards && CardNamed(*hidingCards, *deviceName))) {
                    continue;
                }
                Fold(*deviceName, folded);
            }
            listing.try_emplace(folded, hostName);
        }
    }

    std::unordered_map<std::string, Listing> folders;
    const std::pair<const std::string, Listing>* last = nullptr;
    std::string key;
};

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

std::string_view LastName(const std::string& hostPath) {
    return std::string_view(hostPath).substr(hostPath.rfind('/') + 1);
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

// Writes all of bytes; a short write (file-size limit, full disk) is a failure.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (written == 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string ParentOf(const std::string& hostPath) {
    std::size_t slash = hostPath.rfind('/');
    return slash == 0 ? std::string("/") : hostPath.substr(0, slash);
}

// The read-only attribute (no owner write bit) keeps a file from being replaced, also for a user
// whom permissions do not stop (root); anyone else needs the write permission as well.
bool MayReplace(int folder, const std::string& name, const struct stat& status) {
    return (status.st_mode & S_IWUSR) && faccessat(folder, name.c_str(), W_OK, AT_EACCESS) == 0;
}

// Fills a fresh file with bytes and flushes it. previous, when given, lends its owner, group and
// mode; keeping them is best effort: only a privileged saver gives a file to another user (any
// saver to a group of its own), and file systems without modes (a FAT card) refuse them. The
// owner goes first, as changing it clears the set-user and set-group bits the mode restores.
bool Fill(int fd, std::string_view bytes, const struct stat* previous) {
    if (previous) {
        if (fchown(fd, previous->st_uid, previous->st_gid) != 0 &&
            fchown(fd, static_cast<uid_t>(-1), previous->st_gid) != 0) {
            // Neither is the saver's to give: the file stays the saver's own.
        }
        fchmod(fd, previous->st_mode & 07777);
    }
    return WriteAll(fd, bytes) && fsync(fd) == 0;
}

// /proc/self/mounts writes blanks, tabs, newlines and backslashes as octal escapes.
std::string UnescapeMountField(std::string_view field) {
    std::string result;
    for (std::size_t i = 0; i < field.size(); ++i) {
        auto octal = [&](std::size_t at) { return field[at] >= '0' && field[at] <= '7'; };
        if (field[i] == '\\' && i + 3 < field.size()) {
            if (octal(i + 1) && octal(i + 2) && octal(i + 3)) {
                result += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                            (field[i + 3] - '0'));
                i += 3;
                continue;
            }
        }
        result += field[i];
    }
    return result;
}

std::string UserName() {
    if (passwd* user = getpwuid(getuid())) {
        return user->pw_name;
    }
    return {};
}

// An entry that is a card itself: never replaced, renamed or made.
bool IsCardRoot(const Entry& entry) {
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

}  // namespace

bool IsValidDeviceName(std::u16string_view name) {
    return IsValidName(name, false);
}

bool MatchesPattern(std::u16string_view name, std::u16string_view pattern) {
    if (pattern == u"*.*") {
        return true;
    }
    // Greedy wildcard match that backtracks only to the last "*".
    std::size_t n = 0, p = 0, starP = std::u16string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() &&
            (pattern[p] == u'?' ||
             (pattern[p] != u'*' && FoldCase(pattern[p]) == FoldCase(name[n])))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (starP != std::u16string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*') {
        ++p;
    }
    return p == pattern.size();
}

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

DeviceFileSystem DeviceFileSystem::ForCurrentUser() {
    std::string home;
    if (const char* env = getenv("HOME"); env && *env) {
        home = env;
    } else if (passwd* user = getpwuid(getuid())) {
        home = user->pw_dir;
    }
    return WithCardSource(home, MountTableCards());
}

namespace {

// The kernel marks an open mount table with POLLPRI | POLLERR whenever a mount or unmount
// changed it; reading it again from the start clears the mark.
class MountTableWatch {
  public:
    MountTableWatch() : fd(open("/proc/self/mounts", O_RDONLY | O_CLOEXEC)) {}
    ~MountTableWatch() {
        if (fd >= 0) {
            close(fd);
        }
    }
    MountTableWatch(const MountTableWatch&) = delete;
    MountTableWatch& operator=(const MountTableWatch&) = delete;

    CardList Now() {
        std::lock_guard lock(mutex);
        if (!cards || Changed()) {
            cards = std::make_shared<const std::vector<CardMount>>(
                DeviceFileSystem::CardsFromMountTable(ReadTable(), UserName()));
        }
        return cards;
    }

  private:
    bool Changed() const {
        if (fd < 0) {
            return true;  // without the table open, each operation reads it
        }
        pollfd watch{fd, POLLPRI, 0};
        return poll(&watch, 1, 0) > 0 && (watch.revents & (POLLPRI | POLLERR));
    }

    std::string ReadTable() const {
        std::string table;
        if (fd < 0) {
            std::ifstream in("/proc/self/mounts");
            std::stringstream text;
            text << in.rdbuf();
            return text.str();
        }
        char buffer[8192];
        lseek(fd, 0, SEEK_SET);
        while (true) {
            ssize_t got = read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                break;
            }
            table.append(buffer, static_cast<std::size_t>(got));
        }
        return table;
    }

    int fd;
    std::mutex mutex;
    CardList cards;
};

}  // namespace

CardSource DeviceFileSystem::MountTableCards() {
    auto watch = std::make_shared<MountTableWatch>();
    return [watch] { return watch->Now(); };
}

CardList DeviceFileSystem::Cards() const {
    return cardSource();
}

std::vector<CardMount> DeviceFileSystem::CardsFromMountTable(std::string_view mounts,
                                                             std::string_view user) {
    std::vector<std::string> tops;
    if (!user.empty()) {
        tops = {"/media/" + std::string(user), "/run/media/" + std::string(user)};
    }
    tops.push_back("/media");
    std::vector<CardMount> result;
    std::size_t start = 0;
    while (start < mounts.size()) {
        std::size_t end = mounts.find('\n', start);
        if (end == std::string_view::npos) {
            end = mounts.size();
        }
        std::string_view line = mounts.substr(start, end - start);
        start = end + 1;
        // Fields: device, mount point, type, options...
        std::size_t first = line.find(' ');
        if (first == std::string_view::npos) {
            continue;
        }
        std::size_t second = line.find(' ', first + 1);
        std::string point = UnescapeMountField(line.substr(first + 1, second - first - 1));
        std::string type;
        if (second != std::string_view::npos) {
            const std::size_t third = line.find(' ', second + 1);
            type = UnescapeMountField(line.substr(second + 1, third - second - 1));
        }
        std::size_t slash = point.rfind('/');
        if (slash == std::string::npos || slash == 0) {
            continue;
        }
        std::string_view parent = std::string_view(point).substr(0, slash);
        bool underTop = std::find(tops.begin(), tops.end(), parent) != tops.end();
        auto name = DeviceNameOfHost(std::string_view(point).substr(slash + 1));
        // A name seen already (a volume mounted twice, or one name under two tops) keeps its
        // first mount.
        if (underTop && name && !CardNamed(result, *name)) {
            result.push_back({*name, point, std::move(type)});
        }
    }
    return result;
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

std::optional<std::string> DeviceFileSystem::ReadFile(std::u16string_view path) {
    // Non-blocking, so that a FIFO or a device named like a playlist cannot hold the open; only a
    // regular file is read, and reading one never blocks anyway.
    FileDescriptor fd = OpenEntry(path, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    struct stat status;
    if (fd.Get() < 0 || fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    // Read straight into the text, at most the size the file has now: a file that keeps growing
    // (another program appending to it without end) must not be read without end. The size is
    // read in parts on several threads, so that the copy of a long playlist out of the page
    // cache is not one thread's work.
    std::string bytes;
    const std::size_t size = static_cast<std::size_t>(status.st_size);
    bytes.reserve(size);
    BackWithHugePages(bytes.data(), size);
    bytes.resize(size);
    std::mutex partsRead;
    bool failed = false;
    std::size_t end = size;  // less where a part met the end of a file that shrank
    ForEachPart(
        size,
        [&](std::size_t from, std::size_t to) {
            while (from < to) {
                const ssize_t got =
                    pread(fd.Get(), bytes.data() + from, to - from, static_cast<off_t>(from));
                if (got < 0 && errno == EINTR) {
                    continue;
                }
                if (got <= 0) {
                    const std::lock_guard lock(partsRead);
                    failed = failed || got < 0;
                    end = std::min(end, from);
                    return;
                }
                from += static_cast<std::size_t>(got);
            }
        },
        std::size_t{4} << 20);
    if (failed) {
        return std::nullopt;
    }
    bytes.resize(end);
    return bytes;
}

WriteResult DeviceFileSystem::ReplaceFile(std::u16string_view path, std::string_view bytes) {
    // A path ending in "\\" names a folder, which is never replaced.
    if (path.ends_with(u'\\')) {
        return WriteResult::Failed(EISDIR);
    }
    const CardList cards = Cards();
    const Resolver resolver{root, *cards};
    Entry folder;
    auto target = resolver.ForWrite(path, &folder);
    auto place = target && !IsCardRoot(*target)
                     ? resolver.PlaceOfFile(std::move(folder), std::move(*target))
                     : std::nullopt;
    if (!place) {
        return WriteResult::Failed(ENOENT);
    }
    // Everything from here on happens in the folder that was opened, by name in it.
    const int dir = place->folder.Get();
    const char* name = place->name.c_str();
    struct stat status;
    bool existing = fstatat(dir, name, &status, AT_SYMLINK_NOFOLLOW) == 0;
    if (existing && !S_ISREG(status.st_mode)) {
        return WriteResult::Failed(S_ISDIR(status.st_mode) ? EISDIR : EACCES);
    }
    if (existing && !MayReplace(dir, place->name, status)) {
        return WriteResult::Failed(EACCES);
    }
    RemoveStaleTemporaries(dir);

    FileDescriptor file;
    // A failed temporary leaves the reason in errno: its clean-up only closes and unlinks.
    auto temporary = WriteTemporary(
        dir, [&](int fd) { return Fill(fd, bytes, existing ? &status : nullptr); }, file);
    if (!temporary) {
        return WriteResult::Failed(errno);
    }
    if (renameat(dir, temporary->c_str(), dir, name) != 0) {
        const int error = errno;
        unlinkat(dir, temporary->c_str(), 0);
        return WriteResult::Failed(error);
    }
    // The rename is durable once the folder is flushed; the new file is complete either way.
    fsync(dir);
    return {};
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
