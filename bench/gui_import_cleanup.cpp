// The clean-up tools and the folder import in the editor window. On 100,000 and 1,000,000
// entries of a storage card's music folder, shuffled: Clear Duplicate Files (a tenth of the
// entries repeat another in capitals) and its undo against a time limit and against n log n from
// the smaller list to the larger, and the memory it leaves; Clear Missing Files, with every other
// file on the device, against stat(2) of every entry's host path run beside it, and the memory
// it leaves. The folder import against appending the same rows to a plain table model.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QStringList>
#include <QTableView>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "bench/floor_table_model.h"
#include "bench/gui_bench_device.h"
#include "core/text.h"
#include "folderimport/folder_picker_dialog.h"
#include "folderimport/folder_tree.h"
#include "folderimport/import_media_folder.h"
#include "platform/freed_memory.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/qt_text.h"
#include "resources/resource_ids.h"

namespace {

constexpr int Small = 100'000;
constexpr int Large = 1'000'000;
constexpr int ImportRows = 20'000;
constexpr int ImportFiles = 20'000;
constexpr int ImportAlreadyListed = 2'000;  // found files the list holds in another case

std::u16string Numbered(std::u16string_view prefix, int i) {
    std::u16string number = DecimalText(i);
    return std::u16string(prefix) + std::u16string(6 - number.size(), u'0') + number + u".mp3";
}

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
    static BenchMessages messages;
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

// n entries, of which a tenth repeat another in capitals, shuffled.
const std::u16string& DuplicatesPlaylist(int n) {
    static std::map<int, std::u16string> written;
    auto [at, added] = written.try_emplace(n);
    if (added) {
        const int distinct = n - n / 10;
        std::vector<PlaylistEntry> entries = DevicePaths(distinct);
        entries.resize(static_cast<std::size_t>(n));
        std::mt19937 random(5);
        for (auto i = static_cast<std::size_t>(distinct); i < entries.size(); ++i) {
            entries[i].location = AsciiUpperCase(entries[random() % distinct].location);
        }
        std::shuffle(entries.begin(), entries.end(), random);
        at->second = Device().WritePlaylist(u"\\duplicates" + DecimalText(n) + u".m3u", entries);
    }
    return at->second;
}

// n entries, shuffled; the files of the even ones exist.
const std::u16string& MissingPlaylist(int n) {
    static const bool created = [] {
        for (int i = 0; i < Large; i += 2) {
            const std::string path = Device().HostPath(DevicePath(i));
            if (i % 50 == 0) {  // an album's first track
                std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            }
            close(open(path.c_str(), O_WRONLY | O_CREAT, 0644));
        }
        return true;
    }();
    (void)created;
    static std::map<int, std::u16string> written;
    auto [at, added] = written.try_emplace(n);
    if (added) {
        at->second =
            Device().WritePlaylist(u"\\missing" + DecimalText(n) + u".m3u", DevicePaths(n));
    }
    return at->second;
}

void BM_ClearDuplicateFiles(benchmark::State& state) {
    auto editor = Device().Editor();
    TimeCommandAndUndo(state, *editor, DuplicatesPlaylist(static_cast<int>(state.range(0))),
                       [](EditorDialog& e) { e.OnCommand(ID_CLEAR_DUPLICATES); });
}

// Clear Missing Files and, before it in each iteration, stat(2) on the host path of every entry
// in the playlist's order: the floor of any test of whether the files exist. The floor's paths
// are made before and given back after its timing, so that the memory before and after the
// command is the editor's.
void BM_ClearMissingFiles(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::u16string& path = MissingPlaylist(n);
    int found = 0;
    const auto statEveryPath = [&] {
        std::vector<std::string> paths;
        for (const PlaylistEntry& entry : DevicePaths(n)) {
            paths.push_back(Device().HostPath(entry.location));
        }
        found = 0;
        const double ms = Milliseconds([&] {
            for (const std::string& host : paths) {
                struct stat status;
                found += stat(host.c_str(), &status) == 0;
            }
        });
        paths = {};
        ReturnFreedMemory();
        return ms;
    };
    statEveryPath();  // the folders in the kernel's caches from the first timed run on
    auto editor = Device().Editor();
    TimeCommandAndUndo(
        state, *editor, path, [](EditorDialog& e) { e.OnCommand(ID_CLEAR_MISSING); },
        statEveryPath);
    state.counters["found"] = found;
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

// Appending the import's new rows to a plain table model that holds the former rows.
void BM_FloorImportFolder(benchmark::State& state) {
    QStringList former, added;
    for (const PlaylistEntry& entry : ImportFormerRows()) {
        former.append(ToQString(entry.location));
    }
    for (int i = 0; i < ImportFiles; ++i) {
        if (i % (ImportFiles / ImportAlreadyListed) != 0) {
            added.append(ToQString(Numbered(u"\\Import\\episode", i)));
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto model = std::make_unique<FloorTableModel>(former);
        auto view = std::make_unique<QTableView>();
        view->setModel(model.get());
        view->show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        model->Append(added);
        view->selectRow(model->rowCount() - 1);
        view->scrollToBottom();
        QCoreApplication::processEvents();
        state.PauseTiming();
        view.reset();
        model.reset();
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

std::vector<Goal> Goals() {
    std::vector<Goal> goals;
    const std::string small = "/" + std::to_string(Small), large = "/" + std::to_string(Large);
    for (const std::string& size : {small, large}) {
        const std::string name = size == small ? "100k" : "1M";
        goals.push_back({"Clear Duplicate Files, " + name + " (ms)",
                         "BM_ClearDuplicateFiles" + size, "", 1000});
        goals.push_back({"Clear Duplicate Files undone, " + name + " (ms)",
                         "BM_ClearDuplicateFiles" + size + ":undo_ms", "", 1000});
    }
    // n log n from 100k to 1M is 10 x 6 / 5 = 12 times the time.
    goals.push_back({"Clear Duplicate Files: 1M/100k (linear 10, n log n 12)",
                     "BM_ClearDuplicateFiles" + large, "BM_ClearDuplicateFiles" + small, 12});
    goals.push_back({"Clear Duplicate Files undone: 1M/100k",
                     "BM_ClearDuplicateFiles" + large + ":undo_ms",
                     "BM_ClearDuplicateFiles" + small + ":undo_ms", 12});
    for (const std::string& size : {small, large}) {
        goals.push_back({"Clear Missing Files, " + std::string(size == small ? "100k" : "1M") +
                             " (ms): command/stat of every path",
                         "BM_ClearMissingFiles" + size, "BM_ClearMissingFiles" + size + ":floor_ms",
                         2});
    }
    goals.push_back({"resident memory after Clear Duplicate Files, 1M (MiB): after/before",
                     "BM_ClearDuplicateFiles" + large + ":rss_after_MiB",
                     "BM_ClearDuplicateFiles" + large + ":rss_before_MiB", 1.2});
    goals.push_back({"resident memory after Clear Missing Files, 1M (MiB): after/before",
                     "BM_ClearMissingFiles" + large + ":rss_after_MiB",
                     "BM_ClearMissingFiles" + large + ":rss_before_MiB", 1.2});
    return goals;
}

}  // namespace

BENCHMARK(BM_ClearDuplicateFiles)
    ->Arg(Small)
    ->Arg(Large)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearMissingFiles)
    ->Arg(Small)
    ->Arg(Large)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorImportFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportMediaFolder)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv, Goals());
}
