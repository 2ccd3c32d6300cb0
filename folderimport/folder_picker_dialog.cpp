/*
 * Adds two check boxes to the shared folder tree dialog and returns the chosen folder with both
 * options. The boxes' starting rectangles are worked out once in the constructor; LayOutControls
 * then stacks the boxes up from the bottom and gives the tree the space above. At OK the base
 * calls ReadChoices, and RunFolderPicker collects the results and remembers the folder.
 */
#include "folderimport/folder_picker_dialog.h"

#include <QCheckBox>

#include <algorithm>

#include "core/playlist.h"
#include "core/shared_state.h"
#include "folderimport/folder_tree.h"
#include "platform/ui/dialog_controls.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/services.h"
#include "resources/resource_ids.h"

FolderPickerDialog::FolderPickerDialog(Services& services, std::u16string folder, QWidget* parent)
    : FolderTreeDialog(services,
                       {IDD_FOLDER_PICKER, tr("Import Media Files From Folder"),
                        QRect(19, 0, 99, 8), QRect(2, 10, 134, 70), true},
                       std::move(folder), parent),
      addToTopBox(new QCheckBox(tr("Add To Top of Playlist"), &Client())),
      includeSubfoldersBox(new QCheckBox(tr("Include Subfolders"), &Client())),
      addToTopStart(Units(QRect(3, 82, 85, 10))),
      includeSubfoldersStart(Units(QRect(3, 92, 75, 10))) {
    addToTopBox->setObjectName(ControlName(u"check", IDC_ADD_TO_TOP));
    includeSubfoldersBox->setObjectName(ControlName(u"check", IDC_INCLUDE_SUBFOLDERS));
    // The desktop's check mark and its spacing are wider than the handheld's, and a large font
    // is taller than the dialog units' rounding leaves room for.
    for (auto [start, box] : {std::pair{&addToTopStart, addToTopBox},
                              std::pair{&includeSubfoldersStart, includeSubfoldersBox}}) {
        start->setWidth(std::max(start->width(), box->sizeHint().width()));
        start->setHeight(std::max(start->height(), box->sizeHint().height()));
    }
    // Comes last because it calls LayOutControls, which needs both boxes and their final sizes.
    // The base constructor couldn't do this, as the override isn't reachable there.
    Open();
}

void FolderPickerDialog::LayOutControls(QSize clientSize) {
    // Enlarged boxes can overlap their starting places, which would make the gap negative, hence
    // the floor of 0.
    int gap =
        std::max(0, includeSubfoldersStart.top() - (addToTopStart.y() + addToTopStart.height()));
    int height = includeSubfoldersStart.height();
    int left = includeSubfoldersStart.x();
    // Worked upwards: with a client height of 600, box heights of 20 and no gap, the lower box
    // starts at 580, the upper at 560, and the tree ends at 560.
    int includeTop = clientSize.height() - height - gap;
    int addTop = includeTop - height - gap;
    includeSubfoldersBox->setGeometry(left, includeTop, includeSubfoldersStart.width(), height);
    addToTopBox->setGeometry(left, addTop, addToTopStart.width(), addToTopStart.height());
    // The left margin is repeated on the right. treeStart already includes any shift for a wrapped
    // caption.
    tree->setGeometry(treeStart.x(), treeStart.y(), clientSize.width() - 2 * treeStart.x(),
                      addTop - gap - treeStart.y());
}

void FolderPickerDialog::ReadChoices() {
    includeSubfolders = includeSubfoldersBox->isChecked();
    addToTop = addToTopBox->isChecked();
}

FolderPickerResult RunFolderPicker(Services& services, ChooserMemory& memory, QWidget* parent) {
    FolderPickerDialog dialog(services, memory.importFolder, parent);
    // The empty folder in this result tells ImportMediaFolder to add nothing. The dialog worked on
    // its own copy of the folder, so the remembered one is untouched.
    if (services.modal.RunDialog(dialog) != QDialog::Accepted) {
        return {};
    }
    memory.importFolder = dialog.Folder();
    return {dialog.Folder(), dialog.IncludeSubfolders(), dialog.AddToTop()};
}
