/*
 * Gives the shared folder tree dialog its caption and rectangles, and stretches the tree to the
 * client's size.
 */
#include "podcasts/podcast_folder_dialog.h"

#include "folderimport/folder_tree.h"
#include "resources/resource_ids.h"

PodcastFolderDialog::PodcastFolderDialog(Services& services, std::u16string folder, QWidget* parent)
    : FolderTreeDialog(services,
                       {IDD_PODCAST_FOLDER, tr("Select Podcast Folder"), QRect(33, 0, 70, 8),
                        QRect(3, 10, 132, 95), false},
                       std::move(folder), parent) {
    // Virtual calls reach this class's LayOutControls only once the base constructor has finished.
    Open();
}

void PodcastFolderDialog::LayOutControls(QSize clientSize) {
    // The space between caption and tree is repeated below the tree.
    int gap = treeStart.y() - (captionStart.y() + captionStart.height());
    tree->setGeometry(treeStart.x(), treeStart.y(), clientSize.width() - 2 * treeStart.x(),
                      clientSize.height() - gap - treeStart.y());
}
