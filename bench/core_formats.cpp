// Reading and writing the four playlist formats, in memory and from a real file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/asx.h"
#include "core/audio_manager_list.h"
#include "core/m3u.h"
#include "core/playlist_file.h"
#include "core/pls.h"
#include "core/text.h"
#include "platform/device_file_system.h"

namespace {

enum class Format { Asx, M3u, Pls, AudioManager };

// Paths like a real card's music folder; one in eight has accented or CJK names. Titled entries
// carry a title and a duration, as other programs write them.
std::vector<PlaylistEntry> MakeEntries(int count, bool titled = false) {
    std::vector<PlaylistEntry> entries;
    entries.reserve(count);
    for (int i = 0; i < count; ++i) {
        std::u16string artist = i % 8 == 3   ? u"Bj\u00F6rk Gu\u00F0mundsd\u00F3ttir "
                                : i % 8 == 7 ? u"\u5742\u672C\u9F8D\u4E00 "
                                             : u"Artist ";
        PlaylistEntry& entry = entries.emplace_back();
        entry.location = u"\\Storage Card\\Music\\" + artist + DecimalText(i % 500) + u"\\Album " +
                         DecimalText(i % 50) + u"\\Track " + DecimalText(i) + u".mp3";
        if (titled) {
            entry.duration = 120 + i % 300;
            entry.SetTags({artist + u"- Track " + DecimalText(i), {}, {}});
        }
    }
    return entries;
}

std::string Bytes(Format format, const std::vector<PlaylistEntry>& entries) {
    switch (format) {
        case Format::Asx:
            return AsxBytes(entries);
        case Format::M3u:
            return M3uBytes(entries);
        case Format::Pls:
            return PlsBytes(entries);
        case Format::AudioManager:
            break;
    }
    return AudioManagerListBytes(entries);
}

// What a load does after the file is read: decide the encoding and run the reader.
void ReadBytes(Format format, const std::string& bytes, std::vector<PlaylistEntry>& entries) {
    switch (format) {
        case Format::Asx:
            entries = ReadAsx(DetectPlaylistText(bytes), u"\\Storage Card\\Music\\list.asx")
                          .value_or(PlaylistReading{})
                          .entries;
            return;
        case Format::M3u:
            entries = ReadM3u(DetectPlaylistText(bytes)).entries;
            return;
        case Format::Pls:
            entries = ReadPls(DetectPlaylistText(bytes)).value_or(PlaylistReading{}).entries;
            return;
        case Format::AudioManager:
            entries = ParseAudioManagerList(bytes);
            return;
    }
}

void BM_Write(benchmark::State& state, Format format, bool titled) {
    auto entries = MakeEntries(static_cast<int>(state.range(0)), titled);
    std::size_t size = 0;
    for (auto _ : state) {
        std::string bytes = Bytes(format, entries);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

void BM_Read(benchmark::State& state, Format format, bool titled) {
    auto entries = MakeEntries(static_cast<int>(state.range(0)), titled);
    std::string bytes = Bytes(format, entries);
    std::vector<PlaylistEntry> read;
    for (auto _ : state) {
        ReadBytes(format, bytes, read);
        benchmark::DoNotOptimize(read.data());
    }
    if (read.size() != entries.size()) {
        state.SkipWithError("the reader lost entries");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// A whole load from disk: the device file system finds and reads the file, then the reader runs.
void BM_LoadFile(benchmark::State& state, const char* name) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tw-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    std::filesystem::create_directories(pattern + "/Storage Card/Music");
    DeviceFileSystem files(pattern, {});
    std::u16string path = u"\\Storage Card\\Music\\" + Widen(name);
    auto entries = MakeEntries(static_cast<int>(state.range(0)));
    SavePlaylistFile(files, path, entries);
    const std::uint64_t size = files.FileSize(path).value_or(0);
    std::vector<PlaylistEntry> read;
    for (auto _ : state) {
        LoadPlaylistFile(files, path, read);
        benchmark::DoNotOptimize(read.data());
    }
    if (read.size() != entries.size()) {
        state.SkipWithError("the load lost entries");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
    std::filesystem::remove_all(pattern);
}

// A playlist as desktop programs write it: UTF-8 with a byte-order mark, CR LF, and entries
// relative to its folder with "/" between names, each placed on the device while loading.
void BM_LoadRelativeM3u8(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tw-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    std::filesystem::create_directories(pattern + "/Music");
    DeviceFileSystem files(pattern, {});
    std::string bytes = "\xEF\xBB\xBF#EXTM3U\r\n";
    const auto entries = MakeEntries(static_cast<int>(state.range(0)), true);
    for (const auto& entry : entries) {
        // "\Storage Card\Music\Artist 1\..." as "../Storage Card/Music/Artist 1/..."
        std::string relative = ".." + ToUtf8(entry.location);
        std::replace(relative.begin(), relative.end(), '\\', '/');
        bytes += "#EXTINF:" + std::to_string(entry.duration) + "," + ToUtf8(entry.Title()) +
                 "\r\n" + relative + "\r\n";
    }
    files.ReplaceFile(u"\\Music\\desktop.m3u8", bytes);
    std::vector<PlaylistEntry> read;
    for (auto _ : state) {
        LoadPlaylistFile(files, u"\\Music\\desktop.m3u8", read);
        benchmark::DoNotOptimize(read.data());
    }
    if (read != entries) {
        state.SkipWithError("the load placed entries wrongly");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    std::filesystem::remove_all(pattern);
}

// Relative references of an ASX playlist in a folder that many levels deep, beside the floor of
// one level: each unit of a reference is looked at once, so the deep folder costs no more per
// reference than the shallow one.
void BM_AsxRelativeRefs(benchmark::State& state) {
    std::u16string folder = u"\\";
    for (std::int64_t level = 0; level < state.range(0); ++level) {
        folder += u"d\\";
    }
    const AsxRelativeRefs relative(folder + u"list.asx");
    const std::u16string reference = u"..\\..\\x\\..\\y.mp3 and more text after it";
    for (auto _ : state) {
        benchmark::DoNotOptimize(relative.Resolve(reference, false));
    }
}

#define FORMAT_BENCHMARKS(kind, name, titled)               \
    BENCHMARK_CAPTURE(BM_Write, name, Format::kind, titled) \
        ->RangeMultiplier(10)                               \
        ->Range(1000, 100000)                               \
        ->Unit(benchmark::kMillisecond);                    \
    BENCHMARK_CAPTURE(BM_Read, name, Format::kind, titled)  \
        ->RangeMultiplier(10)                               \
        ->Range(1000, 100000)                               \
        ->Unit(benchmark::kMillisecond)

FORMAT_BENCHMARKS(Asx, Asx, false);
FORMAT_BENCHMARKS(M3u, M3u, false);
FORMAT_BENCHMARKS(Pls, Pls, false);
FORMAT_BENCHMARKS(AudioManager, AudioManager, false);
FORMAT_BENCHMARKS(Asx, TitledAsx, true);
FORMAT_BENCHMARKS(M3u, TitledM3u, true);
FORMAT_BENCHMARKS(Pls, TitledPls, true);

BENCHMARK_CAPTURE(BM_LoadFile, Asx, "list.asx")->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadFile, M3u, "list.m3u")->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadFile, Pls, "list.pls")->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRelativeM3u8)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AsxRelativeRefs)->ArgName("levels")->Arg(1)->Arg(600);

}  // namespace

BENCHMARK_MAIN();
