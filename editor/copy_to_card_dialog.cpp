/*
 * Copies a playlist and its files to a storage card on a worker thread while a modal dialog shows
 * the progress. The worker writes progress under progressLock and looks at stopping at each
 * report; a timer on the window's thread reads progress and, once finished is set, joins the
 * worker and closes the dialog. The result belongs to the worker until that join, so it may be
 * read only after the dialog has ended. The command at the end leads through finding cards,
 * picking a folder, copying and reporting.
 */
#include "editor/copy_to_card_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cstring>

#include "core/playlist_document.h"
#include "editor/card_folder_dialog.h"
#include "editor/cleanup_tools.h"
#include "platform/ui/dialog_controls.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/services.h"
#include "platform/ui/window_geometry.h"
#include "resources/resource_ids.h"

namespace {

// Often enough that the numbers seem to run, and the window answers well within 100 ms.
constexpr int ProgressInterval = 50;  // ms

QString SizeText(std::uint64_t bytes) {
    // One decimal in units of 1000: 1500000 bytes read "1.5 MB" in an English locale.
    return QLocale().formattedDataSize(static_cast<qint64>(bytes), 1, QLocale::DataSizeSIFormat);
}

QString FileName(const std::u16string& path) {
    // For a path without a backslash rfind gives npos, and npos + 1 wraps to 0, so the whole text
    // is the name.
    return ToQString(std::u16string_view(path).substr(path.rfind(u'\\') + 1));
}

}  // namespace

CopyToCardDialog::CopyToCardDialog(DeviceFileSystem& files, std::vector<PlaylistEntry> entries,
                                   std::u16string playlistPath, std::u16string folder,
                                   QWidget* parent)
    : QDialog(parent),
      files(files),
      entries(std::move(entries)),
      playlistPath(std::move(playlistPath)),
      folder(std::move(folder)),
      fileLabel(new QLabel(this)),
      bytesLabel(new QLabel(this)),
      bar(new QProgressBar(this)),
      cancelButton(new QPushButton(tr("Cancel"), this)),
      timer(new QTimer(this)) {
    setObjectName(ControlName(u"dialog", IDD_COPY_TO_CARD));
    setWindowTitle(tr("Copy to Storage Card"));
    fileLabel->setObjectName(ControlName(u"static", IDC_COPY_FILE));
    bytesLabel->setObjectName(ControlName(u"static", IDC_COPY_BYTES));
    bar->setObjectName(ControlName(u"progress", IDC_COPY_PROGRESS));
    cancelButton->setObjectName(ControlName(u"button", IDCANCEL));
    bar->setAccessibleName(tr("Bytes copied"));
    // Thousandths of the whole rather than bytes, because the bar takes int values and a large
    // copy would not fit.
    bar->setRange(0, 1000);
    bar->setValue(0);
    // A long name must not widen the dialog past the screen.
    fileLabel->setMinimumWidth(240);
    fileLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    connect(cancelButton, &QPushButton::clicked, this, &CopyToCardDialog::reject);
    connect(timer, &QTimer::timeout, this, &CopyToCardDialog::ShowProgress);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fileLabel);
    layout->addWidget(bar);
    layout->addWidget(bytesLabel);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(cancelButton, QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    GiveCaptionRoom(*this);
    // Once the dialog's own loop runs, so that it is shown before the first byte moves.
    QTimer::singleShot(0, this, &CopyToCardDialog::Start);
}

// The worker uses members of this object, so it must have ended before they go; destroying a
// std::thread that is still joinable would also terminate the program. Setting stopping first
// keeps the wait short.
CopyToCardDialog::~CopyToCardDialog() {
    stopping = true;
    if (worker.joinable()) {
        worker.join();
    }
}

void CopyToCardDialog::Start() {
    if (worker.joinable()) {
        return;
    }
    timer->start(ProgressInterval);
    worker = std::thread([this] {
        // The worker reads the dialog's own entries and paths, but files is a reference, so the
        // file system must outlive the dialog.
        result = CopyToStorageCard(files, entries, playlistPath, folder,
                                   [this](const CardCopyProgress& now) {
                                       {
                                           const std::lock_guard lock(progressLock);
                                           progress = now;
                                       }
                                       // False once the user has cancelled or the dialog is being
                                       // destroyed. The lock is already released here, so the copy
                                       // does not go on holding it.
                                       return !stopping.load();
                                   });
        // Set last, after result is complete, because ShowProgress takes it as the sign that the
        // worker can be joined.
        finished = true;
    });
}

void CopyToCardDialog::ShowProgress() {
    CardCopyProgress now;
    {
        // Held only for the copy, so the worker does not wait while the labels are drawn.
        const std::lock_guard lock(progressLock);
        now = progress;
    }
    if (!now.file.empty()) {
        fileLabel->setText(FileName(now.file));
    }
    bytesLabel->setText(tr("%1 of %2").arg(SizeText(now.bytesDone), SizeText(now.bytesTotal)));
    // The total is 0 before the first report, and the test avoids dividing by it. With 300 of 1200
    // bytes done the bar stands at 250.
    bar->setValue(now.bytesTotal == 0 ? 0
                                      : static_cast<int>(now.bytesDone * 1000 / now.bytesTotal));
    if (finished) {
        // Stopped before the join: another tick would join a thread that is no longer joinable,
        // which throws.
        timer->stop();
        worker.join();
        // Calls done() directly, since reject() is overridden here and would only ask for a stop.
        done(result.status == CardCopyStatus::Done ? QDialog::Accepted : QDialog::Rejected);
    }
}

// Qt also calls this for Escape and for closing the window. It never closes the dialog itself: it
// asks the worker to stop, and ShowProgress closes once the worker has finished, so a result
// exists whichever way the dialog ends.
void CopyToCardDialog::reject() {
    if (!worker.joinable()) {
        // Cancelled before the copy began: it begins, sees the stop and ends at once.
        stopping = true;
        return;
    }
    stopping = true;
    cancelButton->setEnabled(false);
    fileLabel->setText(tr("Stopping..."));
}

QString CopyToCardMessage(const CardCopyResult& result) {
    const int copied = static_cast<int>(result.copied);
    const int alreadyThere = static_cast<int>(result.alreadyThere);
    const int missing = static_cast<int>(result.missing);
    // Built before the switch because several outcomes add it: a stopped or failed copy may
    // already have put files on the card. Qt picks the singular or plural text by the number given
    // for %n.
    const QString counts =
        QCoreApplication::translate("CopyToCard", "%n file(s) copied.", nullptr, copied) + '\n' +
        QCoreApplication::translate("CopyToCard", "%n file(s) already on the card.", nullptr,
                                    alreadyThere) +
        '\n' + QCoreApplication::translate("CopyToCard", "%n file(s) missing.", nullptr, missing);
    switch (result.status) {
        case CardCopyStatus::Done:
            return counts;
        case CardCopyStatus::NoCard:
            return QCoreApplication::translate("StorageCards", "No storage card is present.");
        case CardCopyStatus::NotEnoughSpace:
            return QCoreApplication::translate(
                       "CopyToCard",
                       "The storage card does not have enough free space: %1 are needed, %2 are "
                       "free.")
                .arg(SizeText(result.needed), SizeText(result.available));
        case CardCopyStatus::NotWritable:
            return QCoreApplication::translate("CopyToCard", "The folder cannot be written.");
        case CardCopyStatus::SamePlaylist:
            return QCoreApplication::translate(
                "CopyToCard", "The playlist cannot be copied into the folder that holds it.");
        case CardCopyStatus::Stopped:
            return QCoreApplication::translate("CopyToCard", "The copy was stopped.") + u'\n' +
                   counts;
        case CardCopyStatus::CopyFailed:
            // Both values go into one arg() call, which fills the places in a single pass; with
            // two calls, a "%2" inside the file name would be taken for a place.
            return QCoreApplication::translate("CopyToCard", "%1 could not be copied: %2")
                       .arg(ToQString(result.failedFile),
                            QString::fromLocal8Bit(std::strerror(result.error))) +
                   u'\n' + counts;
        case CardCopyStatus::PlaylistFailed:
            return QCoreApplication::translate(
                       "CopyToCard", "The playlist could not be written to the storage card.") +
                   u'\n' + counts;
    }
    return counts;
}

void CopyToStorageCard(const PlaylistDocument& document, Services& services, QWidget* parent) {
    if (document.Size() == 0) {
        return;
    }
    const std::vector<std::u16string> cards = EnumerateStorageCards(services.files);
    if (cards.empty()) {
        ShowNoStorageCard(services, parent);
        return;
    }
    CardFolderDialog picker(services.files, cards, parent);
    // Cancelling and confirming an empty path are treated alike: nothing is copied and no message
    // appears.
    if (services.modal.RunDialog(picker) != QDialog::Accepted || picker.Folder().empty()) {
        return;
    }
    CopyToCardDialog copy(services.files, document.Entries(), document.path, picker.Folder(),
                          parent);
    // The dialog's return code is not needed, because the status in Result() tells the outcomes
    // apart.
    services.modal.RunDialog(copy);
    services.messages.Show(parent, FromQString(CopyToCardMessage(copy.Result())),
                           MessageKind::Plain);
}
