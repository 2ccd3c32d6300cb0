#include "platform/ui/mount_watcher.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>

MountWatcher::MountWatcher(QObject* parent)
    : QObject(parent), fd(open("/proc/self/mounts", O_RDONLY | O_CLOEXEC)) {
    if (fd < 0) {
        return;
    }
    notifier = new QSocketNotifier(fd, QSocketNotifier::Exception, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        // The change stays signalled until the table is read again from its start.
        char buffer[4096];
        lseek(fd, 0, SEEK_SET);
        while (read(fd, buffer, sizeof buffer) > 0) {
        }
        emit mountsChanged();
    });
}

MountWatcher::~MountWatcher() {
    if (fd >= 0) {
        close(fd);
    }
}
