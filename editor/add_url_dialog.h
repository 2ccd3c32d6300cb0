#pragma once
// Dialog 153 "Add URL": one edit box (1024) whose text must begin with a stream or file scheme.

#include <QDialog>
#include <string>

class MessageBoxes;
class QLineEdit;

class AddUrlDialog final : public QDialog {
    Q_OBJECT
  public:
    AddUrlDialog(MessageBoxes& messages, QWidget* parent);

    /// The accepted text without surrounding white space, letter case unchanged.
    const std::u16string& Url() const { return url; }

    /// OK: accepts an "http://", "mms://" or "file://" address (ignoring case); otherwise says so
    /// and stays open with the text selected.
    void accept() override;

  private:
    MessageBoxes& messages;
    QLineEdit* edit;
    std::u16string url;
};
