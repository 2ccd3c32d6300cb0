// The editor on 100,000 and 1,000,000 entries of a storage card's music folder, shuffled.
// The launch as a user sees it, a new process until its rows are painted: the program itself
// (tunewright on the playlist) against its floor, the least Qt Widgets program that shows the
// same file in a table (bench_launch_floor_table), run alternately, in time and resident memory.
// The commands in the editor window: Sort and Remove of every row with their undos against a
// time limit and against n log n from the smaller list to the larger; Remove and Move Down of
// one row and New against a limit on the larger; the memory Sort leaves; the history that 1,000
// Removes of single rows keep.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/gui_bench_device.h"
#include "core/playlist_document.h"
#include "core/text.h"
#include "editor/entry_list_ctrl.h"
#include "resources/resource_ids.h"

namespace {

constexpr int Small = 100'000;
constexpr int Large = 1'000'000;

BenchMessages& Messages() {
    static BenchMessages messages;
    return messages;
}

BenchDevice& Device() {
    static BenchDevice device({nullptr, &Messages(), nullptr});
    return device;
}

// The playlist of n entries, written once.
const std::u16string& Playlist(int n) {
    static std::map<int, std::u16string> written;
    auto [at, added] = written.try_emplace(n);
    if (added) {
        at->second = Device().WritePlaylist(u"\\list" + DecimalText(n) + u".m3u", DevicePaths(n));
    }
    return at->second;
}

struct LaunchFigures {
    double ms;
    double rssMiB;
    double hwmMiB;
    int rows;  // those of the first frame that showed any
};

std::filesystem::path LaunchFolder() {
    return Device().OwnFolder("launch");
}

// Starts program on a host file in an environment of its own: the device's folder as home,
// configuration and caches in the launch folder, the offscreen platform, the first-paint module.
// Waits until the module has ended it; nullopt when it ended otherwise (its error output is in
// the launch folder's "log").
std::optional<LaunchFigures> Launch(const char* program, const std::string& file) {
    const std::filesystem::path folder = LaunchFolder();
    const std::string runtime = (folder / "runtime").string();
    mkdir(runtime.c_str(), 0700);
    std::vector<std::string> environment = {
        "QT_QPA_PLATFORM=offscreen",
        "LANG=C.UTF-8",
        "HOME=" + Device().HomeFolder().string(),
        "XDG_CONFIG_HOME=" + (folder / "config").string(),
        "XDG_CACHE_HOME=" + (folder / "cache").string(),
        "XDG_DATA_HOME=" + (folder / "data").string(),
        "XDG_RUNTIME_DIR=" + runtime,
        std::string("LD_PRELOAD=") + LAUNCH_FIRST_PAINT_MODULE,
    };
    std::vector<char*> variables;
    for (std::string& variable : environment) {
        variables.push_back(variable.data());
    }
    variables.push_back(nullptr);
    std::string programPath = program, argument = file;
    char* arguments[] = {programPath.data(), argument.data(), nullptr};
    const std::string report = (folder / "report").string(), log = (folder / "log").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, report.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    int status = 0;
    const auto start = std::chrono::steady_clock::now();
    const bool ran =
        posix_spawn(&pid, program, &actions, nullptr, arguments, variables.data()) == 0 &&
        waitpid(pid, &status, 0) == pid;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    long rssKiB = 0, hwmKiB = 0;
    int rows = 0;
    std::ifstream(report) >> rssKiB >> hwmKiB >> rows;
    if (!ran || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || hwmKiB == 0) {
        return std::nullopt;
    }
    return LaunchFigures{ms, static_cast<double>(rssKiB) / 1024, static_cast<double>(hwmKiB) / 1024,
                         rows};
}

std::string LaunchError(const char* program) {
    std::ostringstream text;
    text << program << " did not paint its rows: " << std::ifstream(LaunchFolder() / "log").rdbuf();
    return text.str();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Each iteration launches the floor, then the editor, on the same file; the counters are the
// medians of the iterations.
void BM_LaunchToPaintedRows(benchmark::State& state) {
    const std::string file = Device().HostPath(Playlist(static_cast<int>(state.range(0))));
    const std::pair<const char*, std::string> programs[] = {{LAUNCH_FLOOR_PROGRAM, "floor"},
                                                            {TUNEWRIGHT_PROGRAM, "editor"}};
    // Once each beforehand: the file and the libraries in the page cache, the settings written.
    for (const auto& [program, who] : programs) {
        if (!Launch(program, file)) {
            state.SkipWithError(LaunchError(program).c_str());
        }
    }
    std::map<std::string, std::vector<double>> figures;
    for (auto _ : state) {
        for (const auto& [program, who] : programs) {
            const auto launched = Launch(program, file);
            if (!launched) {
                state.SkipWithError(LaunchError(program).c_str());
                break;
            }
            if (launched->rows != state.range(0)) {
                state.SkipWithError((std::string(program) + " showed part of the list").c_str());
                break;
            }
            figures[who + "_ms"].push_back(launched->ms);
            figures[who + "_rss_MiB"].push_back(launched->rssMiB);
            figures[who + "_hwm_MiB"].push_back(launched->hwmMiB);
            if (who == "editor") {
                state.SetIterationTime(launched->ms / 1e3);
            }
        }
    }
    for (const auto& [name, values] : figures) {
        state.counters[name] = Median(values);
    }
}

void BM_Sort(benchmark::State& state) {
    auto editor = Device().Editor();
    TimeCommandAndUndo(state, *editor, Playlist(static_cast<int>(state.range(0))),
                       [](EditorDialog& e) { e.OnCommand(ID_SORT); });
}

void BM_RemoveEveryRow(benchmark::State& state) {
    auto editor = Device().Editor();
    TimeCommandAndUndo(
        state, *editor, Playlist(static_cast<int>(state.range(0))), [](EditorDialog& e) {
            e.List().SelectRows(RowSet::Range(0, static_cast<std::size_t>(e.RowCount())), 0);
            e.OnCommand(ID_REMOVE);
        });
}

// Each iteration selects the top row (untimed), times the command with the events it leaves,
// and undoes it (untimed). The top row is the worst for Remove: every other row shifts.
void TimeOnTopRow(benchmark::State& state, int command) {
    auto editor = Device().Editor();
    editor->OpenPlaylistInEditor(Playlist(static_cast<int>(state.range(0))));
    QCoreApplication::processEvents();
    for (auto _ : state) {
        editor->List().SelectRows(RowSet::Of({0}), 0);
        QCoreApplication::processEvents();
        state.SetIterationTime(Milliseconds([&] { editor->OnCommand(command); }) / 1e3);
        editor->OnCommand(ID_UNDO);
        QCoreApplication::processEvents();
    }
}

void BM_RemoveOneRow(benchmark::State& state) {
    TimeOnTopRow(state, ID_REMOVE);
}

void BM_MoveDownOneRow(benchmark::State& state) {
    TimeOnTopRow(state, ID_MOVE_DOWN);
}

// Each iteration opens the playlist afresh and removes a row (untimed), so that New asks
// whether to save the changes; the answer is No.
void BM_NewPlaylist(benchmark::State& state) {
    auto editor = Device().Editor();
    const int askedBefore = Messages().saveQuestions;
    for (auto _ : state) {
        editor->OpenPlaylistInEditor(Playlist(static_cast<int>(state.range(0))));
        editor->List().SelectRows(RowSet::Of({0}), 0);
        editor->OnCommand(ID_REMOVE);
        QCoreApplication::processEvents();
        state.SetIterationTime(Milliseconds([&] { editor->OnCommand(ID_NEW_PLAYLIST); }) / 1e3);
    }
    state.counters["asked"] = benchmark::Counter(Messages().saveQuestions - askedBefore,
                                                 benchmark::Counter::kAvgIterations);
}

// 1,000 Removes of single rows at random places, each selected first (untimed): the time of all
// of them, the bytes the history keeps and the growth of the resident memory.
void BM_ThousandRemoves(benchmark::State& state) {
    auto editor = Device().Editor();
    std::mt19937 random(11);
    for (auto _ : state) {
        editor->OpenPlaylistInEditor(Playlist(static_cast<int>(state.range(0))));
        QCoreApplication::processEvents();
        const PlaylistDocument& document = Device().State().playlist;
        const double historyBefore = static_cast<double>(document.HistoryBytes());
        const double rssBefore = ResidentMiB();
        double ms = 0;
        for (int i = 0; i < 1000; ++i) {
            const std::size_t row = random() % document.Size();
            editor->List().SelectRows(RowSet::Of({row}), static_cast<int>(row));
            QCoreApplication::processEvents();
            ms += Milliseconds([&] { editor->OnCommand(ID_REMOVE); });
        }
        state.SetIterationTime(ms / 1e3);
        state.counters["history_KiB"] =
            (static_cast<double>(document.HistoryBytes()) - historyBefore) / 1024;
        state.counters["rss_growth_KiB"] = (ResidentMiB() - rssBefore) * 1024;
    }
}

std::vector<Goal> Goals() {
    std::vector<Goal> goals;
    for (const int n : {Small, Large}) {
        const std::string size = n == Small ? "100k" : "1M";
        const std::string launch = "BM_LaunchToPaintedRows/" + std::to_string(n) + ":";
        goals.push_back({"launch to painted rows, " + size + " (ms): editor/floor",
                         launch + "editor_ms", launch + "floor_ms", 1.5});
        goals.push_back({"resident memory once shown, " + size + " (MiB): editor/floor",
                         launch + "editor_rss_MiB", launch + "floor_rss_MiB", 1.5});
        goals.push_back({"peak memory once shown, " + size + " (MiB): editor/floor",
                         launch + "editor_hwm_MiB", launch + "floor_hwm_MiB", 1.5});
    }
    for (const auto& [benchmark, name] :
         {std::pair{"BM_Sort", "Sort"}, std::pair{"BM_RemoveEveryRow", "Remove of every row"}}) {
        const std::string small = std::string(benchmark) + "/" + std::to_string(Small);
        const std::string large = std::string(benchmark) + "/" + std::to_string(Large);
        for (const std::string& figure : {small, large}) {
            const std::string size = figure == small ? "100k" : "1M";
            goals.push_back({std::string(name) + ", " + size + " (ms)", figure, "", 1000});
            goals.push_back(
                {std::string(name) + " undone, " + size + " (ms)", figure + ":undo_ms", "", 1000});
        }
        // n log n from 100k to 1M is 10 x 6 / 5 = 12 times the time.
        goals.push_back(
            {std::string(name) + ": 1M/100k (linear 10, n log n 12)", large, small, 12});
        goals.push_back(
            {std::string(name) + " undone: 1M/100k", large + ":undo_ms", small + ":undo_ms", 12});
    }
    const std::string large = "/" + std::to_string(Large);
    goals.push_back({"resident memory after Sort, 1M (MiB): after/before",
                     "BM_Sort" + large + ":rss_after_MiB", "BM_Sort" + large + ":rss_before_MiB",
                     1.2});
    goals.push_back({"Remove of one row, 1M (ms)", "BM_RemoveOneRow" + large, "", 20});
    goals.push_back({"Move Down of one row, 1M (ms)", "BM_MoveDownOneRow" + large, "", 20});
    goals.push_back({"New, answering No, 1M (ms)", "BM_NewPlaylist" + large, "", 20});
    goals.push_back({"history of 1,000 single Removes, 1M (KiB)",
                     "BM_ThousandRemoves" + large + ":history_KiB", "", 1024});
    goals.push_back({"resident growth of 1,000 single Removes, 1M (KiB)",
                     "BM_ThousandRemoves" + large + ":rss_growth_KiB", "", 1024});
    return goals;
}

}  // namespace

BENCHMARK(BM_LaunchToPaintedRows)
    ->Arg(Small)
    ->Arg(Large)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort)->Arg(Small)->Arg(Large)->Iterations(3)->UseManualTime()->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_RemoveEveryRow)
    ->Arg(Small)
    ->Arg(Large)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveOneRow)
    ->Arg(Large)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveDownOneRow)
    ->Arg(Large)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewPlaylist)
    ->Arg(Large)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThousandRemoves)
    ->Arg(Large)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv, Goals());
}
