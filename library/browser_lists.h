#pragma once
// The lists of the two playlist browsers. Their tap-and-hold menus open only on a selected row.

#include "platform/ui/gesture_list_ctrl.h"

/// List 1017 of the playlist browser: "Playlist" and "Folder" columns.
class PlaylistListCtrl final : public GestureListCtrl {
    Q_OBJECT
  public:
    PlaylistListCtrl(ModalRunner& modal, QWidget* parent);

  protected:
    std::vector<MenuItemData> ContextMenuItems() const override;
};

/// List 1017 of the Audio Manager browser: one "Playlist" column without a header.
class AudioManagerListCtrl final : public GestureListCtrl {
    Q_OBJECT
  public:
    AudioManagerListCtrl(ModalRunner& modal, QWidget* parent);

  protected:
    std::vector<MenuItemData> ContextMenuItems() const override;
};
