/*
 * Builds a row of buttons and turns clicks and menu choices into one commandTriggered signal that
 * carries a number. Menu data goes through BuildMenu into actions whose data() holds the number;
 * AddMenuButton then puts the popup behind a button and watches its actions. Soft keys and toolbar
 * buttons emit straight from the click, while a chosen menu item passes through ActionTriggered.
 * Widgets join the row through AddItem, which also moves the single stretching spacer. The free
 * functions at the end work on plain menus and need no bar.
 */
#include "platform/ui/menu_bar.h"

#include <QActionEvent>
#include <QActionGroup>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QShortcut>
#include <QToolButton>
#include <algorithm>

#include "platform/ui/qt_text.h"
#include "platform/ui/window_geometry.h"
#include "resources/menus.h"

namespace {

// Finger-sized, as the handheld's menu bar is.
constexpr int MinimumButtonHeight = 40;
constexpr int MinimumTextButtonWidth = 64;

}  // namespace

MenuBar::MenuBar(QWidget* parent)
    : QWidget(parent),
      layout(new QHBoxLayout(this)),
      spacer(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum)) {
    setObjectName(QStringLiteral("menubar"));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // The layout owns the spacer while it holds it. The spacer is not in items, so Clear leaves it
    // for the next buttons.
    layout->addItem(spacer);
}

void MenuBar::Clear() {
    for (QWidget* item : items) {
        // Deletion waits for the event loop, so the item is hidden and taken out of the layout
        // now; otherwise it would still show beside its successors.
        item->hide();
        layout->removeWidget(item);
        item->deleteLater();
    }
    // The popups are children of the bar, not of their buttons, and stand in no layout, so they
    // are deleted separately.
    for (QMenu* menu : menus) {
        menu->deleteLater();
    }
    items.clear();
    hasToolbar = false;
    commandButtons.clear();
    menuButtons.clear();
    menus.clear();
}

void MenuBar::InsertMenuBar(int menuBarId) {
    const auto& popups = MenuPopups(menuBarId);
    for (const MenuBarButtonData& button : MenuBarButtons(menuBarId)) {
        // A popup index outside the list drops the button: with three popups, 2 is kept while -1
        // and 3 are skipped.
        if (button.popupIndex < 0 || static_cast<std::size_t>(button.popupIndex) >= popups.size()) {
            continue;
        }
        AddMenuButton(button.command, TranslatedText("Menu", ResourceString(button.stringId)),
                      BuildMenu(popups[static_cast<std::size_t>(button.popupIndex)], this));
    }
}

void MenuBar::AddMenuButton(int command, const QString& text, QMenu* menu) {
    QToolButton* button = TextButton(command, text);
    button->setAccessibleDescription(tr("Opens the %1 menu").arg(text));
    // The one-argument setParent would reset the window type, and the popup would become a plain
    // child inside the bar.
    menu->setParent(this, menu->windowFlags());
    WatchMenu(menu);
    connect(button, &QToolButton::clicked, this,
            [this, button, menu] { OpenUpward(button, menu); });
    // Taken before the push_back calls below, so it is the slot this menu is about to fill.
    const int index = static_cast<int>(menus.size());
    // Desktop menu bars open from the keyboard: Alt and the first letter, F10 for the first.
    std::vector<QKeySequence> keys;
    if (!text.isEmpty()) {
        keys.emplace_back(Qt::ALT | Qt::Key(text.at(0).toUpper().unicode()));
    }
    if (index == 0) {
        keys.emplace_back(Qt::Key_F10);
    }
    for (const QKeySequence& sequence : keys) {
        // The button owns the shortcut, so the keys disappear together with the button.
        auto* shortcut = new QShortcut(sequence, button);
        connect(shortcut, &QShortcut::activated, this, [this, index] { OpenMenu(index); });
    }
    commandButtons.push_back({command, button});
    menuButtons.push_back(button);
    menus.push_back(menu);
    menuCommands.push_back(command);
    AddItem(button);
}

void MenuBar::AddSoftKey(int command, const QString& text) {
    QToolButton* button = TextButton(command, text);
    button->setAccessibleDescription(tr("Soft key"));
    AddCommandButton(command, button);
}

void MenuBar::AddToolbarButton(int command, const QIcon& icon, const QString& tip) {
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("toolbar-%1").arg(command));
    button->setMinimumHeight(MinimumButtonHeight);
    button->setIcon(icon);
    // constFirst needs a non-empty list; an icon that reports no sizes keeps the button's default
    // icon size.
    if (!icon.availableSizes().isEmpty()) {
        button->setIconSize(icon.availableSizes().constFirst());
    }
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setAccessibleDescription(tr("Toolbar button"));
    button->setAutoRaise(true);
    // Set before the button is added, because PlaceSpacer reads it on the way: the spacer then
    // goes behind all items, also those added earlier.
    hasToolbar = true;
    AddCommandButton(command, button);
}

void MenuBar::AddToolbarSeparator() {
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    AddItem(line);
}

QMenu* MenuBar::ButtonMenu(int command) const {
    const auto found = std::find(menuCommands.begin(), menuCommands.end(), command);
    return found == menuCommands.end()
               ? nullptr
               : menus[static_cast<std::size_t>(found - menuCommands.begin())];
}

QAbstractButton* MenuBar::ButtonFor(int command) const {
    // When several buttons share a number, the one added first is found.
    for (const CommandButton& entry : commandButtons) {
        if (entry.command == command) {
            return entry.button;
        }
    }
    return nullptr;
}

void MenuBar::OpenMenu(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= menus.size()) {
        return;
    }
    QMenu* menu = menus[static_cast<std::size_t>(index)];
    // The popup must be open before it gets the key. OpenUpward does not wait for a choice, so
    // control comes back here while the popup is showing.
    OpenUpward(menuButtons[static_cast<std::size_t>(index)], menu);
    // The popup's own Down key makes its first item active without opening a submenu.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(menu, &down);
}

bool MenuBar::eventFilter(QObject* watched, QEvent* event) {
    // Catches actions added after WatchMenu went through the popup. The event is still passed on,
    // so the menu handles it as usual.
    if (event->type() == QEvent::ActionAdded) {
        WatchAction(static_cast<QActionEvent*>(event)->action());
    }
    return QWidget::eventFilter(watched, event);
}

QToolButton* MenuBar::TextButton(int command, const QString& text) {
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("menubar-%1").arg(command));
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumSize(MinimumTextButtonWidth, MinimumButtonHeight);
    return button;
}

void MenuBar::AddItem(QWidget* item) {
    layout->removeItem(spacer);
    layout->addWidget(item);
    items.push_back(item);
    PlaceSpacer();
}

// With the toolbar the bar fills from the left; without it the last button stands at the right
// edge, where the right soft key is on the device.
void MenuBar::PlaceSpacer() {
    // removeItem does not delete the spacer, so it can go back in elsewhere. With it out, two soft
    // keys give a count of 2 and the index 1, between them; a single one also gives index 1, which
    // is behind it, so it stands at the left.
    layout->removeItem(spacer);
    int at = !hasToolbar && items.size() >= 2 ? layout->count() - 1 : layout->count();
    layout->insertItem(at, spacer);
}

void MenuBar::AddCommandButton(int command, QAbstractButton* button) {
    connect(button, &QAbstractButton::clicked, this,
            [this, command] { emit commandTriggered(command); });
    commandButtons.push_back({command, button});
    AddItem(button);
}

void MenuBar::WatchMenu(QMenu* menu) {
    menu->installEventFilter(this);
    for (QAction* action : menu->actions()) {
        WatchAction(action);
    }
}

void MenuBar::WatchAction(QAction* action) {
    // An action can get here twice, for instance when it is removed and added again; a second
    // connection would send its command twice. Qt checks uniqueness for member functions but not
    // for lambdas, hence the slot that asks sender().
    connect(action, &QAction::triggered, this, &MenuBar::ActionTriggered, Qt::UniqueConnection);
    if (QMenu* submenu = action->menu()) {
        WatchMenu(submenu);
    }
}

void MenuBar::ActionTriggered() {
    const auto* action = qobject_cast<QAction*>(sender());
    // The number is read at the time of the choice, so a window may call setData after adding the
    // action. A null action gives 0, which ends the test before action->menu() is reached.
    if (int command = CommandOf(action); command != 0 && !action->menu()) {
        emit commandTriggered(command);
    }
}

void MenuBar::OpenUpward(QAbstractButton* button, QMenu* menu) {
    // Popups are placed in screen coordinates, so both rectangles are mapped there. The size hint
    // stands in for the menu's size, which is not settled before it is shown.
    const QRect buttonRect(button->mapToGlobal(QPoint(0, 0)), button->size());
    const QWidget* window = button->window();
    const QRect windowRect(window->mapToGlobal(QPoint(0, 0)), window->size());
    menu->popup(UpwardPopupCorner(buttonRect, menu->sizeHint(), windowRect));
}

namespace {

QString MenuText(const MenuItemData& item) {
    QString text = TranslatedText("Menu", item.text);
    // The argument replaces %1 after translation, so "Open %1" with "Song" becomes "Open Song".
    return item.argument.empty() ? text : text.arg(ToQString(item.argument));
}

}  // namespace

QMenu* BuildMenu(const MenuItemData& popup, QWidget* parent) {
    auto* menu = new QMenu(MenuText(popup), parent);
    // Only direct children count: one checked item among three makes all three checkable, while a
    // submenu decides for itself in its own BuildMenu call.
    const bool radio = std::any_of(popup.children.begin(), popup.children.end(),
                                   [](const MenuItemData& item) { return item.checked; });
    // Owned by the menu, so the group lasts as long as its actions.
    QActionGroup* group = radio ? new QActionGroup(menu) : nullptr;
    for (const MenuItemData& item : popup.children) {
        switch (item.kind) {
            case MenuItemData::Separator:
                menu->addSeparator();
                break;
            case MenuItemData::Submenu: {
                // Each submenu is a child of the menu above it, so deleting the top popup frees
                // the whole tree.
                QAction* action = menu->addMenu(BuildMenu(item, menu));
                action->setData(item.command);
                action->setEnabled(!item.grayed);
                break;
            }
            case MenuItemData::Item: {
                QAction* action = menu->addAction(MenuText(item));
                action->setData(item.command);
                action->setEnabled(!item.grayed);
                if (group) {
                    action->setCheckable(true);
                    action->setChecked(item.checked);
                    group->addAction(action);
                }
                break;
            }
        }
    }
    return menu;
}

int CommandOf(const QAction* action) {
    // An action without data, such as a separator, also gives 0, because an invalid QVariant
    // converts to 0.
    return action ? action->data().toInt() : 0;
}

QAction* ActionFor(const QMenu* menu, int command) {
    if (menu == nullptr) {
        return nullptr;
    }
    // Searches depth first in menu order, testing a submenu's own action before its contents.
    // Plain items have no menu, and the null test above ends the recursion there.
    for (QAction* action : menu->actions()) {
        if (CommandOf(action) == command) {
            return action;
        }
        if (QAction* inner = ActionFor(action->menu(), command)) {
            return inner;
        }
    }
    return nullptr;
}

void ShowShortcuts(QMenu& menu, const std::vector<MenuShortcut>& shortcuts) {
    for (QAction* action : menu.actions()) {
        if (QMenu* submenu = action->menu()) {
            ShowShortcuts(*submenu, shortcuts);
            continue;
        }
        // The list is searched to its end, so the last entry for a command wins; a command that
        // stands in several submenus shows its keys in each.
        for (const MenuShortcut& shortcut : shortcuts) {
            if (CommandOf(action) == shortcut.command) {
                action->setShortcut(shortcut.keys);
                // Only shown: with the popup closed the window's shortcut runs the command.
                action->setShortcutContext(Qt::WidgetShortcut);
            }
        }
    }
}
