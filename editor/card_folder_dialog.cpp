/*
 * Lets the user pick a target folder from a tree of storage cards or type one. Each tree item
 * carries its full path and a mark that says whether its subfolders were read; expanding an item
 * reads one level through the device file system. Selecting an item copies its path into the edit
 * box, and Folder() reads that box alone, so a typed path counts as much as a picked one.
 */
#include "editor/card_folder_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/text.h"
#include "platform/device_file_system.h"
#include "platform/ui/dialog_controls.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/window_geometry.h"
#include "resources/resource_ids.h"

namespace {

// An item's folder, kept in the item.
constexpr int PathRole = Qt::UserRole;
// Set once the item's subfolders are in the tree.
constexpr int ListedRole = Qt::UserRole + 1;

// The new item has no parent: the caller must add it to the tree or to another item, which then
// owns it.
QTreeWidgetItem* MakeItem(const std::u16string& name, const std::u16string& folder) {
    auto* item = new QTreeWidgetItem({ToQString(name)});
    item->setData(0, PathRole, ToQString(folder));
    // Shown as expandable until opened: listing every card's folders at once could take long.
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
}

}  // namespace

CardFolderDialog::CardFolderDialog(const DeviceFileSystem& files,
                                   const std::vector<std::u16string>& cards, QWidget* parent)
    : QDialog(parent), files(files), tree(new QTreeWidget(this)), path(new QLineEdit(this)) {
    setObjectName(ControlName(u"dialog", IDD_CARD_FOLDER));
    setWindowTitle(tr("Copy to Storage Card"));
    tree->setObjectName(ControlName(u"tree", IDC_CARD_FOLDERS));
    tree->setHeaderHidden(true);
    path->setObjectName(ControlName(u"edit", IDC_CARD_FOLDER_PATH));
    path->setAccessibleName(tr("Folder"));
    for (const std::u16string& card : cards) {
        tree->addTopLevelItem(MakeItem(card, u"\\" + card));
    }
    connect(tree, &QTreeWidget::itemExpanded, this, &CardFolderDialog::AddSubfolders);
    connect(tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { Choose(item); });
    // Comes after the connections, so that this first selection already runs Choose and fills the
    // path box.
    tree->setCurrentItem(tree->topLevelItem(0));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeLabel(tr("Copy the playlist and its files to:"), *tree, this));
    layout->addWidget(tree);
    layout->addWidget(path);
    layout->addWidget(MakeOkCancelButtons(*this));
    GiveCaptionRoom(*this);
}

std::u16string CardFolderDialog::Folder() const {
    return FromQString(path->text().trimmed());
}

void CardFolderDialog::AddSubfolders(QTreeWidgetItem* item) {
    // An item is expanded anew each time it is reopened; without this mark its subfolders would be
    // added again.
    if (item->data(0, ListedRole).toBool()) {
        return;
    }
    item->setData(0, ListedRole, true);
    const std::u16string folder = FromQString(item->data(0, PathRole).toString());
    std::vector<std::u16string> names;
    if (auto found =
            files.FindFiles(folder + u"\\*.*", DeviceFileSystem::FindDetail::FromListing)) {
        for (const FindData& entry : *found) {
            // Hidden folders stay out, as in every folder tree of the device.
            if ((entry.attributes & FileAttributeDirectory) && !entry.name.starts_with(u'.')) {
                names.push_back(entry.name);
            }
        }
    }
    // Sorted before the items are made, because addChild appends in the order given.
    std::sort(names.begin(), names.end(), NaturalLess);
    for (const std::u16string& name : names) {
        item->addChild(MakeItem(name, folder + u"\\" + name));
    }
    // Also reached when the listing failed: the item then loses its arrow and, being marked as
    // listed, is not read again.
    if (names.empty()) {
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
    }
}

void CardFolderDialog::Choose(QTreeWidgetItem* item) {
    // Qt passes null when no item is current; the path box then keeps its text.
    if (item) {
        path->setText(item->data(0, PathRole).toString());
    }
}
