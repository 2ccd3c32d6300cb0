// A device-wide walk with FindFiles over 200,000 files in 20,000 folders, beside `find` over the
// same tree, and the resolution of a deep path by exact and by other letter case.
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/text.h"
#include "platform/device_file_system.h"

namespace fs = std::filesystem;

namespace {

// 20 x 10 x 10 x 10 leaf folders of 10 files each, made once per run and removed at exit.
class Tree {
  public:
    // The tree is built on the first call and kept for the later benchmarks. Callers fetch it
    // before their timing loop, so building it is not measured.
    static Tree& Get() {
        static Tree tree;
        return tree;
    }
    ~Tree() {
        // The error_code overload reports failure without throwing, which matters in a destructor
        // that runs at program exit.
        std::error_code ignored;
        fs::remove_all(base, ignored);
    }

    fs::path base;
    std::int64_t files = 0, folders = 0;

  private:
    Tree() {
        // mkdtemp overwrites the X's in place, so the pattern must be a writable string.
        std::string pattern = (fs::temp_directory_path() / "devfs-bench-XXXXXX").string();
        base = mkdtemp(pattern.data());
        for (int a = 0; a < 20; ++a) {
            for (int b = 0; b < 10; ++b) {
                for (int c = 0; c < 10; ++c) {
                    for (int d = 0; d < 10; ++d) {
                        fs::path folder = base / ("Artist " + std::to_string(a)) /
                                          ("Album " + std::to_string(b)) /
                                          ("Disc " + std::to_string(c)) /
                                          ("Part " + std::to_string(d));
                        fs::create_directories(folder);
                        for (int f = 0; f < 10; ++f) {
                            // Tracks 0, 3, 6 and 9 become .asx and the other six .mp3.
                            std::string name = (folder / ("Track " + std::to_string(f) +
                                                          (f % 3 ? ".mp3" : ".asx")))
                                                   .string();
                            close(open(name.c_str(), O_WRONLY | O_CREAT, 0644));
                            ++files;
                        }
                    }
                }
            }
        }
        // One term for each level, 22,220 in all. The base folder is left out because the walk
        // counts only what it finds inside it.
        folders = 20 + 200 + 2000 + 20000;
    }
};

// The folder must end in a backslash, since the pattern and child names are appended directly. One
// count is shared by the whole recursion.
void Walk(const DeviceFileSystem& files, const std::u16string& folder,
          DeviceFileSystem::FindDetail detail, std::int64_t& count) {
    auto entries = files.FindFiles(folder + u"*.*", detail);
    // A folder that cannot be listed adds nothing, so it shows up as a shortfall in the caller's
    // total.
    if (!entries) {
        return;
    }
    for (const auto& entry : *entries) {
        ++count;
        if (entry.attributes & FileAttributeDirectory) {
            Walk(files, folder + entry.name + u"\\", detail, count);
        }
    }
}

void BM_FindFilesWalk(benchmark::State& state) {
    Tree& tree = Tree::Get();
    DeviceFileSystem files(tree.base.string(), {});
    auto detail = static_cast<DeviceFileSystem::FindDetail>(state.range(0));
    for (auto _ : state) {
        std::int64_t count = 0;
        Walk(files, u"\\", detail, count);
        // 200,000 files and 22,220 folders make 222,220. The match also relies on listings without
        // "." and "..".
        if (count != tree.files + tree.folders) {
            state.SkipWithError("the walk missed entries");
        }
    }
    state.counters["entries"] = static_cast<double>(tree.files + tree.folders);
}
// detail 0: every attribute (a stat per entry); 1: from the listing.
BENCHMARK(BM_FindFilesWalk)->ArgName("detail")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ShellFind(benchmark::State& state) {
    Tree& tree = Tree::Get();
    // The quotes keep a temporary path with spaces as one argument.
    std::string command = "find '" + tree.base.string() + "' > /dev/null";
    for (auto _ : state) {
        if (system(command.c_str()) != 0) {
            state.SkipWithError("find failed");
        }
    }
}
BENCHMARK(BM_ShellFind)->Unit(benchmark::kMillisecond);

void BM_ResolveDeepPath(benchmark::State& state) {
    Tree& tree = Tree::Get();
    DeviceFileSystem files(tree.base.string(), {});
    // Both spellings name the same file, made with a=7, b=3, c=2, d=9 and f=4; 4 % 3 is 1, hence
    // .mp3. The first differs in case in every component.
    std::u16string path = state.range(0) ? u"\\artist 7\\album 3\\disc 2\\part 9\\track 4.MP3"
                                         : u"\\Artist 7\\Album 3\\Disc 2\\Part 9\\Track 4.mp3";
    for (auto _ : state) {
        // Keeps the compiler from discarding the unused result.
        benchmark::DoNotOptimize(files.Exists(path));
    }
}
BENCHMARK(BM_ResolveDeepPath)->ArgName("otherCase")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
