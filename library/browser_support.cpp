/*
 * Holds the steps that the two browser dialogs share: confirming a deletion, renaming a file,
 * laying out the window and adding keys. Deleting and renaming ask the user themselves and report
 * success in their return value, so a caller can update its row only when the file really changed.
 * No state is kept between calls.
 */
#include "library/browser_support.h"

#include <QDialog>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/text.h"
#include "library/rename_dialog.h"
#include "platform/trash.h"
#include "platform/ui/menu_bar.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/services.h"
#include "resources/resource_ids.h"

bool ConfirmAndDeletePlaylist(Services& services, QWidget* parent, std::u16string_view path) {
    if (services.messages.Show(
            parent,
            Translated("BrowserSupport", "Are you sure you want to delete the selected playlist?"),
            MessageKind::Question) != IDYES) {
        return false;
    }
    return MoveToTrash(services.files, path);
}

std::optional<std::u16string> RenamePlaylistFile(Services& services, QWidget* parent,
                                                 std::u16string_view folder,
                                                 std::u16string_view name,
                                                 std::size_t extensionLength) {
    // The comparison keeps the unsigned subtraction from wrapping. "Mix.m3u" with length 4 splits
    // into "Mix" and ".m3u"; a name no longer than extensionLength counts as all extension and
    // offers an empty base.
    std::size_t baseLength = name.size() > extensionLength ? name.size() - extensionLength : 0;
    std::u16string_view extension = name.substr(baseLength);
    RenameDialog dialog(parent);
    dialog.SetOriginalName(name.substr(0, baseLength));
    if (services.modal.RunDialog(dialog) != QDialog::Accepted) {
        return std::nullopt;
    }
    std::u16string newName = Trim(dialog.NewName());
    if (newName.empty()) {
        services.messages.Show(parent, Translated("BrowserSupport", "No filename given!"),
                               MessageKind::Plain);
        return std::nullopt;
    }
    // The extension is added only after the blank test, which it would otherwise defeat. It is a
    // view into name, so the caller's text has to outlive the dialog's run.
    newName += extension;
    if (EqualsIgnoreCase(newName, name)) {
        return std::nullopt;
    }
    // folder and name are joined as they are, with no separator put between them.
    std::u16string from(folder);
    from += name;
    std::u16string to(folder);
    to += newName;
    if (!IsValidDeviceName(newName) || !services.files.RenameFile(from, to)) {
        services.messages.Show(parent, Translated("BrowserSupport", "File cannot be renamed!"),
                               MessageKind::Plain);
        return std::nullopt;
    }
    return newName;
}

void PlaceListAboveBar(QWidget& window, QWidget& list, MenuBar& bar) {
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(&list, 1);
    layout->addWidget(&bar);
    // Activating now sizes the list before this function returns, which matters to a caller that
    // measures it straight afterwards.
    layout->activate();
}

void AddBrowserKeys(QDialog& window, const std::function<void(int)>& onCommand) {
    for (const auto& [key, command] : {std::pair{Qt::Key_Delete, ID_DELETE_PLAYLIST},
                                       std::pair{Qt::Key_F2, ID_RENAME_PLAYLIST}}) {
        auto* shortcut = new QShortcut(QKeySequence(key), &window);
        // The handler and the command are captured by copy, because the key is pressed long after
        // this function has returned.
        QObject::connect(shortcut, &QShortcut::activated, &window,
                         [onCommand, command = command] { onCommand(command); });
    }
}
