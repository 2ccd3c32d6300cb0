// Device-path resolution over a small real tree: no input may resolve to a host path outside
// the device root or its card, whether for reading or for writing; what resolves maps back to
// the same host path; and enumeration reports only valid names that match its pattern and exist.
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "core/text.h"
#include "platform/device_file_system.h"

namespace {

namespace fs = std::filesystem;

struct Tree {
    fs::path base;
    std::string root, card, outside;
    std::optional<DeviceFileSystem> files;

    Tree() {
        std::string pattern = (fs::temp_directory_path() / "tw-fuzz-XXXXXX").string();
        base = fs::canonical(mkdtemp(pattern.data()));
        root = (base / "home").string();
        card = (base / "card").string();
        outside = (base / "outside").string();
        fs::create_directories(root + "/Music/Live");
        fs::create_directories(root + "/Storage Card/Hidden");  // hidden by the card
        fs::create_directories(card + "/Audio");
        fs::create_directories(outside);
        for (auto file : {"/Music/Song.mp3", "/Music/song.MP3", "/Music/Live/a b.wma", "/.hidden",
                          "/Music/bad\xFF.mp3", "/Music/co:lon.mp3"}) {
            std::ofstream(root + file) << "x";
        }
        std::ofstream(card + "/Audio/new.m3u") << "#EXTM3U\n";
        fs::create_symlink(root, root + "/Music/loop");
        fs::create_symlink(outside, root + "/elsewhere");
        fs::create_symlink(base / "missing", root + "/dangling");
        files.emplace(root, std::vector<CardMount>{{u"Storage Card", card}});
    }
    ~Tree() {
        std::error_code error;
        fs::remove_all(base, error);
    }
};

// Where host leads once every link is followed: realpath follows as many links as the kernel
// does. A name not made yet (or a dangling link) stands in its folder. A path that cannot be
// resolved at all (too many links, too long) cannot be opened either, so it leads nowhere.
std::optional<std::string> Destination(const std::string& host) {
    auto real = [](const std::string& path) -> std::optional<std::string> {
        char* resolved = realpath(path.c_str(), nullptr);
        if (!resolved) {
            return std::nullopt;
        }
        std::string result(resolved);
        std::free(resolved);
        return result;
    };
    if (auto resolved = real(host)) {
        return resolved;
    }
    if (errno != ENOENT) {
        return std::nullopt;
    }
    std::size_t slash = host.rfind('/');
    auto folder = real(host.substr(0, slash));
    if (!folder) {
        std::abort();  // the folder of a write must exist
    }
    return *folder + host.substr(slash);
}

bool Inside(const std::string& host, const Tree& tree) {
    auto destination = Destination(host);
    if (!destination) {
        return true;
    }
    auto under = [&](const std::string& top) {
        return *destination == top || destination->rfind(top + "/", 0) == 0;
    };
    // The one link that leaves the tree on purpose stands for a followed user link.
    return under(tree.root) || under(tree.card) || under(tree.outside);
}

}  // namespace

// Names the broken check in the crash report.
#define Check(condition)                                            \
    do {                                                            \
        if (!(condition)) {                                         \
            std::fprintf(stderr, "check failed: %s\n", #condition); \
            std::abort();                                           \
        }                                                           \
    } while (false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Tree tree;
    DeviceFileSystem& files = *tree.files;
    std::u16string path = FromUtf8({reinterpret_cast<const char*>(data), size});

    auto host = files.HostPath(path);
    Check(host.has_value() == files.Exists(path));
    if (host) {
        Check(Inside(*host, tree));
        auto device = files.DevicePathOf(*host);
        Check(device && files.HostPath(*device) == host);
        files.Attributes(path);
        files.LastWriteTime(path);
        files.FileSize(path);
        files.ReadFile(path);
    }
    if (auto write = files.HostPathForWrite(path)) {
        Check(Inside(*write, tree));
    }

    auto all = files.FindFiles(path);
    auto listed = files.FindFiles(path, DeviceFileSystem::FindDetail::FromListing);
    Check(all.has_value() == listed.has_value());
    if (all) {
        Check(all->size() == listed->size());
        std::u16string folder = path.substr(0, path.rfind(u'\\') + 1);
        std::u16string_view pattern = std::u16string_view(path).substr(folder.size());
        for (std::size_t i = 0; i < all->size(); ++i) {
            const FindData& found = (*all)[i];
            Check(found.name == (*listed)[i].name);
            Check((found.attributes & FileAttributeDirectory) ==
                  ((*listed)[i].attributes & FileAttributeDirectory));
            Check(IsValidDeviceName(found.name) && MatchesPattern(found.name, pattern));
            Check(files.Exists(folder + found.name));
        }
    }
    return 0;
}
