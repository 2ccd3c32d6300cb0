#pragma once
// What the two folder pickers share: a centred caption over a FolderTree, the soft keys "Ok"
// and "Cancel" on the bottom menu bar, the folder chosen at OK, and the rotation rule.

#include <QDialog>
#include <QRect>
#include <string>

#include "platform/ui/command_table.h"
#include "platform/ui/screen.h"

class FolderTree;
class MenuBar;
class QLabel;
struct Services;

struct FolderTreeDialogForm {
    int dialogId = 0;
    QString caption;
    QRect captionUnits;  // the static text 1012, in dialog units
    QRect treeUnits;     // the tree 1018
    bool tempRuleOnEntering = true;
};

class FolderTreeDialog : public QDialog {
    Q_OBJECT
  public:
    /// On entry the folder to preselect; after OK the selected item's folder, or still the entry
    /// value when nothing was selected.
    const std::u16string& Folder() const { return folder; }
    FolderTree& Tree() { return *tree; }
    /// IDOK and IDCANCEL, as the soft keys send them.
    void OnCommand(int command);

  protected:
    FolderTreeDialog(Services& services, const FolderTreeDialogForm& form, std::u16string folder,
                     QWidget* parent);
    /// The opening; the derived constructor calls it last, once its own controls exist.
    void Open();
    /// The area above the menu bar, which holds the controls.
    QWidget& Client() { return *client; }
    QRect Units(const QRect& units) const;

    /// Places the derived window's own controls and the tree for a client size.
    virtual void LayOutControls(QSize clientSize) = 0;
    /// Reads the window's other controls at OK.
    virtual void ReadChoices() {}

    void resizeEvent(QResizeEvent* event) override;

    FolderTree* tree;
    QRect captionStart;
    QRect treeStart;

  private:
    using CommandRoute = ::CommandRoute<FolderTreeDialog, void (FolderTreeDialog::*)()>;
    static const CommandRoute commandRoutes[];

    void Ok();
    void Cancel();
    void LayOut();

    Services& services;
    std::u16string folder;
    QWidget* client;
    QLabel* caption;
    int treeTop;  // treeStart's top under a caption of one line
    MenuBar* menuBar;
    ScreenMetrics screenAtLayout;
};
