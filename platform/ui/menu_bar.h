#pragma once
// The menu bar at the bottom of a window: drop-down buttons whose popups open upward, text soft
// keys, and in toolbar mode image buttons beside them. Every item sends its command number.

#include <QWidget>
#include <vector>

class QAbstractButton;
class QHBoxLayout;
class QIcon;
class QMenu;
struct MenuItemData;

class MenuBar final : public QWidget {
    Q_OBJECT
public:
    explicit MenuBar(QWidget* parent = nullptr);

    /// Removes every button, popup and toolbar item.
    void Clear();
    /// Adds the buttons of a menu-bar resource with popups built from the menu of the same number.
    void InsertMenuBar(int menuBarId);
    /// A button that opens menu (the bar takes ownership) upward.
    void AddMenuButton(int command, const QString& text, QMenu* menu);
    void AddSoftKey(int command, const QString& text);
    void AddToolbarButton(int command, const QIcon& icon, const QString& tip);
    void AddToolbarSeparator();

    /// The popup stored with the index-th drop-down button; nullptr when there is none.
    QMenu* ButtonMenu(int index) const;
    /// The button or toolbar button that sends command; nullptr when there is none.
    QAbstractButton* ButtonFor(int command) const;

signals:
    void commandTriggered(int command);

private:
    QHBoxLayout* layout;
    std::vector<QAbstractButton*> menuButtons;
    std::vector<QMenu*> menus;
};

/// Builds a popup from menu data; each action's data() holds its command number.
QMenu* BuildMenu(const MenuItemData& popup, QWidget* parent);
/// The command number of an action built by BuildMenu (0 for none).
int CommandOf(const QAction* action);
