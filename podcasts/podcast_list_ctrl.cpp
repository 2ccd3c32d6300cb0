#include "podcasts/podcast_list_ctrl.h"

#include <QHeaderView>

#include "resources/resource_ids.h"

PodcastListCtrl::PodcastListCtrl(ModalRunner& modal, QWidget* parent)
    : GestureListCtrl(modal, parent) {
    setObjectName(QStringLiteral("list%1").arg(IDC_LIST));
    setColumnCount(2);
    setHeaderLabels({QStringLiteral("Filename"), QStringLiteral("Time")});
    setSortingEnabled(false);
    header()->setSectionsClickable(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setRootIsDecorated(false);
}

std::vector<MenuItemData> PodcastListCtrl::ContextMenuItems() const {
    if (SelectedRow() < 0) {
        return {};
    }
    auto item = [](int command, std::u16string_view text) {
        MenuItemData data;
        data.command = command;
        data.text = text;
        return data;
    };
    return {item(ID_PODCAST_PLAY_SELECTED, u"Play Selected"),
            item(ID_PODCAST_PLAY_ALL, u"Play All"), item(ID_PODCAST_PLAY_FROM, u"Play From")};
}
