#pragma once
// Scripted stand-ins for what a person would answer (messages, the chooser, modal runs) and for
// the shell, plus a temporary device with a real file system and a real registry store.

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
#include "platform/device_file_system.h"
#include "platform/platform_info.h"
#include "platform/registry_store.h"
#include "platform/shell.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/screen.h"
#include "platform/ui/services.h"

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

/// Records each request; answers with the next scripted path (empty: cancel).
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

struct ShellCall {
    std::u16string path;
    std::u16string verb;
};

class FakeShell final : public Shell {
  public:
    std::vector<ShellCall> opened;
    std::vector<std::pair<std::u16string, std::u16string>> shortcuts;
    bool accept = true;
    bool shortcutSucceeds = true;
    bool OpenFile(std::u16string_view devicePath, std::u16string_view verb) override;
    bool CreateShortcut(std::u16string_view devicePath, std::u16string_view commandLine) override;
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

/// Formats times in UTC as "YYYY-MM-DD" and "H:MM Am/Pm" style texts given by the test.
class FakeLocaleClock final : public LocaleClock {
  public:
    std::u16string ShortDateText(std::int64_t unixSeconds) const override;
    std::u16string DefaultTimeText(std::int64_t unixSeconds) const override;
};

/// A device root and a card folder under a temporary folder, with a registry store beside them.
class TestDevice {
  public:
    TestDevice();
    ~TestDevice();

    std::filesystem::path root;      // the device's "\"
    std::filesystem::path cardRoot;  // holds the card mounts
    /// XDG_DATA_HOME (data/applications holds the user's desktop entries), XDG_DATA_DIRS
    /// (system) and XDG_RUNTIME_DIR (run) while the device lives.
    std::filesystem::path desktop;
    std::unique_ptr<DeviceFileSystem> files;
    std::unique_ptr<SqliteRegistryStore> registry;
    FakeShell shell;
    FakeLocaleClock clock;
    FakeScreen screen;
    FakeMessageBoxes messages;
    FakeFileChooser chooser;
    FakeModalRunner modal;
    SharedState state;
    std::unique_ptr<Services> services;

    /// Mounts a card folder named name (made under cardRoot); the file system sees it at its
    /// next operation, as it sees the mount table.
    void AddCard(const std::u16string& name);
    /// Unmounts it; its folder stays.
    void RemoveCard(const std::u16string& name);
    /// Writes a file at a device path (folders made as needed), returns its host path.
    std::filesystem::path Write(std::u16string_view devicePath, std::string_view bytes = "x");
    void MakeFolder(std::u16string_view devicePath);
    std::string Read(std::u16string_view devicePath) const;
    std::filesystem::path Host(std::u16string_view devicePath) const;

  private:
    std::filesystem::path base;
    std::vector<CardMount> cards;
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnvironment;
    void Rebuild();
};

/// Lets test failures show QString values as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

/// UTF-8 copy of wide text (device paths, names in test messages).
std::string Narrow(std::u16string_view text);
