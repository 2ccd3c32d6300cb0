#pragma once
// "Storage Card Location" (dialog 180): the original folder (list 1026, the candidates) and the
// new one (list 1028, the mounted cards), both drop-down lists without typing that keep their
// items in order as they are added.

#include <QDialog>
#include <string>
#include <vector>

class QComboBox;

class StorageCardDialog final : public QDialog {
    Q_OBJECT
  public:
    StorageCardDialog(const std::vector<std::u16string>& candidates,
                      const std::vector<std::u16string>& cards, QWidget* parent);

    /// True when either list is empty: the dialog then ends at once as cancelled, so it is not
    /// run at all.
    bool ClosesAtOnce() const;
    /// The texts of lists 1026 and 1028.
    std::u16string OldFolder() const;
    std::u16string NewFolder() const;

  private:
    QComboBox* oldList;
    QComboBox* newList;
};
