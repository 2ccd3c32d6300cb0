#include "library/browser_lists.h"

#include <QHeaderView>

#include "resources/resource_ids.h"

namespace {

MenuItemData Item(int command, std::u16string_view text) {
    MenuItemData item;
    item.command = command;
    item.text = text;
    return item;
}

MenuItemData Separator() {
    MenuItemData item;
    item.kind = MenuItemData::Separator;
    return item;
}

}  // namespace

PlaylistListCtrl::PlaylistListCtrl(ModalRunner& modal, QWidget* parent)
    : GestureListCtrl(modal, parent) {
    setObjectName(QStringLiteral("list%1").arg(IDC_LIST));
    setHeaderLabels({QStringLiteral("Playlist"), QStringLiteral("Folder")});
}

std::vector<MenuItemData> PlaylistListCtrl::ContextMenuItems() const {
    if (SelectedRow() < 0) {
        return {};
    }
    return {
        Item(ID_PLAYLIST_MENU_EDIT, u"Edit"),     Item(ID_PLAYLIST_MENU_RENAME, u"Rename"),
        Item(ID_PLAYLIST_MENU_DELETE, u"Delete"), Separator(),
        Item(ID_PLAYLIST_MENU_PLAY, u"Play"),
    };
}

AudioManagerListCtrl::AudioManagerListCtrl(ModalRunner& modal, QWidget* parent)
    : GestureListCtrl(modal, parent) {
    setObjectName(QStringLiteral("list%1").arg(IDC_LIST));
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
        Item(ID_AUDIO_MANAGER_MENU_EDIT, u"Edit"),
        Item(ID_AUDIO_MANAGER_MENU_RENAME, u"Rename"),
        Item(ID_AUDIO_MANAGER_MENU_DELETE, u"Delete"),
    };
}
