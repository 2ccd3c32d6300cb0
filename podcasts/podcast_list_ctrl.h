#pragma once
// The podcast window's list 1017: "Filename" and "Time", never sorted or reordered, since the
// row index is the only link to PodcastList.

#include "platform/ui/gesture_list_ctrl.h"

class PodcastListCtrl final : public GestureListCtrl {
    Q_OBJECT
  public:
    PodcastListCtrl(ModalRunner& modal, QWidget* parent);

  protected:
    /// "Play Selected", "Play All" and "Play From", only while a row is selected.
    std::vector<MenuItemData> ContextMenuItems() const override;
};
