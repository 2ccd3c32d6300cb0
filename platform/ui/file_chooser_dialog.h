#pragma once
// The open and save chooser: a dialog of our own over device paths, so every folder it shows
// and every path it returns goes through the device file system.

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "core/file_chooser.h"

class DeviceFileSystem;
class MessageBoxes;
class ModalRunner;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

/// One run of the chooser for a request. Tapping a folder opens it, tapping a file copies its
/// name into the name box, double-tapping a file accepts it. From the keyboard, Tab goes from the
/// name box to the list, where Enter opens a folder or takes a file and Backspace goes up; the
/// name box follows the selected file. OK accepts the typed name, which is relative to the shown
/// folder or a full device path beginning with "\". Hidden entries are not listed but can be
/// typed.
class FileChooserDialog final : public QDialog {
    Q_OBJECT
  public:
    enum class Kind { Open, Save };

    /// request.owner, when set, must be a QWidget* converted to OwnerWindow: it becomes the parent.
    /// The request must outlive the dialog.
    FileChooserDialog(DeviceFileSystem& files, MessageBoxes& messages,
                      const FileChooserRequest& request, Kind kind);

    /// The folder shown, with one trailing "\".
    const std::u16string& Folder() const { return folder; }
    /// After acceptance the full device path; empty before.
    const std::u16string& ChosenPath() const { return chosenPath; }

    /// Shows a folder; one that cannot be listed shows as empty.
    void OpenFolder(std::u16string path);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    DeviceFileSystem& files;
    MessageBoxes& messages;
    const FileChooserRequest& request;
    const Kind kind;
    std::u16string folder;
    std::u16string chosenPath;
    bool tapOpenedFolder = false;  // since the last press on the list

    QLabel* folderLabel;
    QPushButton* upButton;
    QListWidget* list;
    QComboBox* filterBox;
    QLineEdit* nameBox;

    bool IsFolder(std::u16string_view path) const;
    std::u16string Pattern() const;
    std::u16string ExtensionForTypedName() const;
    bool HasFilterType(std::u16string_view name) const;
    std::optional<std::u16string> TypedHostProgram(std::u16string_view typed,
                                                   std::u16string_view path) const;
    void Relist();
    void GoUp();
    void EnterOnList();
    void SelectionChanged();
    void ItemTapped(QListWidgetItem* item);
    void ItemDoubleTapped(QListWidgetItem* item);
    /// Checks the name box against the request's flags; accepts or stays open with a message.
    void TryAccept();
    void Refuse(std::u16string_view text);
};

/// The program's FileChooser: each call runs a FileChooserDialog through the modal runner and
/// returns 1 with request.file set to the full path, or 0 with request untouched.
class QtFileChooser final : public FileChooser {
  public:
    QtFileChooser(DeviceFileSystem& files, MessageBoxes& messages, ModalRunner& modal);
    int GetOpenFileName(FileChooserRequest& request) override;
    int GetSaveFileName(FileChooserRequest& request) override;

  private:
    DeviceFileSystem& files;
    MessageBoxes& messages;
    ModalRunner& modal;
    int Run(FileChooserRequest& request, FileChooserDialog::Kind kind);
};
