#pragma once
// The folder a playlist is copied to: the mounted cards with their folders (each opened when it
// is expanded), and the path, which may name a folder still to be made.

#include <QDialog>
#include <string>
#include <vector>

class DeviceFileSystem;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

class CardFolderDialog final : public QDialog {
    Q_OBJECT
  public:
    /// cards: the names of the mounted cards; the first is chosen at the start.
    CardFolderDialog(const DeviceFileSystem& files, const std::vector<std::u16string>& cards,
                     QWidget* parent);

    /// The path at OK, such as "\Storage Card\Trip".
    std::u16string Folder() const;

  private:
    void AddSubfolders(QTreeWidgetItem* item);
    void Choose(QTreeWidgetItem* item);

    const DeviceFileSystem& files;
    QTreeWidget* tree;
    QLineEdit* path;
};
