// The floor of the editor's launch: the least a Qt Widgets program does to show an M3U file's
// entries, read into a QStringList, in a two-column QTableView. bench_gui_editor launches it
// side by side with the editor, both with the first-paint module preloaded, which ends the
// process once the rows are painted.
//
// usage: bench_launch_floor_table FILE.m3u

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QTableView>

#include "bench/floor_table_model.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QFile file(QApplication::arguments().value(1));
    if (!file.open(QIODevice::ReadOnly)) {
        return 1;
    }
    // Line by line through the file's buffer: the text is never held whole. The entries are
    // in the ANSI code page, which matches Latin-1 for the letters the benchmarks write.
    QStringList entries;
    char line[4096];
    for (qint64 length; (length = file.readLine(line, sizeof line)) > 0;) {
        while (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\r')) {
            --length;
        }
        if (length > 0 && line[0] != '#') {
            entries.append(QString::fromLatin1(line, length));
        }
    }
    FloorTableModel model(std::move(entries));
    QTableView view;
    view.verticalHeader()->hide();
    view.setModel(&model);
    view.resize(480, 640);
    view.show();
    return QApplication::exec();
}
