#pragma once
// Dialog, menu, command, control and string numbers. They are part of the interface: tests and
// windows address commands and controls by these numbers.

// Standard buttons.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// Dialogs.
inline constexpr int IDD_EDITOR = 102;
inline constexpr int IDD_FOLDER_PICKER = 142;
inline constexpr int IDD_PLAYLIST_BROWSER = 143;
inline constexpr int IDD_PODCAST = 148;
inline constexpr int IDD_PODCAST_FOLDER = 149;
inline constexpr int IDD_ADD_URL = 153;
inline constexpr int IDD_RENAME = 157;
inline constexpr int IDD_STORAGE_CARD = 180;
inline constexpr int IDD_AUDIO_MANAGER_SAVE = 193;
inline constexpr int IDD_AUDIO_MANAGER_BROWSER = 194;
inline constexpr int IDD_FIND_MISSING = 195;
inline constexpr int IDD_CARD_FOLDER = 196;
inline constexpr int IDD_COPY_TO_CARD = 197;

// Menus and menu bars.
inline constexpr int IDR_EDITOR_MENU = 150;
inline constexpr int IDR_PODCAST_MENU = 155;
inline constexpr int IDR_BROWSER_MENU = 156;
inline constexpr int IDR_AUDIO_MANAGER_MENU = 157;

// Images and icon.
inline constexpr int IDB_TOOLBAR_32 = 201;
inline constexpr int IDB_TOOLBAR_16 = 205;
inline constexpr int IDB_TOOLBAR_24 = 207;
inline constexpr int IDI_APP = 128;

// Editor window commands.
inline constexpr int ID_SAVE_AS = 1001;
inline constexpr int ID_ADD_FILE = 1002;
inline constexpr int ID_SEARCH_PLAYLISTS = 1003;
inline constexpr int ID_ADD_FOLDER = 1004;
inline constexpr int ID_NEW_PLAYLIST = 1005;
inline constexpr int ID_ABOUT = 1006;
inline constexpr int ID_MOVE_DOWN = 1007;
inline constexpr int ID_REMOVE = 1008;
inline constexpr int ID_MOVE_UP = 1009;
inline constexpr int ID_PODCAST = 1010;
inline constexpr int ID_ADD_URL = 1012;
inline constexpr int ID_OPEN_PLAYLIST = 32796;
inline constexpr int ID_SAVE_PLAYLIST = 32797;
inline constexpr int ID_CLEAR_MISSING = 32810;
inline constexpr int ID_UPDATE_CARD_PATH = 32811;
inline constexpr int ID_ASSOCIATE_ASX = 32812;
inline constexpr int ID_CLEAR_DUPLICATES = 32813;
inline constexpr int ID_SORT = 32814;
inline constexpr int ID_RECENT_PLACEHOLDER = 32816;
inline constexpr int ID_SHOW_TOOLBAR = 32817;
inline constexpr int ID_USE_SOFTKEYS = 32818;
inline constexpr int ID_ASSOCIATE_M3U = 32827;
inline constexpr int ID_ASSOCIATE_PLS = 32828;
// File Association commands of the playlist types beyond the handheld's three, in table order.
inline constexpr int ID_ASSOCIATE_MORE_FIRST = 32840;
inline constexpr int ID_ASSOCIATE_MORE_LAST = 32859;
// Undo and redo of the editor's steps, and the sorts of a click on a column's header (one per
// column, in column order).
inline constexpr int ID_FIND_MISSING = 32872;
inline constexpr int ID_COPY_TO_CARD = 32873;
inline constexpr int ID_UNDO = 32860;
inline constexpr int ID_REDO = 32861;
inline constexpr int ID_SORT_BY_COLUMN_FIRST = 32862;
inline constexpr int ID_SORT_BY_COLUMN_LAST = 32865;
// The items of the editor list's header menu, one per column: show or hide it.
inline constexpr int ID_SHOW_COLUMN_FIRST = 32868;
// Names of steps that no command number names: a drag of rows and a drop of files.
inline constexpr int ID_STEP_DRAG = 32866;
inline constexpr int ID_STEP_DROP = 32867;
inline constexpr int ID_AUDIO_MANAGER_SEARCH = 32829;
inline constexpr int ID_AUDIO_MANAGER_SAVE = 32830;
inline constexpr int ID_MENUBAR_FILE = 32793;
inline constexpr int ID_MENUBAR_MENU = 32794;
// Submenus carry a number too, so that code finds them by it; they send nothing.
inline constexpr int ID_SUBMENU_RECENT = 32900;
inline constexpr int ID_SUBMENU_AUDIO_MANAGER = 32901;
inline constexpr int ID_SUBMENU_MODE = 32902;
inline constexpr int ID_RECENT_FIRST = 40000;
inline constexpr int ID_RECENT_LAST = 40100;

// The editor list's tap-and-hold menu.
inline constexpr int ID_LIST_ADD_FILE = 20000;
inline constexpr int ID_LIST_ADD_FOLDER = 20001;
inline constexpr int ID_LIST_ADD_URL = 20002;
inline constexpr int ID_LIST_REMOVE = 20003;
inline constexpr int ID_LIST_MOVE_UP = 20004;
inline constexpr int ID_LIST_MOVE_DOWN = 20005;
inline constexpr int ID_LIST_MOVE_TOP = 20006;
inline constexpr int ID_LIST_MOVE_BOTTOM = 20007;
inline constexpr int ID_LIST_LAST = 20100;

// Playlist browser (menu 156) and Audio Manager browser (menu 157).
inline constexpr int ID_EDIT_PLAYLIST = 32807;
inline constexpr int ID_DELETE_PLAYLIST = 1008;
inline constexpr int ID_RENAME_PLAYLIST = 32784;
inline constexpr int ID_LAUNCH_PLAYLIST = 1020;
inline constexpr int ID_BROWSER_MENU_FIRST = 10000;  // also the podcast list's menu
inline constexpr int ID_BROWSER_MENU_LAST = 10100;
inline constexpr int ID_AUDIO_MANAGER_MENU_FIRST = 30000;
inline constexpr int ID_AUDIO_MANAGER_MENU_LAST = 30100;
// The two browsers' tap-and-hold menus.
inline constexpr int ID_PLAYLIST_MENU_EDIT = 10000;
inline constexpr int ID_PLAYLIST_MENU_RENAME = 10001;
inline constexpr int ID_PLAYLIST_MENU_DELETE = 10002;
inline constexpr int ID_PLAYLIST_MENU_PLAY = 10003;
inline constexpr int ID_AUDIO_MANAGER_MENU_EDIT = 30000;
inline constexpr int ID_AUDIO_MANAGER_MENU_RENAME = 30001;
inline constexpr int ID_AUDIO_MANAGER_MENU_DELETE = 30002;
// The podcast list's tap-and-hold menu, in the browser's range; the rest of it is unused.
inline constexpr int ID_PODCAST_PLAY_SELECTED = ID_BROWSER_MENU_FIRST;
inline constexpr int ID_PODCAST_PLAY_ALL = ID_BROWSER_MENU_FIRST + 1;
inline constexpr int ID_PODCAST_PLAY_FROM = ID_BROWSER_MENU_FIRST + 2;

// Podcast manager (menu bar 155).
inline constexpr int ID_MENUBAR_TOOLS = 32771;
inline constexpr int ID_CREATE_SHORTCUT = 32783;
inline constexpr int ID_PLAY_ALL = 1020;

// Controls.
inline constexpr int IDC_LIST = 1017;
inline constexpr int IDC_TREE = 1018;
inline constexpr int IDC_INCLUDE_SUBFOLDERS = 1019;
inline constexpr int IDC_ADD_TO_TOP = 1020;
inline constexpr int IDC_FOLDER_CAPTION = 1012;
inline constexpr int IDC_PODCAST_FOLDER = 1022;
inline constexpr int IDC_BROWSE = 1023;
inline constexpr int IDC_URL = 1024;
inline constexpr int IDC_ORIGINAL_NAME = 1025;
inline constexpr int IDC_OLD_CARD = 1026;
inline constexpr int IDC_NEW_NAME = 1027;
inline constexpr int IDC_NEW_CARD = 1028;
inline constexpr int IDC_SAVE_NAMES = 1028;
inline constexpr int IDC_MISSING_LIST = 1030;
inline constexpr int IDC_NOT_FOUND = 1031;
// Copy to Storage Card: the folder picker's tree and path, the progress dialog's texts and bar.
inline constexpr int IDC_CARD_FOLDERS = 1032;
inline constexpr int IDC_CARD_FOLDER_PATH = 1033;
inline constexpr int IDC_COPY_FILE = 1034;
inline constexpr int IDC_COPY_BYTES = 1035;
inline constexpr int IDC_COPY_PROGRESS = 1036;

// Strings.
inline constexpr int IDS_MENU = 32789;
inline constexpr int IDS_FILE = 32799;
inline constexpr int IDS_TOOLS = 32773;
