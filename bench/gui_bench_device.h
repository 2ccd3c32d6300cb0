#pragma once
// A device in a temporary folder with the program's real services, for the window benchmarks.
// A benchmark that must answer the user passes its own messages or modal runner.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/companion_windows.h"
#include "app/desktop_services.h"
#include "core/m3u.h"
#include "editor/editor_dialog.h"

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

/// Times run(editor) on the playlist at path, opened afresh (untimed) before each run; the events
/// the run leaves are handled inside the timing.
template <typename Run>
void TimeOnFreshPlaylist(benchmark::State& state, EditorDialog& editor, const std::u16string& path,
                         Run&& run) {
    for (auto _ : state) {
        state.PauseTiming();
        editor.OpenPlaylistInEditor(path);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        run(editor);
        QCoreApplication::processEvents();
    }
}

/// The benchmarks' main: the windows need an application, on the offscreen platform.
inline int RunWindowBenchmarks(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
