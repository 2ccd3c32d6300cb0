/*
 * Sets up the list widgets of the two playlist browsers: their columns, accessible names and
 * tap-and-hold menus. A menu is built from the selection at the moment it is asked for, and
 * without a selected row it has no items. The lists only supply command IDs and carry out none of
 * the commands themselves.
 */
#include "library/browser_lists.h"

#include <QHeaderView>

#include "platform/ui/dialog_controls.h"
#include "resources/resource_ids.h"

PlaylistListCtrl::PlaylistListCtrl(ModalRunner& modal, QWidget* parent)
    : GestureListCtrl(modal, parent) {
    setObjectName(ControlName(u"list", IDC_LIST));
    setHeaderLabels({tr("Playlist"), tr("Folder")});
    setAccessibleName(tr("Playlists on the device"));
}

std::vector<MenuItemData> PlaylistListCtrl::ContextMenuItems() const {
    if (SelectedRow() < 0) {
        return {};
    }
    return {
        MenuItem(ID_PLAYLIST_MENU_EDIT, TRANSLATABLE("Menu", "Edit")),
        MenuItem(ID_PLAYLIST_MENU_RENAME, TRANSLATABLE("Menu", "Rename")),
        MenuItem(ID_PLAYLIST_MENU_DELETE, TRANSLATABLE("Menu", "Delete")),
        MenuSeparator(),
        MenuItem(ID_PLAYLIST_MENU_PLAY, TRANSLATABLE("Menu", "Play")),
    };
}

AudioManagerListCtrl::AudioManagerListCtrl(ModalRunner& modal, QWidget* parent)
    : GestureListCtrl(modal, parent) {
    setObjectName(ControlName(u"list", IDC_LIST));
    setHeaderLabels({tr("Playlist")});
    setAccessibleName(tr("HTC Audio Manager playlists"));
    setHeaderHidden(true);
    // The window sets the column's width itself, leaving room for a vertical scroll bar.
    header()->setStretchLastSection(false);
}

// AudioManagerBrowserDialog routes these IDs as one range to ListMenu, so a new item needs an ID
// inside that range and a case there.
std::vector<MenuItemData> AudioManagerListCtrl::ContextMenuItems() const {
    if (SelectedRow() < 0) {
        return {};
    }
    return {
        MenuItem(ID_AUDIO_MANAGER_MENU_EDIT, TRANSLATABLE("Menu", "Edit")),
        MenuItem(ID_AUDIO_MANAGER_MENU_RENAME, TRANSLATABLE("Menu", "Rename")),
        MenuItem(ID_AUDIO_MANAGER_MENU_DELETE, TRANSLATABLE("Menu", "Delete")),
    };
}
