// Preloaded (LD_PRELOAD) into the Qt Widgets programs bench_gui_editor launches, the editor and
// its floor alike: once an item view's viewport has painted rows, prints the resident memory,
// its peak (in KiB) and the view's rows ("VmRSS VmHWM ROWS") and ends the process there, so that a
// launch is timed up to the first frame that shows rows, without the teardown.

#include <unistd.h>

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <cstdio>

#include "bench/proc_status.h"

namespace {

class FirstPaintedRows final : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || painted) {
            return false;
        }
        const auto* view = qobject_cast<const QAbstractItemView*>(watched->parent());
        if (view != nullptr && view->viewport() == watched && view->model() != nullptr &&
            view->model()->rowCount() > 0) {
            painted = true;
            // Queued: it runs once this frame is painted and flushed.
            QMetaObject::invokeMethod(
                this,
                [rows = view->model()->rowCount()] {
                    std::printf("%ld %ld %d\n", ProcStatusKiB("VmRSS"), ProcStatusKiB("VmHWM"),
                                rows);
                    std::fflush(stdout);
                    _exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

  private:
    bool painted = false;
};

void WatchForPaintedRows() {
    QCoreApplication::instance()->installEventFilter(
        new FirstPaintedRows(QCoreApplication::instance()));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchForPaintedRows)
