// Clear Duplicate Files and the folder import against the toolkit's floor: a plain tree widget
// filled with the same rows. Clear Missing Files against stat(2) on the same paths.

#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <QApplication>
#include <QTreeWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <unordered_set>

#include "bench/gui_bench_device.h"
#include "core/text.h"
#include "editor/cleanup_tools.h"
#include "editor/editor_dialog.h"
#include "editor/entry_list_ctrl.h"
#include "folderimport/folder_picker_dialog.h"
#include "folderimport/folder_tree.h"
#include "folderimport/import_media_folder.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/qt_text.h"
#include "resources/resource_ids.h"

namespace {

constexpr int CleanupRows = 100'000;
constexpr int CleanupDuplicates = 10'000;
constexpr int ImportRows = 20'000;
constexpr int ImportFiles = 20'000;
constexpr int ImportAlreadyListed = 2'000;  // found files the list holds in another case
constexpr int MissingRows = 100'000;        // every other one missing, one in 100 on a card

std::u16string Numbered(std::u16string_view prefix, int i) {
    std::u16string number = DecimalText(i);
    return std::u16string(prefix) + std::u16string(6 - number.size(), u'0') + number + u".mp3";
}

// The messages are answered at once: the clean-up reports how many rows went.
class SilentMessages final : public MessageBoxes {
  public:
    int Show(QWidget*, std::u16string_view, MessageKind) override { return 1; }
};

// Answers the folder picker with \Import\ and Ok.
class ImportPickerRunner final : public ModalRunner {
  public:
    int RunDialog(QDialog& dialog) override {
        auto& picker = static_cast<FolderPickerDialog&>(dialog);
        QTreeWidgetItem* root = picker.Tree().RootItem();
        for (int i = 0; i < root->childCount(); ++i) {
            if (root->child(i)->text(0) == QStringLiteral("Import")) {
                picker.Tree().setCurrentItem(root->child(i));
            }
        }
        picker.OnCommand(IDOK);
        return picker.result();
    }
    QAction* RunMenu(QMenu&, const QPoint&) override { return nullptr; }
};

// The device, with the folder the import reads.
BenchDevice& Device() {
    static SilentMessages messages;
    static ImportPickerRunner modal;
    static BenchDevice device({nullptr, &messages, &modal});
    static const bool written = [] {
        std::filesystem::create_directories(device.HomeFolder() / "Import");
        for (int i = 0; i < ImportFiles; ++i) {
            std::ofstream(device.HomeFolder() / "Import" / ToUtf8(Numbered(u"episode", i))) << 'x';
        }
        return true;
    }();
    (void)written;
    return device;
}

// 90,000 distinct entries and 10,000 repeats of earlier ones in upper case, shuffled.
std::vector<PlaylistEntry> CleanupEntries() {
    std::vector<PlaylistEntry> entries;
    for (int i = 0; i < CleanupRows - CleanupDuplicates; ++i) {
        entries.push_back(Numbered(u"\\Music\\Album\\song", i));
    }
    std::mt19937 random(7);
    std::shuffle(entries.begin(), entries.end(), random);
    for (int i = 0; i < CleanupDuplicates; ++i) {
        auto at = entries.begin() + static_cast<long>(random() % entries.size());
        entries.insert(at + 1, LowerCase(*at) == *at ? Widen("\\MUSIC") + at->substr(6) : *at);
    }
    return entries;
}

// Rows of one folder: even numbers exist, odd ones are missing; one row in a hundred is on a
// storage card that is not inserted.
std::vector<PlaylistEntry> MissingEntries() {
    static const bool written = [] {
        std::filesystem::create_directories(Device().HomeFolder() / "Music" / "Missing");
        for (int i = 0; i < MissingRows; i += 2) {
            std::ofstream(Device().HomeFolder() / "Music" / "Missing" /
                          ToUtf8(Numbered(u"song", i)))
                << 'x';
        }
        return true;
    }();
    (void)written;
    std::vector<PlaylistEntry> entries;
    for (int i = 0; i < MissingRows; ++i) {
        entries.push_back(
            Numbered(i % 100 == 1 ? u"\\Storage Card\\song" : u"\\Music\\Missing\\song", i));
    }
    return entries;
}

// stat(2) on the host path of every row: the floor of any existence check.
void BM_FloorStatPaths(benchmark::State& state) {
    std::vector<std::string> paths;
    for (const PlaylistEntry& entry : MissingEntries()) {
        std::string path = Device().HomeFolder().string() + ToUtf8(entry);
        std::replace(path.begin(), path.end(), '\\', '/');
        paths.push_back(std::move(path));
    }
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (const std::string& path : paths) {
            struct stat status;
            found += stat(path.c_str(), &status) == 0;
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["rows"] = static_cast<double>(paths.size());
    state.counters["found"] = found;
}

// One clean-up command on the playlist, opened afresh (untimed) before each run; the rows left.
int RunCleanup(benchmark::State& state, const std::u16string& path,
               bool (*command)(EntryListCtrl&, Services&, QWidget*)) {
    auto editor = Device().Editor();
    TimeOnFreshPlaylist(state, *editor, path,
                        [command](EditorDialog& e) { command(e.List(), Device().Svc(), &e); });
    return editor->RowCount();
}

void BM_ClearMissingFiles(benchmark::State& state) {
    const std::u16string path = Device().WritePlaylist(u"\\missing.m3u", MissingEntries());
    state.counters["kept"] = RunCleanup(state, path, ClearMissingFiles);
    state.counters["rows"] = MissingRows;
}

// The rows Clear Duplicate Files keeps: the topmost of each equal group.
std::vector<PlaylistEntry> KeptEntries(const std::vector<PlaylistEntry>& entries) {
    std::vector<PlaylistEntry> kept;
    std::unordered_set<std::u16string> seen;
    for (const PlaylistEntry& entry : entries) {
        if (seen.insert(LowerCase(entry)).second) {
            kept.push_back(entry);
        }
    }
    return kept;
}

// The list before the import: other songs, and some of the folder's files in upper case.
std::vector<PlaylistEntry> ImportFormerRows() {
    std::vector<PlaylistEntry> rows;
    for (int i = 0; i < ImportRows - ImportAlreadyListed; ++i) {
        rows.push_back(Numbered(u"\\Music\\Album\\song", i));
    }
    for (int i = 0; i < ImportAlreadyListed; ++i) {
        rows.push_back(Numbered(u"\\IMPORT\\EPISODE", i * (ImportFiles / ImportAlreadyListed)));
    }
    return rows;
}

void AddPlainRows(QTreeWidget& tree, const std::vector<PlaylistEntry>& entries) {
    for (const PlaylistEntry& entry : entries) {
        tree.addTopLevelItem(
            new QTreeWidgetItem({ToQString(FileNamePart(entry)), ToQString(entry)}));
    }
}

void BM_FloorClearDuplicates(benchmark::State& state) {
    const std::vector<PlaylistEntry> kept = KeptEntries(CleanupEntries());
    for (auto _ : state) {
        QTreeWidget tree;
        tree.setColumnCount(2);
        tree.setUniformRowHeights(true);
        tree.show();
        AddPlainRows(tree, kept);
        QCoreApplication::processEvents();
        state.PauseTiming();
        tree.clear();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(kept.size());
}

void BM_ClearDuplicateFiles(benchmark::State& state) {
    const std::u16string path = Device().WritePlaylist(u"\\duplicates.m3u", CleanupEntries());
    state.counters["rows"] = RunCleanup(state, path, ClearDuplicateFiles);
}

// Appending the import's new rows to a plain tree that holds the former rows.
void BM_FloorImportFolder(benchmark::State& state) {
    const std::vector<PlaylistEntry> former = ImportFormerRows();
    std::vector<PlaylistEntry> added;
    for (int i = 0; i < ImportFiles; ++i) {
        if (i % (ImportFiles / ImportAlreadyListed) != 0) {
            added.push_back(Numbered(u"\\Import\\episode", i));
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        QTreeWidget tree;
        tree.setColumnCount(2);
        tree.setUniformRowHeights(true);
        tree.show();
        AddPlainRows(tree, former);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        AddPlainRows(tree, added);
        tree.setCurrentItem(tree.topLevelItem(tree.topLevelItemCount() - 1));
        tree.scrollToBottom();
        QCoreApplication::processEvents();
        state.PauseTiming();
        tree.clear();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(added.size());
}

void BM_ImportMediaFolder(benchmark::State& state) {
    const std::u16string path = Device().WritePlaylist(u"\\former.m3u", ImportFormerRows());
    auto editor = Device().Editor();
    int added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        editor->OpenPlaylistInEditor(path);
        Device().State().chooser.importFolder.clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        ImportMediaFolder(*editor);
        QCoreApplication::processEvents();
        state.PauseTiming();
        added = editor->RowCount() - ImportRows;
        state.ResumeTiming();
    }
    state.counters["rows"] = added;
}

}  // namespace

BENCHMARK(BM_FloorClearDuplicates)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearDuplicateFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorStatPaths)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearMissingFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorImportFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportMediaFolder)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv);
}
