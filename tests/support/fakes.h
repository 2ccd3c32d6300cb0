#pragma once
// Scripted stand-ins for what a person would answer (messages, the chooser, modal runs), over the
// temporary device (temporary_device.h).

#include <QDialog>
#include <QMenu>
#include <QPoint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/file_chooser.h"
#include "core/playlist.h"
#include "core/shared_state.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/screen.h"
#include "platform/ui/services.h"
#include "tests/support/temporary_device.h"

struct ShownMessage {
    std::u16string text;
    MessageKind kind;
    bool underWaitCursor = false;     // a message must never be shown with the wait cursor
    const QWidget* parent = nullptr;  // the window it stands over
};

/// Records every message; questions are answered from `answers` (IDYES when it runs out).
class FakeMessageBoxes final : public MessageBoxes {
  public:
    std::vector<ShownMessage> shown;
    std::deque<int> answers;
    int Show(QWidget*, std::u16string_view text, MessageKind kind) override;
    std::vector<std::u16string> Texts() const;
};

/// Records each request; answers with the next scripted path (empty: cancel). A path that the
/// request's confirm refuses leaves the chooser open, and the next path is chosen.
class FakeFileChooser final : public FileChooser {
  public:
    std::vector<FileChooserRequest> requests;
    std::vector<bool> wasSave;
    std::deque<std::u16string> answers;
    int GetOpenFileName(FileChooserRequest& request) override;
    int GetSaveFileName(FileChooserRequest& request) override;

  private:
    int Answer(FileChooserRequest& request, bool save);
};

/// Each dialog run takes the next script, which may fill the dialog in and returns the result;
/// without a script the dialog is rejected. Menus are answered by command number (0: none).
class FakeModalRunner final : public ModalRunner {
  public:
    std::deque<std::function<int(QDialog&)>> dialogScripts;
    std::vector<QString> dialogsRun;  // objectName of each dialog run
    std::deque<int> menuAnswers;
    std::vector<std::vector<QString>> menusShown;     // texts, "-" for a separator, per menu
    std::vector<std::vector<QString>> menuKeysShown;  // the keys shown beside each item
    int RunDialog(QDialog& dialog) override;
    QAction* RunMenu(QMenu& menu, const QPoint& screenPoint) override;
};

class FakeScreen final : public Screen {
  public:
    ScreenMetrics metrics{480, 640, 192};
    ScreenMetrics Metrics(const QWidget*) const override { return metrics; }
};

/// The temporary device with the people's stand-ins and the services that windows take.
class TestDevice : public TemporaryDevice {
  public:
    TestDevice();

    FakeShell shell;
    FakeLocaleClock clock;
    FakeScreen screen;
    FakeMessageBoxes messages;
    FakeFileChooser chooser;
    FakeModalRunner modal;
    SharedState state;
    std::unique_ptr<Services> services;
};

/// Lets test failures show QString values as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
