#pragma once
// A device in a temporary folder with the program's real services, for the window benchmarks;
// the playlists they open; and their main, which ends with each goal's figure and whether it
// was met.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/companion_windows.h"
#include "app/desktop_services.h"
#include "bench/proc_status.h"
#include "core/m3u.h"
#include "core/shared_state.h"
#include "core/text.h"
#include "editor/editor_dialog.h"
#include "resources/resource_ids.h"

/// What a person answers: No to "Do you wish to save the playlist?", OK to everything else.
class BenchMessages final : public MessageBoxes {
  public:
    int saveQuestions = 0;
    int Show(QWidget*, std::u16string_view, MessageKind kind) override {
        if (kind == MessageKind::SaveQuestion) {
            ++saveQuestions;
            return IDNO;
        }
        return 1;
    }
};

class BenchDevice final {
  public:
    explicit BenchDevice(ServiceOverrides overrides = {})
        : base(MakeBase()),
          desktop(DeviceFileSystem((base / "home").string(), {}), (base / "registry.db").string(),
                  overrides) {}
    ~BenchDevice() {
        std::error_code ignored;
        std::filesystem::remove_all(base, ignored);
    }

    std::filesystem::path HomeFolder() const { return base / "home"; }
    /// A folder of the benchmark's own beside the device, created on first use.
    std::filesystem::path OwnFolder(const std::string& name) const {
        std::filesystem::create_directories(base / name);
        return base / name;
    }
    /// Where a device path lies on the host, spelt as written.
    std::string HostPath(std::u16string_view devicePath) const {
        std::string path = HomeFolder().string() + ToUtf8(devicePath);
        std::replace(path.begin(), path.end(), '\\', '/');
        return path;
    }
    Services& Svc() { return desktop.Get(); }
    SharedState& State() { return state; }

    std::u16string WritePlaylist(const std::u16string& path,
                                 const std::vector<PlaylistEntry>& entries) {
        Svc().files.ReplaceFile(path, M3uBytes(entries));
        return path;
    }

    std::unique_ptr<EditorDialog> Editor() {
        auto editor = std::make_unique<EditorDialog>(Svc(), state, companions);
        editor->StartUp();
        editor->show();
        return editor;
    }

  private:
    static std::filesystem::path MakeBase() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tunewright-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        std::filesystem::create_directories(std::filesystem::path(pattern) / "home");
        return pattern;
    }

    std::filesystem::path base;
    DesktopServices desktop;
    SharedState state;
    CompanionWindows companions;
};

/// Entry i of a storage card's music folder, as a device lists it: 500 tracks by each artist,
/// 50 on each album; one artist in eight has accented letters.
inline std::u16string DevicePath(int i) {
    const int artist = i / 500, album = i / 50 % 10, track = i % 50 + 1;
    return u"\\Storage Card\\Music\\" +
           std::u16string(artist % 8 == 3 ? u"Sigurður Björnsson " : u"Artist ") +
           DecimalText(artist) + u"\\Album " + DecimalText(album) + u"\\" +
           std::u16string(track < 10 ? u"0" : u"") + DecimalText(track) + u" - Title " +
           DecimalText(i) + u".mp3";
}

/// Entries 0 .. n-1, shuffled so that sorting has work to do.
inline std::vector<PlaylistEntry> DevicePaths(int n) {
    std::vector<PlaylistEntry> entries(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        entries[static_cast<std::size_t>(i)].location = DevicePath(i);
    }
    std::shuffle(entries.begin(), entries.end(), std::mt19937(7));
    return entries;
}

inline double ResidentMiB() {
    return static_cast<double>(ProcStatusKiB("VmRSS")) / 1024;
}

/// The milliseconds run() takes with the events it leaves.
template <typename Run>
double Milliseconds(Run&& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    QCoreApplication::processEvents();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

/// Each iteration opens the playlist afresh, then times the command and, as counter undo_ms, its
/// undo, each with the events it leaves. rss_before_MiB and rss_after_MiB are the resident
/// memory before and after the command, rows_after the rows it left. A floor given runs in each
/// iteration too, before the command, and says how many milliseconds it took (floor_ms).
template <typename Command>
void TimeCommandAndUndo(benchmark::State& state, EditorDialog& editor, const std::u16string& path,
                        Command&& command, const std::function<double()>& floor = {}) {
    double undoMs = 0, floorMs = 0, before = 0, after = 0;
    int rowsAfter = 0;
    for (auto _ : state) {
        if (floor) {
            floorMs += floor();
        }
        editor.OpenPlaylistInEditor(path);
        QCoreApplication::processEvents();
        const int rows = editor.RowCount();
        before += ResidentMiB();
        state.SetIterationTime(Milliseconds([&] { command(editor); }) / 1e3);
        after += ResidentMiB();
        rowsAfter = editor.RowCount();
        undoMs += Milliseconds([&] { editor.OnCommand(ID_UNDO); });
        if (editor.RowCount() != rows) {
            state.SkipWithError("the undo did not bring every row back");
            break;
        }
    }
    using benchmark::Counter;
    state.counters["undo_ms"] = Counter(undoMs, Counter::kAvgIterations);
    if (floor) {
        state.counters["floor_ms"] = Counter(floorMs, Counter::kAvgIterations);
    }
    state.counters["rss_before_MiB"] = Counter(before, Counter::kAvgIterations);
    state.counters["rss_after_MiB"] = Counter(after, Counter::kAvgIterations);
    state.counters["rows_after"] = rowsAfter;
}

/// A figure held to its limit: a benchmark's time per iteration in milliseconds
/// ("BM_Sort/1000000") or one of its counters ("BM_Sort/1000000:undo_ms"), on its own or as a
/// ratio to the figure of its peer.
struct Goal {
    std::string what;
    std::string figure;
    std::string peer;  // empty: the figure itself is held to the limit
    double limit;
};

/// The console's report, and after the last run each goal with its figures.
class GoalReporter final : public benchmark::ConsoleReporter {
  public:
    explicit GoalReporter(std::vector<Goal> goals)
        : ConsoleReporter(OO_None), goals(std::move(goals)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) {
                continue;
            }
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) {
                name += "/" + run.run_name.args;
            }
            figures[name] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
            for (const auto& [counter, value] : run.counters) {
                figures[name + ":" + counter] = value.value;
            }
        }
    }

    void Finalize() override {
        std::printf("\n%-62s %10s %10s %7s %7s\n", "goal", "figure", "peer", "ratio", "limit");
        for (const Goal& goal : goals) {
            const auto figure = figures.find(goal.figure);
            const auto peer = goal.peer.empty() ? figures.end() : figures.find(goal.peer);
            if (figure == figures.end() || (!goal.peer.empty() && peer == figures.end())) {
                std::printf("%-62s (not run)\n", goal.what.c_str());
                continue;
            }
            if (goal.peer.empty()) {
                std::printf("%-62s %10.2f %10s %7s %7g %s\n", goal.what.c_str(), figure->second, "",
                            "", goal.limit, figure->second <= goal.limit ? "met" : "NOT MET");
            } else {
                const double ratio = figure->second / peer->second;
                std::printf("%-62s %10.2f %10.2f %7.3f %7g %s\n", goal.what.c_str(), figure->second,
                            peer->second, ratio, goal.limit,
                            ratio <= goal.limit ? "met" : "NOT MET");
            }
        }
    }

  private:
    std::vector<Goal> goals;
    std::map<std::string, double> figures;
};

/// The benchmarks' main: the windows need an application, on the offscreen platform.
inline int RunWindowBenchmarks(int argc, char** argv, std::vector<Goal> goals) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    GoalReporter reporter(std::move(goals));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
