#pragma once
// Dialog 149: the podcast window's folder picker, the import's tree without its check boxes.
// Entering a folder ignores the "\Temp" rule; the rule still keeps subfolders out.

#include <string>

#include "folderimport/folder_tree_dialog.h"

class PodcastFolderDialog final : public FolderTreeDialog {
    Q_OBJECT
  public:
    PodcastFolderDialog(Services& services, std::u16string folder, QWidget* parent);

  protected:
    void LayOutControls(QSize clientSize) override;
};
