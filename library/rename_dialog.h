#pragma once
// Dialog 157 "Rename Playlist", shared by the two browsers.

#include <QDialog>
#include <string>

class QLineEdit;

class RenameDialog final : public QDialog {
    Q_OBJECT
  public:
    explicit RenameDialog(QWidget* parent = nullptr);

    /// Fills both boxes; the new-name box gets the focus with its text selected.
    void SetOriginalName(std::u16string_view name);
    /// Box 1027's text, as typed.
    std::u16string NewName() const;

  private:
    QLineEdit* originalEdit;
    QLineEdit* newEdit;
};
