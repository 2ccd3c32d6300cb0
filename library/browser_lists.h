#pragma once
// The lists of the two playlist browsers. Their tap-and-hold menus open only on a selected row.

#include "editor/gesture_list_ctrl.h"

// Tap-and-hold commands of the playlist browser (10000 to 10100) and the Audio Manager
// browser (30000 to 30100).
inline constexpr int ID_PLAYLIST_MENU_EDIT = 10000;
inline constexpr int ID_PLAYLIST_MENU_RENAME = 10001;
inline constexpr int ID_PLAYLIST_MENU_DELETE = 10002;
inline constexpr int ID_PLAYLIST_MENU_PLAY = 10003;
inline constexpr int ID_AUDIO_MANAGER_MENU_EDIT = 30000;
inline constexpr int ID_AUDIO_MANAGER_MENU_RENAME = 30001;
inline constexpr int ID_AUDIO_MANAGER_MENU_DELETE = 30002;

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
