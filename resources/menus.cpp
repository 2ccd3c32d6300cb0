/*
 * Keeps the menus, menu bar buttons, resource strings and association commands in tables that are
 * looked up by id. Each table is a static local, built on first use and kept until the program
 * ends, so the references handed out stay valid. The association entries come from
 * PlaylistFormats(): UpperCaseTypes supplies the names, AssociationCommands adds command ids and
 * texts, and AssociationItems makes the editor's menu items of them. All of these keep the order
 * of the formats, so one index fits them all.
 */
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
    // The values go by position, so a change in the order of MenuItemData's members must be
    // followed here.
    return {MenuItemData::Submenu, command, text, grayed, false, std::move(children), {}};
}

// "ASX Files": the window translates the pattern and puts the type in.
constexpr std::u16string_view TypeFilesText = TRANSLATABLE("Menu", "%1 Files");

const std::vector<std::u16string>& UpperCaseTypes() {
    static const std::vector<std::u16string> types = [] {
        std::vector<std::u16string> upper;
        for (const auto& format : PlaylistFormats()) {
            // The type "asx" becomes "ASX", at the same index as its format.
            upper.push_back(AsciiUpperCase(format.type));
        }
        return upper;
    }();
    return types;
}

std::vector<MenuItemData> AssociationItems() {
    std::vector<MenuItemData> items;
    const auto& types = UpperCaseTypes();
    const auto& commands = AssociationCommands();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        // The item keeps the pattern "%1 Files" as its text and carries the type, such as "ASX",
        // as its argument. One translated pattern thus serves for every format. The index is valid
        // for types because AssociationCommands makes exactly one command for each format.
        MenuItemData item = Item(commands[i].command, TypeFilesText);
        item.argument = types[i];
        items.push_back(std::move(item));
    }
    return items;
}

const std::map<int, std::vector<MenuItemData>>& AllMenus() {
    // Building this table runs AssociationItems and, through it, the association tables. None of
    // those may look up a menu in turn, because entering a static's initialiser again while it
    // still runs is undefined. The order of the popups under one id matters too, since
    // MenuBarButtons numbers them.
    static const std::map<int, std::vector<MenuItemData>> menus{
        {IDR_EDITOR_MENU,
         {Submenu(
              TRANSLATABLE("Menu", "File"),
              {Item(ID_NEW_PLAYLIST, TRANSLATABLE("Menu", "New Playlist")), Separator(),
               Item(ID_OPEN_PLAYLIST, TRANSLATABLE("Menu", "Open Playlist")),
               Item(ID_SEARCH_PLAYLISTS, TRANSLATABLE("Menu", "Search Playlists")),
               Submenu(TRANSLATABLE("Menu", "Recent Playlists"),
                       {Item(ID_RECENT_PLACEHOLDER, u" ")}, true, ID_SUBMENU_RECENT),
               Separator(), Item(ID_SAVE_PLAYLIST, TRANSLATABLE("Menu", "Save Playlist")),
               Item(ID_SAVE_AS, TRANSLATABLE("Menu", "Save Playlist As ...")), Separator(),
               Submenu(TRANSLATABLE("Menu", "HTC Audio Manager"),
                       {Item(ID_AUDIO_MANAGER_SEARCH, TRANSLATABLE("Menu", "Search Playlists")),
                        Separator(),
                        Item(ID_AUDIO_MANAGER_SAVE, TRANSLATABLE("Menu", "Save Playlist As ..."))},
                       false, ID_SUBMENU_AUDIO_MANAGER),
               Separator(), Item(IDCANCEL, TRANSLATABLE("Menu", "Exit"))}),
          Submenu(
              TRANSLATABLE("Menu", "Menu"),
              {Item(ID_UNDO, TRANSLATABLE("Menu", "Undo")),
               Item(ID_REDO, TRANSLATABLE("Menu", "Redo")), Separator(),
               Submenu(TRANSLATABLE("Menu", "Add Media"),
                       {Item(ID_ADD_FOLDER, TRANSLATABLE("Menu", "Select Folder")),
                        Item(ID_ADD_FILE, TRANSLATABLE("Menu", "Select File")), Separator(),
                        Item(ID_ADD_URL, TRANSLATABLE("Menu", "Add URL"))}),
               Separator(),
               Submenu(TRANSLATABLE("Menu", "Tools"),
                       {Item(ID_SORT, TRANSLATABLE("Menu", "Sort Alphabetically")), Separator(),
                        Item(ID_CLEAR_MISSING, TRANSLATABLE("Menu", "Clear Missing Files")),
                        Item(ID_FIND_MISSING, TRANSLATABLE("Menu", "Find Missing Files")),
                        Item(ID_CLEAR_DUPLICATES, TRANSLATABLE("Menu", "Clear Duplicate Files")),
                        Separator(),
                        Item(ID_UPDATE_CARD_PATH, TRANSLATABLE("Menu", "Update Storage Card Path")),
                        Item(ID_COPY_TO_CARD, TRANSLATABLE("Menu", "Copy to Storage Card..."))}),
               Submenu(TRANSLATABLE("Menu", "Mode"),
                       {Item(ID_SHOW_TOOLBAR, TRANSLATABLE("Menu", "Show Toolbar"), true),
                        Item(ID_USE_SOFTKEYS, TRANSLATABLE("Menu", "Use Softkeys"))},
                       false, ID_SUBMENU_MODE),
               Separator(), Submenu(TRANSLATABLE("Menu", "File Association"), AssociationItems()),
               Separator(), Item(ID_PODCAST, TRANSLATABLE("Menu", "Podcast")), Separator(),
               Item(ID_ABOUT, TRANSLATABLE("Menu", "About"))})}},
        {IDR_PODCAST_MENU,
         {Submenu(TRANSLATABLE("Menu", "Tools"),
                  {Item(ID_CREATE_SHORTCUT, TRANSLATABLE("Menu", "Create Shortcut")), Separator(),
                   Item(ID_PLAY_ALL, TRANSLATABLE("Menu", "Play All"))})}},
        {IDR_BROWSER_MENU,
         {Submenu(TRANSLATABLE("Menu", "Tools"),
                  {Item(ID_EDIT_PLAYLIST, TRANSLATABLE("Menu", "Edit Playlist")),
                   Item(ID_DELETE_PLAYLIST, TRANSLATABLE("Menu", "Delete Playlist")),
                   Item(ID_RENAME_PLAYLIST, TRANSLATABLE("Menu", "Rename Playlist")),
                   Item(ID_LAUNCH_PLAYLIST, TRANSLATABLE("Menu", "Launch Playlist"))})}},
        {IDR_AUDIO_MANAGER_MENU,
         {Submenu(TRANSLATABLE("Menu", "Tools"),
                  {Item(ID_EDIT_PLAYLIST, TRANSLATABLE("Menu", "Edit Playlist")),
                   Item(ID_DELETE_PLAYLIST, TRANSLATABLE("Menu", "Delete Playlist")),
                   Item(ID_RENAME_PLAYLIST, TRANSLATABLE("Menu", "Rename Playlist"))})}},
    };
    return menus;
}

}  // namespace

const std::vector<MenuItemData>& MenuPopups(int menuId) {
    // The function returns a reference, so an unknown id needs an empty list that outlives the
    // call.
    static const std::vector<MenuItemData> none;
    const auto& menus = AllMenus();
    auto it = menus.find(menuId);
    return it == menus.end() ? none : it->second;
}

// Uses the same ids as MenuPopups. The last number of a button matches the position of its popup
// there: in the editor's menu File is 0 and Menu is 1, while the other menus have a single popup,
// 0. Reordering popups means changing these numbers.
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

// String ids and command ids share this one map, so their values must not collide. A command's
// text here may differ from its menu text: ID_ADD_FILE is "Add File" here but "Select File" in the
// editor's menu. An unknown id gives an empty text.
std::u16string_view ResourceString(int id) {
    static const std::map<int, std::u16string_view> strings{
        {IDS_FILE, TRANSLATABLE("Menu", "File")},
        {IDS_MENU, TRANSLATABLE("Menu", "Menu")},
        {IDS_TOOLS, TRANSLATABLE("Menu", "Tools")},
        {ID_ADD_FILE, TRANSLATABLE("Menu", "Add File")},
        {ID_REMOVE, TRANSLATABLE("Menu", "Remove File")},
        {ID_MOVE_UP, TRANSLATABLE("Menu", "Move Up")},
        {ID_MOVE_DOWN, TRANSLATABLE("Menu", "Move Down")},
    };
    auto it = strings.find(id);
    return it == strings.end() ? std::u16string_view{} : it->second;
}

const std::vector<AssociationCommand>& AssociationCommands() {
    // These must be complete before the commands below are built, since their initialiser reads
    // texts[i]. Here the type is already put into the English pattern, so "M3U" gives "M3U Files",
    // whereas the menu items keep pattern and type apart.
    static const std::vector<std::u16string> texts = [] {
        std::vector<std::u16string> menuTexts;
        for (const std::u16string& type : UpperCaseTypes()) {
            menuTexts.push_back(ReplaceAll(TypeFilesText, u"%1", type));
        }
        return menuTexts;
    }();
    static const std::vector<AssociationCommand> commands = [] {
        // These three types have fixed command ids, wherever they stand in the format table.
        constexpr std::pair<std::u16string_view, int> Handheld[] = {
            {u"asx", ID_ASSOCIATE_ASX}, {u"m3u", ID_ASSOCIATE_M3U}, {u"pls", ID_ASSOCIATE_PLS}};
        std::vector<AssociationCommand> list;
        // Types without a fixed id are numbered upward from here in table order, so the ids
        // following this one must stay free for them. Putting such a format before another one
        // shifts the later one's id.
        int more = ID_ASSOCIATE_MORE_FIRST;
        const auto formats = PlaylistFormats();
        for (std::size_t i = 0; i < formats.size(); ++i) {
            // Zero means that no fixed id was found, so no real command id may be 0.
            int command = 0;
            for (const auto& [type, id] : Handheld) {
                command = type == formats[i].type ? id : command;
            }
            // The counter moves on only when it is used. With the types asx, abc, m3u and xyz, abc
            // would get ID_ASSOCIATE_MORE_FIRST and xyz the number after it, while asx and m3u
            // keep their own ids.
            list.push_back({command != 0 ? command : more++, formats[i].type, texts[i]});
        }
        return list;
    }();
    return commands;
}
