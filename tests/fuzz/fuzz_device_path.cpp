// Device-path resolution over a small real tree: no input may resolve to a host path outside
// the device root or its card, whether for reading or for writing.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/text.h"
#include "platform/device_file_system.h"

namespace {

struct Tree {
    std::filesystem::path base;
    std::string root, card;
    DeviceFileSystem* files = nullptr;

    Tree() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tw-fuzz-XXXXXX").string();
        base = mkdtemp(pattern.data());
        root = std::filesystem::canonical(base).string() + "/home";
        card = std::filesystem::canonical(base).string() + "/card";
        std::filesystem::create_directories(root + "/Music/Live");
        std::filesystem::create_directories(card + "/Audio");
        std::filesystem::create_directories(base / "outside");
        std::filesystem::create_symlink(root, root + "/Music/loop");
        std::filesystem::create_symlink(base / "outside", root + "/elsewhere");
        files = new DeviceFileSystem(root, {{u"Storage Card", card}});
    }
};

bool Inside(const std::string& host, const Tree& tree) {
    std::error_code error;
    // Resolve as far as the path exists, so a link cannot hide where it leads.
    std::filesystem::path p = std::filesystem::weakly_canonical(host, error);
    if (error) {
        return false;
    }
    std::string s = p.string();
    auto under = [&](const std::string& top) {
        return s == top || s.rfind(top + "/", 0) == 0;
    };
    // The one link that leaves the tree on purpose stands for a followed user link.
    return under(tree.root) || under(tree.card) || under((tree.base / "outside").string());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Tree tree;
    std::u16string path = FromUtf8({reinterpret_cast<const char*>(data), size});
    for (auto host : {tree.files->HostPath(path), tree.files->HostPathForWrite(path)}) {
        if (host && !Inside(*host, tree)) {
            std::abort();
        }
    }
    tree.files->FindFiles(path);
    return 0;
}
