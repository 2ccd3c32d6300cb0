// The podcast manager's opening (scan, rows with their times, podcast.asx) against
// `tunewright-cli podcasts` on the same folder of 20,000 episodes in 200 show folders. Goal: the
// window takes at most 1.5 times the tool (the counter "vs_cli", after BM_CliPodcasts ran).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/gui_bench_device.h"
#include "headless/settings_store.h"
#include "podcasts/podcast_dialog.h"
#include "podcasts/podcast_list_ctrl.h"

// Times two ways of listing one generated podcast folder, a child process and a dialog opened in
// this process, both by wall clock. Both benchmarks go through Device(), which writes the folder
// on its first call. The tool's benchmark leaves its mean run time in cliSecondsPerRun and the
// dialog's divides by it, so the tool's has to run first.
extern char** environ;

namespace {

constexpr int Shows = 200;
constexpr int EpisodesPerShow = 100;

// The device, with the podcast folder of distinct times as the podcast manager's "Folder".
BenchDevice& Device() {
    static BenchDevice device;
    // The static's initializer runs once per process, so later calls don't write the 20,000 files
    // again.
    static const bool written = [] {
        const std::filesystem::path folder = device.HomeFolder() / "Podcasts";
        for (int show = 0; show < Shows; ++show) {
            char name[32];
            std::snprintf(name, sizeof name, "Show %04d", show);
            std::filesystem::create_directories(folder / name);
            for (int episode = 0; episode < EpisodesPerShow; ++episode) {
                char file[32];
                std::snprintf(file, sizeof file, "episode %03d.mp3", episode);
                const std::filesystem::path path = folder / name / file;
                std::ofstream(path) << 'x';
                // Times lie 7919 s apart by overall index: show 1, episode 0 is index 100, giving
                // 1,500,791,900.
                const time_t seconds = 1'500'000'000 + (show * EpisodesPerShow + episode) * 7919;
                timespec times[2] = {{seconds, 0}, {seconds, 0}};
                // The temporary stream above is closed by now, so its write can't replace the time
                // set here.
                utimensat(AT_FDCWD, path.c_str(), times, 0);
            }
        }
        SavePodcastFolder(device.Svc().registry, u"\\Podcasts\\");
        return true;
    }();
    (void)written;
    return device;
}

// Stays 0 until BM_CliPodcasts has run, for instance when a filter leaves it out.
double cliSecondsPerRun = 0;

// One run of the tool, its output thrown away.
void RunCli() {
    const std::string root = Device().HomeFolder().string();
    std::vector<std::string> arguments{TUNEWRIGHT_CLI, "--device-root", root, "podcasts",
                                       "\\Podcasts\\"};
    // These pointers lead into the strings of arguments, which must stay unchanged until the
    // spawn.
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    if (posix_spawn(&child, TUNEWRIGHT_CLI, &actions, nullptr, argv.data(), environ) == 0) {
        // Waiting makes the caller's timing cover the tool's whole run and reaps the child.
        waitpid(child, nullptr, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
}

void BM_CliPodcasts(benchmark::State& state) {
    // Called ahead of the loop so that writing the folder is not timed.
    Device();
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        RunCli();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // The library may call this function repeatedly while it settles the iteration count; the last
    // call's mean stands.
    cliSecondsPerRun = total / static_cast<double>(state.iterations());
    state.counters["episodes"] = Shows * EpisodesPerShow;
}

void BM_PodcastManager(benchmark::State& state) {
    Device();
    PodcastState podcasts;
    double total = 0;
    int rows = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        {
            // The inner block destroys the dialog before the clock is read, so its teardown counts
            // too.
            PodcastDialog dialog(Device().Svc(), podcasts, false, nullptr);
            dialog.show();
            QCoreApplication::processEvents();
            rows = dialog.List().RowCount();
        }
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["episodes"] = rows;
    if (cliSecondsPerRun > 0) {
        state.counters["vs_cli"] =
            total / static_cast<double>(state.iterations()) / cliSecondsPerRun;
    }
}

}  // namespace

// Registered first because benchmarks run in registration order. Real time is needed as the
// child's work is not in this process's CPU time.
BENCHMARK(BM_CliPodcasts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PodcastManager)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv, {});  // vs_cli says the ratio (goal: at most 1.5)
}
