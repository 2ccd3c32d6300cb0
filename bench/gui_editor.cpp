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

#include "bench/gui_bench_device.h"
#include "core/text.h"
#include "editor/entry_list_ctrl.h"
#include "platform/ui/qt_text.h"
#include "resources/resource_ids.h"

namespace {

std::u16string Entry(int i) {
    std::u16string number = DecimalText(i);
    return u"\\Music\\Album\\song" + std::u16string(6 - number.size(), u'0') + number + u".mp3";
}

/// A playlist of n entries, shuffled so that sorting has work to do.
std::u16string WritePlaylist(BenchDevice& device, int n) {
    std::vector<PlaylistEntry> entries;
    for (int i = 0; i < n; ++i) {
        entries.push_back(Entry(i));
    }
    std::shuffle(entries.begin(), entries.end(), std::mt19937(7));
    return device.WritePlaylist(u"\\list" + DecimalText(n) + u".m3u", entries);
}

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
    const std::u16string path = WritePlaylist(Device(), n);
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
    const std::u16string path = WritePlaylist(Device(), n);
    auto editor = Device().Editor();
    TimeOnFreshPlaylist(state, *editor, path, [](EditorDialog& e) { e.OnCommand(ID_SORT); });
    state.SetComplexityN(n);
}

void BM_RemoveFirstRow(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::u16string path = WritePlaylist(Device(), n);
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
    return RunWindowBenchmarks(argc, argv);
}
