#pragma once
// Tells when the mount table changes (a card inserted or pulled), so that what a window shows of
// the cards, such as the rows of missing files, is drawn again at once.

#include <QObject>

class QSocketNotifier;

class MountWatcher final : public QObject {
    Q_OBJECT
  public:
    explicit MountWatcher(QObject* parent);
    ~MountWatcher() override;

  signals:
    void mountsChanged();

  private:
    int fd = -1;  // /proc/self/mounts, which signals a change as an exceptional condition
    QSocketNotifier* notifier = nullptr;
};
