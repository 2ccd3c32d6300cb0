#pragma once
// The podcast window's list 1017: "Filename" and "Time", never sorted or reordered, since the
// row index is the only link to PodcastList.

#include "editor/gesture_list_ctrl.h"
#include "resources/resource_ids.h"

// The tap-and-hold menu's commands; the rest of 10000 to 10100 is unused.
inline constexpr int ID_PODCAST_PLAY_SELECTED = ID_BROWSER_MENU_FIRST;
inline constexpr int ID_PODCAST_PLAY_ALL = ID_BROWSER_MENU_FIRST + 1;
inline constexpr int ID_PODCAST_PLAY_FROM = ID_BROWSER_MENU_FIRST + 2;

class PodcastListCtrl final : public GestureListCtrl {
    Q_OBJECT
  public:
    PodcastListCtrl(ModalRunner& modal, QWidget* parent);

  protected:
    /// "Play Selected", "Play All" and "Play From", only while a row is selected.
    std::vector<MenuItemData> ContextMenuItems() const override;
};
