#include "platform/device_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/parallel.h"
#include "core/text.h"
#include "platform/device_file_system.h"
#include "platform/host_names.h"
#include "platform/open_beneath.h"

namespace {

// An open folder that its subfolders are opened relative to; closed when the last of them has
// been opened. Only so many are held at once; beyond that a subfolder is opened down from the
// nearest folder above it that opens on its own, one name at a time.
class HeldFolder {
  public:
    static constexpr int Most = 256;
    HeldFolder(FileDescriptor fd, std::atomic<int>& held) : fd(std::move(fd)), held(held) {
        ++held;
    }
    ~HeldFolder() { --held; }
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;
    const FileDescriptor fd;

  private:
    std::atomic<int>& held;
};

struct Folder;

// An entry of a listed folder; its name lies in the folder's names, so that a folder of many
// files costs one text, not one per file.
struct Item {
    std::uint32_t nameStart = 0;
    std::uint32_t nameSize = 0;
    std::int64_t time = 0;
    std::shared_ptr<Folder> folder;  // set for an entered subfolder

    std::u16string_view NameIn(const std::u16string& names) const {
        return std::u16string_view(names).substr(nameStart, nameSize);
    }
};

enum class State { Waiting, Listed, Met, Failed };

struct Folder {
    std::u16string path;  // device path ending in "\"
    // How it opens: the walk's first folder by its device path, a card by its mount point, a
    // folder a link on a card leads to beneath the card's root, any other by its name in its
    // parent, relative to the parent's descriptor.
    bool start = false;
    bool cardRoot = false;
    std::string beneath;                 // for a link's folder: its path below the card's root
    std::string hostName;                // the name in its parent's listing
    std::shared_ptr<HeldFolder> parent;  // open parent, until this folder is open
    std::weak_ptr<Folder> up;            // the folder it was listed in
    const CardMount* card = nullptr;     // the card the folder lies on
    bool top = false;                    // the device root, where the cards stand

    bool OpensInParent() const { return !start && !cardRoot && beneath.empty(); }

    std::atomic<bool> taken{false};  // set by the thread that lists it
    // Set by the lister before the state leaves Waiting, under the walk's lock.
    State state = State::Waiting;
    dev_t device = 0;
    ino_t inode = 0;
    std::vector<Item> items;
    std::u16string names;  // of the items, one after the other
};
using FolderPtr = std::shared_ptr<Folder>;

class Walk {
  public:
    Walk(const DeviceFileSystem& files, WalkDetail detail, WalkOrder order, WalkVisitor& visitor)
        : files(files),
          cardList(files.Cards()),
          cards(*cardList),
          detail(detail),
          order(order),
          visitor(visitor) {
        for (const auto& card : cards) {
            cardRoots.emplace_back(open(card.hostPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
            char* real = realpath(card.hostPath.c_str(), nullptr);
            cardTops.push_back(real ? real : card.hostPath);
            std::free(real);
        }
    }

    ~Walk() {
        {
            std::lock_guard lock(mutex);
            finished = true;
        }
        work.notify_all();
        for (auto& thread : threads) {
            thread.join();
        }
    }

    std::size_t Run(std::u16string_view folder) {
        auto start = std::make_shared<Folder>();
        start->path = folder;
        start->start = true;
        start->top = folder == u"\\";
        start->card = CardOf(folder);
        MeetAncestors(folder);
        Report(start);
        return visited;
    }

  private:
    const DeviceFileSystem& files;
    const CardList cardList;  // as they stand when the walk starts
    const std::vector<CardMount>& cards;
    const WalkDetail detail;
    const WalkOrder order;
    WalkVisitor& visitor;
    std::vector<FileDescriptor> cardRoots;  // each card's mount point, open
    std::vector<std::string> cardTops;      // and its host path with links resolved

    std::mutex mutex;
    std::condition_variable work;   // a folder was queued, or the walk finished
    std::condition_variable ready;  // a folder left the Waiting state
    std::vector<FolderPtr> queue;   // the last queued is listed first: near walk order
    std::set<std::pair<dev_t, ino_t>> claimed;
    bool finished = false;
    std::vector<std::thread> threads;
    std::atomic<int> held{0};

    // Used by Report only, on the calling thread.
    std::set<std::pair<dev_t, ino_t>> reported;
    std::size_t visited = 0;

    const CardMount* CardOf(std::u16string_view folder) const {
        std::u16string_view first = folder.substr(1, folder.find(u'\\', 1) - 1);
        for (const auto& card : cards) {
            if (EqualsIgnoreCase(card.name, first)) {
                return &card;
            }
        }
        return nullptr;
    }

    void MeetAncestors(std::u16string_view folder) {
        for (std::size_t end = 0; end != folder.npos && end + 1 < folder.size();
             end = folder.find(u'\\', end + 1)) {
            struct stat status;
            auto host = files.HostPath(folder.substr(0, end + 1));
            if (host && stat(host->c_str(), &status) == 0) {
                reported.insert({status.st_dev, status.st_ino});
                claimed.insert({status.st_dev, status.st_ino});
            }
        }
    }

    std::size_t CardIndex(const Folder& folder) const {
        return static_cast<std::size_t>(folder.card - cards.data());
    }

    // A folder that opens on its own, not by its name in its parent.
    FileDescriptor OpenOwn(const Folder& folder) const {
        if (folder.start) {
            return files.OpenEntry(folder.path, O_RDONLY | O_DIRECTORY);
        }
        if (folder.cardRoot) {
            return FileDescriptor(
                open(folder.card->hostPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        }
        return OpenBeneath(cardRoots[CardIndex(folder)].Get(), folder.card->hostPath,
                           folder.beneath, O_RDONLY | O_DIRECTORY);
    }

    // A folder by its name in its parent, open as parent. On a card a name is not followed:
    // a folder swapped for a link since it was listed is not entered.
    static FileDescriptor OpenIn(int parent, const Folder& folder) {
        return FileDescriptor(
            openat(parent, folder.hostName.c_str(),
                   O_RDONLY | O_DIRECTORY | O_CLOEXEC | (folder.card ? O_NOFOLLOW : 0)));
    }

    // Opens a folder to list it: relative to its parent's descriptor while that is held, else
    // down from the nearest folder above it that opens on its own, a name at a time, so that
    // no path is resolved whole (a walk through links may go deeper than any path can).
    FileDescriptor Open(Folder& folder) const {
        const std::shared_ptr<HeldFolder> parent = std::move(folder.parent);
        if (!folder.OpensInParent()) {
            return OpenOwn(folder);
        }
        if (parent) {
            return OpenIn(parent->fd.Get(), folder);
        }
        std::vector<FolderPtr> chain;  // the folders between, nearest first
        FolderPtr up = folder.up.lock();
        for (; up && up->OpensInParent(); up = up->up.lock()) {
            chain.push_back(up);
        }
        FileDescriptor fd = up ? OpenOwn(*up) : FileDescriptor();
        for (auto at = chain.rbegin(); at != chain.rend() && fd; ++at) {
            fd = OpenIn(fd.Get(), **at);
        }
        return fd ? OpenIn(fd.Get(), folder) : FileDescriptor();
    }

    // Where the folder open as fd lies below its card's root, links resolved.
    std::optional<std::string> BelowCardRoot(const Folder& folder, int fd) const {
        char real[PATH_MAX];
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        const ssize_t size = readlink(self.c_str(), real, sizeof real);
        if (size <= 0 || static_cast<std::size_t>(size) == sizeof real) {
            return std::nullopt;
        }
        const auto rest = HostPathBelow(std::string_view(real, static_cast<std::size_t>(size)),
                                        cardTops[CardIndex(folder)]);
        return rest ? std::optional<std::string>(*rest) : std::nullopt;
    }

    // The status of an entry of the folder open as fd, links followed; on a card only while
    // they stay on it, and then linked receives the path beneath the card's root that the link
    // was followed by.
    bool StatusOf(const Folder& folder, int fd, const char* hostName, struct stat& status,
                  std::string& linked) const {
        if (!folder.card) {
            return fstatat(fd, hostName, &status, 0) == 0;
        }
        if (fstatat(fd, hostName, &status, AT_SYMLINK_NOFOLLOW) != 0) {
            return false;
        }
        if (!S_ISLNK(status.st_mode)) {
            return true;
        }
        const auto below = BelowCardRoot(folder, fd);
        if (!below) {
            return false;
        }
        linked = below->empty() ? std::string(hostName) : *below + '/' + hostName;
        const FileDescriptor target =
            OpenBeneath(cardRoots[CardIndex(folder)].Get(), folder.card->hostPath, linked, O_PATH);
        return target && fstat(target.Get(), &status) == 0;
    }

    // Lists folder into its items and queues its entered subfolders. Unless force is set, a
    // folder another thread has claimed already is only marked Met.
    void List(const FolderPtr& folderPtr, bool force) {
        Folder& folder = *folderPtr;
        FileDescriptor fd = Open(folder);
        struct stat status;
        if (!fd || fstat(fd.Get(), &status) != 0) {
            Publish(folder, State::Failed, {});
            return;
        }
        folder.device = status.st_dev;
        folder.inode = status.st_ino;
        {
            std::lock_guard lock(mutex);
            if (!claimed.insert({status.st_dev, status.st_ino}).second && !force) {
                folder.state = State::Met;
                ready.notify_all();
                return;
            }
        }
        std::vector<Item> items;
        std::u16string names;
        std::vector<FolderPtr> subfolders;
        ReadEntries(folderPtr, fd.Get(), items, names, subfolders);
        if (order == WalkOrder::ByName) {
            // Sorted here, on the thread that lists the folder.
            std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
                return NaturalLess(a.NameIn(names), b.NameIn(names));
            });
        }
        std::shared_ptr<HeldFolder> open;
        if (!subfolders.empty() && held < HeldFolder::Most) {
            open = std::make_shared<HeldFolder>(std::move(fd), held);
        }
        for (auto& subfolder : subfolders) {
            subfolder->up = folderPtr;
            if (subfolder->OpensInParent()) {
                subfolder->parent = open;
            }
        }
        Publish(folder, State::Listed, std::move(items), std::move(names), std::move(subfolders));
    }

    void ReadEntries(const FolderPtr& folderPtr, int fd, std::vector<Item>& items,
                     std::u16string& names, std::vector<FolderPtr>& subfolders) {
        const Folder& folder = *folderPtr;
        alignas(dirent64) char buffer[32768];
        for (;;) {
            ssize_t got = getdents64(fd, buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            for (ssize_t at = 0; at < got;) {
                const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
                at += entry->d_reclen;
                AddEntry(folder, fd, *entry, items, names, subfolders);
            }
        }
        if (folder.top) {
            for (const auto& card : cards) {
                struct stat status;
                std::u16string path = u'\\' + card.name + u'\\';
                if (stat(card.hostPath.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
                    visitor.Enter(path)) {
                    auto subfolder = std::make_shared<Folder>();
                    subfolder->path = std::move(path);
                    subfolder->cardRoot = true;
                    subfolder->card = &card;
                    items.push_back({static_cast<std::uint32_t>(names.size()),
                                     static_cast<std::uint32_t>(card.name.size()), 0, subfolder});
                    names += card.name;
                    subfolders.push_back(std::move(subfolder));
                }
            }
        }
    }

    void AddEntry(const Folder& folder, int fd, const dirent64& entry, std::vector<Item>& items,
                  std::u16string& names, std::vector<FolderPtr>& subfolders) {
        const char* hostName = entry.d_name;
        if (hostName[0] == '.' &&
            (hostName[1] == '\0' || (hostName[1] == '.' && hostName[2] == '\0'))) {
            return;
        }
        const std::size_t start = names.size();
        if (!AppendDeviceNameOfHost(hostName, names)) {
            return;
        }
        // Taken back unless the entry is kept.
        const std::u16string_view name = std::u16string_view(names).substr(start);
        const auto nameStart = static_cast<std::uint32_t>(start);
        const auto nameSize = static_cast<std::uint32_t>(name.size());
        const auto drop = [&] { names.resize(start); };
        if (folder.top && std::any_of(cards.begin(), cards.end(), [&](const CardMount& card) {
                return EqualsIgnoreCase(card.name, name);
            })) {
            return drop();  // hidden by the card of that name
        }
        // The listing's own type answers for plain entries; links and file systems without
        // types need the status, and so do the times of files.
        bool isFolder = entry.d_type == DT_DIR;
        std::int64_t time = 0;
        bool plain = entry.d_type == DT_DIR || entry.d_type == DT_REG;
        std::string linked;
        if (!plain || (detail == WalkDetail::Times && !isFolder)) {
            struct stat status;
            if (!StatusOf(folder, fd, hostName, status, linked)) {
                return drop();  // a dangling link names nothing, nor one that leaves a card
            }
            isFolder = S_ISDIR(status.st_mode);
            time = static_cast<std::int64_t>(status.st_mtime);
        }
        if (!isFolder) {
            if (!visitor.Keep(name)) {
                return drop();
            }
            items.push_back({nameStart, nameSize, time, nullptr});
            return;
        }
        std::u16string path = folder.path;
        path += name;
        path += u'\\';
        if (!visitor.Enter(path)) {
            return drop();
        }
        auto subfolder = std::make_shared<Folder>();
        subfolder->path = std::move(path);
        subfolder->beneath = std::move(linked);
        subfolder->hostName = hostName;
        subfolder->card = folder.card;
        items.push_back({nameStart, nameSize, 0, subfolder});
        subfolders.push_back(std::move(subfolder));
    }

    void Publish(Folder& folder, State state, std::vector<Item> items, std::u16string names = {},
                 std::vector<FolderPtr> subfolders = {}) {
        {
            std::lock_guard lock(mutex);
            folder.items = std::move(items);
            folder.names = std::move(names);
            folder.state = state;
            queue.insert(queue.end(), std::make_move_iterator(subfolders.rbegin()),
                         std::make_move_iterator(subfolders.rend()));
            if (!queue.empty() && threads.empty()) {
                StartThreads();
            }
        }
        ready.notify_all();
        if (!subfolders.empty()) {
            work.notify_all();
        }
    }

    // Started with the first subfolder, so a walk of one folder starts none.
    void StartThreads() {
        for (std::size_t i = 1; i < WorkerCount(); ++i) {
            threads.emplace_back([this] { Work(); });
        }
    }

    void Work() {
        for (;;) {
            FolderPtr folder;
            {
                std::unique_lock lock(mutex);
                work.wait(lock, [&] { return finished || !queue.empty(); });
                if (finished) {
                    return;
                }
                folder = std::move(queue.back());
                queue.pop_back();
            }
            if (!folder->taken.exchange(true)) {
                List(folder, false);
            }
        }
    }

    // Reports folder's entries in walk order, listing it here when no thread has taken it yet,
    // or when it was claimed on another path that the walk meets only later.
    void Report(const FolderPtr& folder) {
        if (!folder->taken.exchange(true)) {
            List(folder, false);
        }
        State state;
        {
            std::unique_lock lock(mutex);
            ready.wait(lock, [&] { return folder->state != State::Waiting; });
            state = folder->state;
        }
        if (state == State::Failed || !reported.insert({folder->device, folder->inode}).second) {
            return;
        }
        ++visited;
        if (state == State::Met) {
            List(folder, true);
        }
        for (Item& item : folder->items) {
            if (!item.folder) {
                visitor.File(folder->path, item.NameIn(folder->names), item.time);
                continue;
            }
            visitor.Folder(item.folder->path, item.NameIn(folder->names));
            Report(item.folder);
            visitor.Leave();
            item.folder.reset();
        }
        folder->items = {};
        folder->names = {};
    }
};

}  // namespace

std::size_t WalkFolder(const DeviceFileSystem& files, std::u16string_view folder, WalkDetail detail,
                       WalkVisitor& visitor, WalkOrder order) {
    return Walk(files, detail, order, visitor).Run(folder);
}
