#pragma once
// The device's folders under one top item "My Device" (the root "\"), built in full at once.
// Siblings stand as file managers sort them (NaturalLess); files and hidden folders (names
// beginning with ".") are never shown.

#include <QTreeWidget>
#include <string>
#include <string_view>

class DeviceFileSystem;

class FolderTree final : public QTreeWidget {
    Q_OBJECT
  public:
    /// tempRuleOnEntering: whether the "\Temp" rule also refuses entering a folder; every rule,
    /// "\Temp" included, always keeps a subfolder out before it is inserted.
    FolderTree(const DeviceFileSystem& files, bool tempRuleOnEntering, QWidget* parent);

    /// Rebuilds the tree under "My Device", selecting the folder equal to preselect ignoring case
    /// (never "My Device" itself) and scrolling it to the top.
    void Build(std::u16string_view preselect);
    /// Inserts the allowed subfolders of folder (a path ending in "\") under parent, recursively.
    void BuildFolderTree(std::u16string_view folder, QTreeWidgetItem* parent);

    QTreeWidgetItem* RootItem() const { return topLevelItem(0); }
    /// The selected item, or nullptr.
    QTreeWidgetItem* SelectedItem() const;
    /// The folder an item stands for: "\" for "My Device", "\Storage Card\Music\" and so on.
    static std::u16string ItemPath(const QTreeWidgetItem& item);

  protected:
    /// Enter toggles the selected item between expanded and collapsed.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    const DeviceFileSystem& files;
    bool tempRuleOnEntering;
    std::u16string preselect;
};
