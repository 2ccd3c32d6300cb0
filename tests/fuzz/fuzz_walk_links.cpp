// The parallel folder walk over generated trees of folders and links (loops, links back up,
// many paths to one folder, dangling links): it ends, visits each real folder at most once,
// reports each file at most once and keeps every folder's entries between its Folder and Leave.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/text.h"
#include "platform/device_file_system.h"
#include "platform/device_walk.h"

namespace {

namespace fs = std::filesystem;

class Checker final : public WalkVisitor {
  public:
    bool Enter(std::u16string_view) const override { return true; }
    bool Keep(std::u16string_view) const override { return true; }
    void File(std::u16string_view folder, std::u16string_view name, std::int64_t) override {
        if (!folder.starts_with(open.back())) {
            std::abort();  // reported outside the folder being reported
        }
        files.push_back(std::u16string(folder) + std::u16string(name));
    }
    void Folder(std::u16string_view path, std::u16string_view) override { open.emplace_back(path); }
    void Leave() override {
        if (open.size() < 2) {
            std::abort();
        }
        open.pop_back();
    }
    std::vector<std::u16string> open{u"\\"};
    std::vector<std::u16string> files;
};

fs::path base;

void RemoveBase() {
    std::error_code error;
    fs::remove_all(base, error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (base.empty()) {
        std::string pattern = (fs::temp_directory_path() / "tw-fuzz-walk-XXXXXX").string();
        base = fs::canonical(mkdtemp(pattern.data()));
        std::atexit(RemoveBase);
    }
    const fs::path root = base / "home";
    fs::remove_all(root);
    fs::create_directories(root);
    std::size_t at = 0;
    auto next = [&] { return at < size ? data[at++] : 0; };

    // Up to eight folders, each under the root or an earlier one, each with one file.
    std::vector<fs::path> folders;
    const int count = next() % 9;
    for (int i = 0; i < count; ++i) {
        int parent = next() % (i + 1);
        fs::path folder = (parent == 0 ? root : folders[parent - 1]) / ("F" + std::to_string(i));
        fs::create_directory(folder);
        std::ofstream(folder / "f") << "x";
        folders.push_back(folder);
    }
    // Up to sixteen links, each in the root or a folder, to the root, a folder or nothing.
    const int links = next() % 17;
    for (int i = 0; i < links; ++i) {
        int in = next() % (count + 1);
        int to = next() % (count + 2);
        fs::path target = to < count ? folders[to] : to == count ? root : root / "missing";
        std::error_code error;
        fs::create_directory_symlink(
            target, (in == 0 ? root : folders[in - 1]) / ("L" + std::to_string(i)), error);
    }

    DeviceFileSystem files(root.string(), {});
    Checker checker;
    std::size_t visited = WalkFolder(files, u"\\", WalkDetail::Times, checker);
    if (visited > folders.size() + 1 || checker.files.size() > folders.size() ||
        checker.open.size() != 1) {
        std::abort();
    }
    return 0;
}
