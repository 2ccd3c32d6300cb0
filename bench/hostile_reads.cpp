// Crafted playlists read in bounded time and memory. Each benchmark reports the peak memory the
// read added ("peak_per_byte", per byte of the file as read) and fails when that is more than a
// few times the file's size:
// - interleaved "..\" runs: 835 entries of "..\a\" 2,000 times, in a folder 1,000 levels deep,
//   where each run would add the whole folder again (millions of characters an entry);
// - a file another program keeps appending to while it is read ("yes >> list.m3u").
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/playlist_file.h"
#include "platform/device_file_system.h"

namespace {

// A few times the file's size: the bytes, their text and the entries made of them.
constexpr double MostPerByte = 8;

// The resident set's peak since the last reset, and its size now, in bytes (from
// /proc/self/status).
std::int64_t StatusBytes(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field)) {
            return std::stoll(line.substr(std::string_view(field).size())) * 1024;
        }
    }
    return 0;
}

// Runs read and gives how much the resident set grew over what it was before, at its peak.
template <typename Read>
std::int64_t PeakAdded(Read&& read) {
    malloc_trim(0);  // memory freed before is given back, so that what the read takes shows
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
    const std::int64_t before = StatusBytes("VmRSS:");
    read();
    return StatusBytes("VmHWM:") - before;
}

// The most the reads added, per byte read, over the benchmark's iterations.
class PeakPerByte {
  public:
    template <typename Read>
    void Measure(Read&& read) {
        std::size_t size = 1;
        const std::int64_t peak = PeakAdded([&] { size = std::max<std::size_t>(read(), 1); });
        most = std::max(most, static_cast<double>(peak) / static_cast<double>(size));
        bytes = size;
    }
    void Report(benchmark::State& state) const {
        state.counters["peak_per_byte"] = most;
        state.counters["file_bytes"] = static_cast<double>(bytes);
        if (most > MostPerByte) {
            state.SkipWithError("reading took more than a few times the file's size");
        }
    }

  private:
    double most = 0;
    std::size_t bytes = 0;
};

void BM_InterleavedRelativeRuns(benchmark::State& state) {
    std::u16string folder = u"\\";
    for (int level = 0; level < 1000; ++level) {
        folder += u"d\\";
    }
    std::string reference;
    for (int i = 0; i < 2000; ++i) {
        reference += "..\\a\\";
    }
    std::string text = "<asx version=\"3.0\">\n";
    for (int i = 0; i < 835; ++i) {
        text += "<entry><ref href=\"" + reference + std::to_string(i) + ".mp3\"/></entry>\n";
    }
    text += "</asx>\n";
    MemoryFileAccess files;
    files.files[folder + u"list.asx"] = text;
    PeakPerByte peak;
    for (auto _ : state) {
        peak.Measure([&] {
            std::vector<PlaylistEntry> entries;
            benchmark::DoNotOptimize(
                LoadPlaylistFile(files, folder + u"list.asx", entries).leftOut);
            return text.size();
        });
    }
    peak.Report(state);
}
BENCHMARK(BM_InterleavedRelativeRuns)->Unit(benchmark::kMillisecond);

void BM_FileGrowingWhileRead(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tw-bench-XXXXXX").string();
    const std::filesystem::path root = mkdtemp(pattern.data());
    const std::string path = (root / "list.m3u").string();
    DeviceFileSystem files(root.string(), {});
    const std::string line = "\\Music\\Song.mp3\n";
    std::string block;
    while (block.size() < (1 << 16)) {
        block += line;
    }
    PeakPerByte peak;
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(path, std::ios::trunc) << std::string(std::size_t{4} << 20, 'x');
        std::atomic<bool> done{false};
        std::thread appender([&] {
            const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
            while (!done && write(fd, block.data(), block.size()) > 0) {
            }
            close(fd);
        });
        state.ResumeTiming();
        peak.Measure([&] {
            const auto bytes = files.ReadFile(u"\\list.m3u");
            return bytes ? bytes->size() : 0;
        });
        done = true;
        appender.join();
    }
    std::filesystem::remove_all(root);
    peak.Report(state);
}
BENCHMARK(BM_FileGrowingWhileRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
