/*
 * Provides the frame of a folder picker: caption, folder tree, soft keys and the handling of OK
 * and Cancel. The constructor creates the widgets, but a derived class must call Open once its own
 * controls exist, to lay everything out and fill the tree. Soft keys arrive through OnCommand, and
 * the routes lead to Ok or Cancel. LayOut places the caption and leaves the rest to the derived
 * LayOutControls.
 */
#include "folderimport/folder_tree_dialog.h"

#include <QLabel>
#include <QResizeEvent>
#include <algorithm>

#include "folderimport/folder_tree.h"
#include "platform/ui/dialog_controls.h"
#include "platform/ui/dialog_geometry.h"
#include "platform/ui/menu_bar.h"
#include "platform/ui/services.h"
#include "platform/ui/wait_cursor.h"
#include "resources/resource_ids.h"

const FolderTreeDialog::CommandRoute FolderTreeDialog::commandRoutes[] = {
    {IDOK, IDOK, &FolderTreeDialog::Ok},
    {IDCANCEL, IDCANCEL, &FolderTreeDialog::Cancel},
};

FolderTreeDialog::FolderTreeDialog(Services& services, const FolderTreeDialogForm& form,
                                   std::u16string folder, QWidget* parent)
    : QDialog(parent),
      services(services),
      folder(std::move(folder)),
      client(new QWidget(this)),
      caption(new QLabel(form.caption, client)),
      menuBar(new MenuBar(this)) {
    setObjectName(ControlName(u"dialog", form.dialogId));
    setWindowTitle(tr("Select Folder"));
    if (parent) {
        setGeometry(parent->window()->geometry());
    } else {
        resize(480, 640);
    }
    // Created in the body because tree is declared before client: in the initialiser list it would
    // be built while client was still unset.
    tree = new FolderTree(services.files, form.tempRuleOnEntering, client);
    caption->setObjectName(ControlName(u"static", IDC_FOLDER_CAPTION));
    caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    caption->setWordWrap(true);
    captionStart = Units(form.captionUnits);
    treeStart = Units(form.treeUnits);
    // Kept apart because LayOut moves treeStart.
    treeTop = treeStart.top();
    connect(menuBar, &MenuBar::commandTriggered, this, &FolderTreeDialog::OnCommand);
}

void FolderTreeDialog::Open() {
    // The soft keys first: the bar's height decides the client's.
    menuBar->AddSoftKey(IDOK, tr("Ok"));
    menuBar->AddSoftKey(IDCANCEL, tr("Cancel"));
    PlaceClientAboveBar(*this, *client, *menuBar);
    // The layout comes before Build, which scrolls the selected folder to the top and so needs the
    // tree's real size.
    LayOut();
    WaitCursor wait;
    tree->Build(folder);
}

QRect FolderTreeDialog::Units(const QRect& units) const {
    return DialogUnitsToPixels(*this, units);
}

void FolderTreeDialog::OnCommand(int command) {
    DispatchCommand(*this, commandRoutes, command);
}

void FolderTreeDialog::Ok() {
    // With nothing selected, the folder passed in stays as the answer.
    if (QTreeWidgetItem* item = tree->SelectedItem()) {
        folder = FolderTree::ItemPath(*item);
    }
    // Read before done(), so the choices are ready when the dialog's runner returns.
    ReadChoices();
    done(Accepted);
}

void FolderTreeDialog::Cancel() {
    done(Rejected);
}

void FolderTreeDialog::LayOut() {
    // Remembered so that resizeEvent can tell a rotation from other size changes.
    screenAtLayout = services.screen.Metrics(this);
    QSize size = client->size();
    const int width = size.width() - 2 * captionStart.x();
    // A caption longer than the line (a translation's) wraps, and the tree moves down with it.
    const int grown = std::max(0, caption->heightForWidth(width) - captionStart.height());
    caption->setGeometry(captionStart.x(), captionStart.y(), width, captionStart.height() + grown);
    // Counted from treeTop, not from the present top, so repeated layouts don't add up. With a
    // line of 16, a wrapped caption of 40 and a treeTop of 20, the tree goes to 44 each time.
    treeStart.moveTop(treeTop + grown);
    LayOutControls(size);
}

void FolderTreeDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    PlaceClientAboveBar(*this, *client, *menuBar);
    // The client and the bar follow each resize, but the controls inside are placed anew only
    // after a rotation.
    if (ScreenRotated(screenAtLayout, services.screen.Metrics(this))) {
        LayOut();
    }
}
