#include "library/browser_lists.h"

#include <QHeaderView>

#include "platform/ui/dialog_controls.h"
#include "resources/resource_ids.h"

PlaylistListCtrl::PlaylistListCtrl(ModalRunner& modal, QWidget* parent)
    : GestureListCtrl(modal, parent) {
    setObjectName(ControlName(u"list", IDC_LIST));
    setHeaderLabels({QStringLiteral("Playlist"), QStringLiteral("Folder")});
}

std::vector<MenuItemData> PlaylistListCtrl::ContextMenuItems() const {
    if (SelectedRow() < 0) {
        return {};
    }
    return {
        MenuItem(ID_PLAYLIST_MENU_EDIT, u"Edit"),     MenuItem(ID_PLAYLIST_MENU_RENAME, u"Rename"),
        MenuItem(ID_PLAYLIST_MENU_DELETE, u"Delete"), MenuSeparator(),
        MenuItem(ID_PLAYLIST_MENU_PLAY, u"Play"),
    };
}

AudioManagerListCtrl::AudioManagerListCtrl(ModalRunner& modal, QWidget* parent)
    : GestureListCtrl(modal, parent) {
    setObjectName(ControlName(u"list", IDC_LIST));
    setHeaderLabels({QStringLiteral("Playlist")});
    setHeaderHidden(true);
    // The window sets the column's width itself, leaving room for a vertical scroll bar.
    header()->setStretchLastSection(false);
}

std::vector<MenuItemData> AudioManagerListCtrl::ContextMenuItems() const {
    if (SelectedRow() < 0) {
        return {};
    }
    return {
        MenuItem(ID_AUDIO_MANAGER_MENU_EDIT, u"Edit"),
        MenuItem(ID_AUDIO_MANAGER_MENU_RENAME, u"Rename"),
        MenuItem(ID_AUDIO_MANAGER_MENU_DELETE, u"Delete"),
    };
}
