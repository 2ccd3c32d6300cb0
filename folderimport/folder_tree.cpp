/*
 * Fills a tree widget with the device's allowed folders and turns items back into paths. Build
 * creates the top item and has BuildFolderTree walk the file system, with a visitor that adds an
 * item per folder and selects the one to preselect. Items store only their names, so ItemPath
 * rebuilds a path from the texts of an item and its ancestors.
 */
#include "folderimport/folder_tree.h"

#include <QKeyEvent>

#include "core/folder_rules.h"
#include "core/text.h"
#include "platform/device_walk.h"
#include "platform/ui/dialog_controls.h"
#include "platform/ui/qt_text.h"
#include "resources/resource_ids.h"

FolderTree::FolderTree(const DeviceFileSystem& files, bool tempRuleOnEntering, QWidget* parent)
    : QTreeWidget(parent), files(files), tempRuleOnEntering(tempRuleOnEntering) {
    setObjectName(ControlName(u"tree", IDC_TREE));
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
}

void FolderTree::Build(std::u16string_view folder) {
    clear();
    // Set before the walk, because the visitor keeps a view of this string; it must not change
    // until the walk is done.
    preselect = folder;
    auto* root = new QTreeWidgetItem(this, QStringList(tr("My Device")));
    setAccessibleName(tr("Folders"));
    BuildFolderTree(u"\\", root);
    root->setExpanded(true);
    if (QTreeWidgetItem* selected = SelectedItem()) {
        // Items start collapsed, so each ancestor has to be opened for the selected folder to be
        // visible and scrolled to.
        for (QTreeWidgetItem* up = selected->parent(); up; up = up->parent()) {
            up->setExpanded(true);
        }
        scrollToItem(selected, QAbstractItemView::PositionAtTop);
    }
}

namespace {

// The tree's folders: every allowed subfolder, in the walk's order by name.
class TreeVisitor final : public WalkVisitor {
  public:
    TreeVisitor(FolderTree& tree, QTreeWidgetItem* parent, std::u16string_view preselect)
        : tree(tree), preselect(preselect), parents{parent} {}

    bool Enter(std::u16string_view folderPath) const override {
        return !IsExcludedFolder(folderPath) && !IsHiddenName(folderPath);
    }
    // Only folders are wanted, so no file is kept.
    bool Keep(std::u16string_view) const override { return false; }
    void File(std::u16string_view, std::u16string_view, std::int64_t) override {}
    void Folder(std::u16string_view folderPath, std::u16string_view name) override {
        auto* item = new QTreeWidgetItem(QStringList(ToQString(name)));
        parents.back()->addChild(item);
        // Whole paths are compared, so the preselected one must be written the way the walk writes
        // them, apart from letter case.
        if (EqualsIgnoreCase(folderPath, preselect)) {
            tree.setCurrentItem(item);
        }
        // The last element is the item whose subfolders are being walked: inside \A\B the stack
        // holds the start item, A and B. Each Folder call needs its matching Leave, or later
        // siblings would hang under the wrong parent.
        parents.push_back(item);
    }
    void Leave() override { parents.pop_back(); }

  private:
    FolderTree& tree;
    std::u16string_view preselect;
    std::vector<QTreeWidgetItem*> parents;
};

}  // namespace

void FolderTree::BuildFolderTree(std::u16string_view folder, QTreeWidgetItem* parent) {
    // Tests the starting folder itself; the visitor's Enter tests the ones below it.
    if (IsExcludedFolder(folder, tempRuleOnEntering)) {
        return;
    }
    TreeVisitor visitor(*this, parent, preselect);
    WalkFolder(files, folder, WalkDetail::Names, visitor, WalkOrder::ByName);
}

QTreeWidgetItem* FolderTree::SelectedItem() const {
    QList<QTreeWidgetItem*> items = selectedItems();
    return items.isEmpty() ? nullptr : items.front();
}

std::u16string FolderTree::ItemPath(const QTreeWidgetItem& item) {
    // For Music in Storage Card the path grows from "Music\" to "My Device\Storage Card\Music\",
    // and the cut at the first backslash leaves "\Storage Card\Music\". The top item alone gives
    // "\". A translation of its text must therefore contain no backslash.
    std::u16string path = FromQString(item.text(0)) + u'\\';
    for (const QTreeWidgetItem* up = item.parent(); up; up = up->parent()) {
        path = FromQString(up->text(0)) + u'\\' + path;
    }
    // Drops the top item's text "My Device".
    return path.substr(path.find(u'\\'));
}

void FolderTree::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (QTreeWidgetItem* item = SelectedItem()) {
            item->setExpanded(!item->isExpanded());
        }
        // Accepted even with nothing selected, so the key doesn't travel on to the dialog, where
        // Enter would press a default button.
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}
