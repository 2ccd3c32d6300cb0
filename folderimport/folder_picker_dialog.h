#pragma once
// Dialog 142: the folder whose media files the import adds, and two check boxes for how.

#include <string>

#include "core/shared_state.h"
#include "folderimport/folder_tree_dialog.h"

class QCheckBox;
struct ChooserMemory;

class FolderPickerDialog final : public FolderTreeDialog {
    Q_OBJECT
  public:
    /// Builds the whole tree with folder preselected; both check boxes start unchecked.
    FolderPickerDialog(Services& services, std::u16string folder, QWidget* parent);

    /// The check boxes' states at OK.
    bool IncludeSubfolders() const { return includeSubfolders; }
    bool AddToTop() const { return addToTop; }

  protected:
    void LayOutControls(QSize clientSize) override;
    void ReadChoices() override;

  private:
    QCheckBox* addToTopBox;
    QCheckBox* includeSubfoldersBox;
    QRect addToTopStart;
    QRect includeSubfoldersStart;
    bool includeSubfolders = false;
    bool addToTop = false;
};

struct FolderPickerResult {
    std::u16string folder;  // empty: cancelled, or OK with nothing selected or preselected
    bool includeSubfolders = false;
    bool addToTop = false;
};

/// Runs the picker on memory.importFolder; an OK stores the returned folder there, even an
/// empty one, and a Cancel leaves it as it was.
FolderPickerResult RunFolderPicker(Services& services, ChooserMemory& memory, QWidget* parent);
