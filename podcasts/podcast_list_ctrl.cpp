/*
 * Sets up a two-column list with whole-row, single selection and supplies the play commands for
 * its context menu.
 */
#include "podcasts/podcast_list_ctrl.h"

#include <QHeaderView>

#include "platform/ui/dialog_controls.h"
#include "resources/resource_ids.h"

PodcastListCtrl::PodcastListCtrl(ModalRunner& modal, QWidget* parent)
    : GestureListCtrl(modal, parent) {
    setObjectName(ControlName(u"list", IDC_LIST));
    setColumnCount(2);
    setHeaderLabels({tr("Filename"), tr("Time")});
    setAccessibleName(tr("Podcast episodes"));
    setSortingEnabled(false);
    header()->setSectionsClickable(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // The rows are flat, so no room is kept for expanders.
    setRootIsDecorated(false);
}

std::vector<MenuItemData> PodcastListCtrl::ContextMenuItems() const {
    if (SelectedRow() < 0) {
        return {};
    }
    // These ids travel through menuCommand to the dialog's OnCommand, so its route table must hold
    // each of them.
    return {MenuItem(ID_PODCAST_PLAY_SELECTED, TRANSLATABLE("Menu", "Play Selected")),
            MenuItem(ID_PODCAST_PLAY_ALL, TRANSLATABLE("Menu", "Play All")),
            MenuItem(ID_PODCAST_PLAY_FROM, TRANSLATABLE("Menu", "Play From"))};
}
