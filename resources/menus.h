#pragma once
// Menus, menu bars and the string table as data; windows build their menus from it.

#include <string_view>
#include <vector>

/// Marks an English text of a table for the translation tools, which read it as
/// QT_TRANSLATE_NOOP(context, text); the window showing it translates it in that context.
#define TRANSLATABLE(context, text) u"" text

struct MenuItemData {
    enum Kind { Item, Separator, Submenu };
    Kind kind = Item;
    int command = 0;  // a submenu's only names it
    std::u16string_view text;
    bool grayed = false;
    bool checked = false;
    std::vector<MenuItemData> children;  // for Submenu
    std::u16string_view argument;        // put in for the text's "%1"
};

inline MenuItemData MenuItem(int command, std::u16string_view text) {
    return {MenuItemData::Item, command, text, false, false, {}, {}};
}
inline MenuItemData MenuSeparator() {
    return {MenuItemData::Separator, 0, {}, false, false, {}, {}};
}

/// The popups of a menu resource, in order (150 has "File" and "Menu"; 155, 156, 157 one each).
const std::vector<MenuItemData>& MenuPopups(int menuId);

struct MenuBarButtonData {
    int command = 0;
    int stringId = 0;    // its text
    int popupIndex = 0;  // the popup of the menu resource it opens
};

/// The buttons of a menu-bar resource, in order.
const std::vector<MenuBarButtonData>& MenuBarButtons(int menuBarId);

struct AssociationCommand {
    int command = 0;
    std::u16string_view type;      // the playlist format's type, "asx"
    std::u16string_view menuText;  // "ASX Files", in English
};

/// The File Association commands, one per playlist format in the table's order: the handheld's
/// own numbers for asx, m3u and pls, then ID_ASSOCIATE_MORE_FIRST on.
const std::vector<AssociationCommand>& AssociationCommands();

/// A text of the string table; empty for an unknown number.
std::u16string_view ResourceString(int id);
