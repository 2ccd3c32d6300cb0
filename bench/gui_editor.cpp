// The editor's list against the toolkit's floor: filling a plain tree widget with the same rows,
// opening an N-entry playlist, sorting it and removing its first row.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/companion_windows.h"
#include "core/m3u.h"
#include "core/text.h"
#include "editor/editor_dialog.h"
#include "editor/entry_list_ctrl.h"
#include "platform/device_file_system.h"
#include "platform/platform_info.h"
#include "platform/registry_store.h"
#include "platform/shell.h"
#include "platform/ui/file_chooser_dialog.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/screen.h"
#include "platform/ui/services.h"
#include "resources/resource_ids.h"

namespace {

std::u16string Entry(int i) {
    std::u16string number = DecimalText(i);
    return u"\\Music\\Album\\song" + std::u16string(6 - number.size(), u'0') + number + u".mp3";
}

// A device in a temporary folder with the program's real services; nothing here asks the user.
class BenchDevice {
  public:
    BenchDevice()
        : base(MakeBase()),
          files((base / "home").string(), {}),
          registry((base / "registry.db").string()),
          shell(files, &registry),
          chooser(files, messages, modal),
          services{files,
                   registry,
                   shell,
                   clock,
                   screen,
                   messages,
                   chooser,
                   modal,
                   PlatformVersion{},
                   ProgramHostPath()} {}
    ~BenchDevice() {
        std::error_code ignored;
        std::filesystem::remove_all(base, ignored);
    }

    /// A playlist of n entries, shuffled so that sorting has work to do.
    std::u16string WritePlaylist(int n) {
        std::vector<PlaylistEntry> entries;
        for (int i = 0; i < n; ++i) {
            entries.push_back(Entry(i));
        }
        std::shuffle(entries.begin(), entries.end(), std::mt19937(7));
        const std::u16string path = u"\\list" + DecimalText(n) + u".m3u";
        files.ReplaceFile(path, M3uBytes(entries));
        return path;
    }

    std::unique_ptr<EditorDialog> Editor() {
        auto editor = std::make_unique<EditorDialog>(services, state, companions);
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
    DeviceFileSystem files;
    RegistryStore registry;
    DesktopShell shell;
    SystemLocaleClock clock;
    QtScreen screen;
    QtMessageBoxes messages;
    QtModalRunner modal;
    QtFileChooser chooser;
    Services services;
    SharedState state;
    CompanionWindows companions;
};

BenchDevice& Device() {
    static BenchDevice device;
    return device;
}

void BM_FloorFillTreeWidget(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<std::pair<QString, QString>> rows;
    for (int i = 0; i < n; ++i) {
        const std::u16string entry = Entry(i);
        rows.emplace_back(ToQString(FileNamePart(entry)), ToQString(entry));
    }
    for (auto _ : state) {
        QTreeWidget tree;
        tree.setColumnCount(2);
        tree.setUniformRowHeights(true);
        tree.show();
        for (const auto& [name, location] : rows) {
            tree.addTopLevelItem(new QTreeWidgetItem({name, location}));
        }
        tree.setCurrentItem(tree.topLevelItem(n - 1));
        tree.scrollToBottom();
        QCoreApplication::processEvents();
        state.PauseTiming();
        tree.clear();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}

void BM_OpenPlaylist(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::u16string path = Device().WritePlaylist(n);
    auto editor = Device().Editor();
    for (auto _ : state) {
        editor->OpenPlaylistInEditor(path);
        QCoreApplication::processEvents();
        state.PauseTiming();
        editor->DeleteAllRows();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}

// Rows added one by one, as the folder import adds them, into the shown window.
void BM_AddEntryRowsOneByOne(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto editor = Device().Editor();
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            editor->AddEntryRow(Entry(i), false);
        }
        QCoreApplication::processEvents();
        state.PauseTiming();
        editor->DeleteAllRows();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}

void BM_SortAlphabetically(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::u16string path = Device().WritePlaylist(n);
    auto editor = Device().Editor();
    for (auto _ : state) {
        state.PauseTiming();
        editor->OpenPlaylistInEditor(path);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        editor->OnCommand(ID_SORT);
        QCoreApplication::processEvents();
    }
    state.SetComplexityN(n);
}

void BM_RemoveFirstRow(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::u16string path = Device().WritePlaylist(n);
    auto editor = Device().Editor();
    editor->OpenPlaylistInEditor(path);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        editor->List().SelectRow(0);
        editor->OnCommand(ID_REMOVE);
        QCoreApplication::processEvents();
        state.PauseTiming();
        editor->AddEntryRow(Entry(n), false);  // keep n rows
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}

}  // namespace

BENCHMARK(BM_FloorFillTreeWidget)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenPlaylist)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddEntryRowsOneByOne)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortAlphabetically)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveFirstRow)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
