#include "resources/menus.h"

#include <map>

#include "core/playlist_formats.h"
#include "core/text.h"
#include "resources/resource_ids.h"

namespace {

MenuItemData Item(int command, std::u16string_view text, bool checked = false) {
    MenuItemData item = MenuItem(command, text);
    item.checked = checked;
    return item;
}
MenuItemData Separator() {
    return MenuSeparator();
}
MenuItemData Submenu(std::u16string_view text, std::vector<MenuItemData> children,
                     bool grayed = false, int command = 0) {
    return {MenuItemData::Submenu, command, text, grayed, false, std::move(children)};
}

std::vector<MenuItemData> AssociationItems() {
    std::vector<MenuItemData> items;
    for (const AssociationCommand& association : AssociationCommands()) {
        items.push_back(Item(association.command, association.menuText));
    }
    return items;
}

const std::map<int, std::vector<MenuItemData>>& AllMenus() {
    static const std::map<int, std::vector<MenuItemData>> menus{
        {IDR_EDITOR_MENU,
         {Submenu(u"File",
                  {Item(ID_NEW_PLAYLIST, u"New Playlist"), Separator(),
                   Item(ID_OPEN_PLAYLIST, u"Open Playlist"),
                   Item(ID_SEARCH_PLAYLISTS, u"Search Playlists"),
                   Submenu(u"Recent Playlists", {Item(ID_RECENT_PLACEHOLDER, u" ")}, true,
                           ID_SUBMENU_RECENT),
                   Separator(), Item(ID_SAVE_PLAYLIST, u"Save Playlist"),
                   Item(ID_SAVE_AS, u"Save Playlist As ..."), Separator(),
                   Submenu(u"HTC Audio Manager",
                           {Item(ID_AUDIO_MANAGER_SEARCH, u"Search Playlists"), Separator(),
                            Item(ID_AUDIO_MANAGER_SAVE, u"Save Playlist As ...")},
                           false, ID_SUBMENU_AUDIO_MANAGER),
                   Separator(), Item(IDCANCEL, u"Exit")}),
          Submenu(
              u"Menu",
              {Item(ID_UNDO, u"Undo"), Item(ID_REDO, u"Redo"), Separator(),
               Submenu(u"Add Media",
                       {Item(ID_ADD_FOLDER, u"Select Folder"), Item(ID_ADD_FILE, u"Select File"),
                        Separator(), Item(ID_ADD_URL, u"Add URL")}),
               Separator(),
               Submenu(u"Tools", {Item(ID_SORT, u"Sort Alphabetically"), Separator(),
                                  Item(ID_CLEAR_MISSING, u"Clear Missing Files"),
                                  Item(ID_FIND_MISSING, u"Find Missing Files"),
                                  Item(ID_CLEAR_DUPLICATES, u"Clear Duplicate Files"), Separator(),
                                  Item(ID_UPDATE_CARD_PATH, u"Update Storage Card Path"),
                                  Item(ID_COPY_TO_CARD, u"Copy to Storage Card...")}),
               Submenu(u"Mode",
                       {Item(ID_SHOW_TOOLBAR, u"Show Toolbar", true),
                        Item(ID_USE_SOFTKEYS, u"Use Softkeys")},
                       false, ID_SUBMENU_MODE),
               Separator(), Submenu(u"File Association", AssociationItems()), Separator(),
               Item(ID_PODCAST, u"Podcast"), Separator(), Item(ID_ABOUT, u"About")})}},
        {IDR_PODCAST_MENU,
         {Submenu(u"Tools", {Item(ID_CREATE_SHORTCUT, u"Create Shortcut"), Separator(),
                             Item(ID_PLAY_ALL, u"Play All")})}},
        {IDR_BROWSER_MENU,
         {Submenu(u"Tools", {Item(ID_EDIT_PLAYLIST, u"Edit Playlist"),
                             Item(ID_DELETE_PLAYLIST, u"Delete Playlist"),
                             Item(ID_RENAME_PLAYLIST, u"Rename Playlist"),
                             Item(ID_LAUNCH_PLAYLIST, u"Launch Playlist")})}},
        {IDR_AUDIO_MANAGER_MENU,
         {Submenu(u"Tools", {Item(ID_EDIT_PLAYLIST, u"Edit Playlist"),
                             Item(ID_DELETE_PLAYLIST, u"Delete Playlist"),
                             Item(ID_RENAME_PLAYLIST, u"Rename Playlist")})}},
    };
    return menus;
}

}  // namespace

const std::vector<MenuItemData>& MenuPopups(int menuId) {
    static const std::vector<MenuItemData> none;
    const auto& menus = AllMenus();
    auto it = menus.find(menuId);
    return it == menus.end() ? none : it->second;
}

const std::vector<MenuBarButtonData>& MenuBarButtons(int menuBarId) {
    static const std::map<int, std::vector<MenuBarButtonData>> bars{
        {IDR_EDITOR_MENU, {{ID_MENUBAR_FILE, IDS_FILE, 0}, {ID_MENUBAR_MENU, IDS_MENU, 1}}},
        {IDR_PODCAST_MENU, {{ID_MENUBAR_TOOLS, IDS_TOOLS, 0}}},
        {IDR_BROWSER_MENU, {{ID_MENUBAR_TOOLS, IDS_TOOLS, 0}}},
        {IDR_AUDIO_MANAGER_MENU, {{ID_MENUBAR_TOOLS, IDS_TOOLS, 0}}},
    };
    static const std::vector<MenuBarButtonData> none;
    auto it = bars.find(menuBarId);
    return it == bars.end() ? none : it->second;
}

std::u16string_view ResourceString(int id) {
    static const std::map<int, std::u16string_view> strings{
        {IDS_FILE, u"File"},          {IDS_MENU, u"Menu"},         {IDS_TOOLS, u"Tools"},
        {ID_ADD_FILE, u"Add File"},   {ID_REMOVE, u"Remove File"}, {ID_MOVE_UP, u"Move Up"},
        {ID_MOVE_DOWN, u"Move Down"},
    };
    auto it = strings.find(id);
    return it == strings.end() ? std::u16string_view{} : it->second;
}

const std::vector<AssociationCommand>& AssociationCommands() {
    static const std::vector<std::u16string> texts = [] {
        std::vector<std::u16string> menuTexts;
        for (const auto& format : PlaylistFormats()) {
            menuTexts.push_back(AsciiUpperCase(format.type) + u" Files");
        }
        return menuTexts;
    }();
    static const std::vector<AssociationCommand> commands = [] {
        constexpr std::pair<std::u16string_view, int> Handheld[] = {
            {u"asx", ID_ASSOCIATE_ASX}, {u"m3u", ID_ASSOCIATE_M3U}, {u"pls", ID_ASSOCIATE_PLS}};
        std::vector<AssociationCommand> list;
        int more = ID_ASSOCIATE_MORE_FIRST;
        const auto formats = PlaylistFormats();
        for (std::size_t i = 0; i < formats.size(); ++i) {
            int command = 0;
            for (const auto& [type, id] : Handheld) {
                command = type == formats[i].type ? id : command;
            }
            list.push_back({command != 0 ? command : more++, formats[i].type, texts[i]});
        }
        return list;
    }();
    return commands;
}
