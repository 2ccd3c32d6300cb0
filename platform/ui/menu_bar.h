#pragma once
// The menu bar at the bottom of a window: drop-down buttons whose popups open upward, text soft
// keys, and in toolbar mode image buttons beside them. Every item sends its command number,
// also the items a window adds to a popup later (such as the recent playlists).

#include <QKeySequence>
#include <QWidget>
#include <vector>

class QAbstractButton;
class QAction;
class QHBoxLayout;
class QIcon;
class QMenu;
class QSpacerItem;
class QToolButton;
struct MenuItemData;

class MenuBar final : public QWidget {
    Q_OBJECT
  public:
    explicit MenuBar(QWidget* parent = nullptr);

    /// Removes every button, popup and toolbar item. Safe while one of them is sending its
    /// command: they are destroyed once control returns to the event loop.
    void Clear();
    /// Adds the buttons of a menu-bar resource with popups built from the menu of the same number.
    void InsertMenuBar(int menuBarId);
    /// A button that opens menu (the bar takes ownership) upward; the button itself sends nothing.
    void AddMenuButton(int command, const QString& text, QMenu* menu);
    void AddSoftKey(int command, const QString& text);
    void AddToolbarButton(int command, const QIcon& icon, const QString& tip);
    void AddToolbarSeparator();

    /// The popup of the drop-down button that has the number command (ID_MENUBAR_FILE); nullptr
    /// when there is none.
    QMenu* ButtonMenu(int command) const;
    /// The button or toolbar button that sends command; nullptr when there is none.
    QAbstractButton* ButtonFor(int command) const;
    /// Opens the index-th popup from its button, its first item active, as the keyboard does:
    /// Alt and the first letter of the button's text, or F10 for the first popup.
    void OpenMenu(int index);

  signals:
    void commandTriggered(int command);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct CommandButton {
        int command;
        QAbstractButton* button;
    };
    QHBoxLayout* layout;
    std::vector<QWidget*> items;                // everything Clear removes, in layout order
    std::vector<CommandButton> commandButtons;  // every button, also the drop-down ones
    std::vector<QAbstractButton*> menuButtons;
    std::vector<QMenu*> menus;      // menus[i] opens from menuButtons[i]
    std::vector<int> menuCommands;  // and menuCommands[i] is that button's number
    QSpacerItem* spacer;
    bool hasToolbar = false;

    QToolButton* TextButton(int command, const QString& text);
    void AddItem(QWidget* item);
    void PlaceSpacer();
    void AddCommandButton(int command, QAbstractButton* button);
    void WatchMenu(QMenu* menu);
    void WatchAction(QAction* action);
    void ActionTriggered();
    void OpenUpward(QAbstractButton* button, QMenu* menu);
};

/// Builds a popup from menu data: one QMenu action per item, separator or submenu. Each item's
/// data() holds its command, and a submenu's menuAction() the number that names it (it sends
/// nothing); a grayed submenu has its menuAction() disabled. A popup with a checked item is a radio
/// group: all its items are checkable and exclusive, so a window moves the mark by checking another
/// item.
QMenu* BuildMenu(const MenuItemData& popup, QWidget* parent);
/// The command number of an action built by BuildMenu (0 for none).
int CommandOf(const QAction* action);
/// The item, or the submenu's action, of menu or its submenus that holds command; nullptr for
/// none (or no menu). Code finds items by number, so moving one in the menu breaks nothing.
QAction* ActionFor(const QMenu* menu, int command);

struct MenuShortcut {
    int command;
    QKeySequence keys;
};
/// Shows each command's keys beside its item, in menu and its submenus. The keys only show: the
/// window's own shortcuts run the commands.
void ShowShortcuts(QMenu& menu, const std::vector<MenuShortcut>& shortcuts);
