#pragma once
// Copy to Storage Card in the editor: the progress of the copy (the file being copied, the bytes
// done of the bytes to copy, Cancel) while it runs on a thread of its own, and the command.

#include <QDialog>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/playlist_document.h"
#include "headless/copy_to_card.h"

class DeviceFileSystem;
class PlaylistDocument;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
struct Services;

class CopyToCardDialog final : public QDialog {
    Q_OBJECT
  public:
    /// The copy begins once the dialog's event loop runs, and the dialog ends when it ends:
    /// accepted when done, rejected when stopped or refused.
    CopyToCardDialog(DeviceFileSystem& files, std::vector<PlaylistEntry> entries,
                     std::u16string playlistPath, std::u16string folder, QWidget* parent);
    ~CopyToCardDialog() override;

    /// What the copy did; valid once the dialog has ended.
    const CardCopyResult& Result() const { return result; }
    /// Cancel: asks the copy to stop, which it does within one part of a file; the dialog ends
    /// when it has.
    void reject() override;

  private:
    void Start();
    void ShowProgress();

    DeviceFileSystem& files;
    std::vector<PlaylistEntry> entries;
    std::u16string playlistPath;
    std::u16string folder;
    QLabel* fileLabel;
    QLabel* bytesLabel;
    QProgressBar* bar;
    QPushButton* cancelButton;
    QTimer* timer;

    std::thread worker;
    std::atomic<bool> stopping = false;
    std::atomic<bool> finished = false;
    std::mutex progressLock;
    CardCopyProgress progress;  // the worker's latest, under progressLock
    CardCopyResult result;      // the worker's, read once finished
};

/// The one message at the end of a copy.
QString CopyToCardMessage(const CardCopyResult& result);
/// "Copy to Storage Card...": the folder picker over the mounted cards ("No storage card is
/// present." without one), the copy with its progress, then its message. Nothing without rows.
void CopyToStorageCard(const PlaylistDocument& document, Services& services, QWidget* parent);
