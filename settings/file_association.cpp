/*
 * Turns a File Association command number into a stored association. RunFileAssociation finds the
 * command's table entry and lets ChooseApplication offer the installed applications. A picked
 * application's command is stored directly, while a program file from the chooser goes through
 * AssociateFileType, which builds its command with OpenCommandFor. Both ways end in
 * StoreAssociation, which writes the record first and tells the user only once that has succeeded.
 */
#include "settings/file_association.h"

#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <memory>

#include "core/file_chooser.h"
#include "core/playlist_formats.h"
#include "core/shared_state.h"
#include "core/text.h"
#include "platform/association_record.h"
#include "platform/desktop_applications.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/services.h"
#include "resources/menus.h"

namespace {

// The MIME types whose players can take files of the command's type, aliases included.
std::vector<std::string> PlayerMimeTypes(const AssociationCommand& association) {
    // A type with no playlist format gives an empty list instead of a null pointer being followed.
    const PlaylistFormat* format = PlaylistFormatOf(association.type);
    return format ? MimeTypesOf(*format) : std::vector<std::string>{};
}

}  // namespace

std::u16string OpenCommandFor(std::u16string_view programPath) {
    // The search starts at index 1, so "\Windows\wmplayer.exe" gives wmplayer.exe "%1", while a
    // bare "wmplayer.exe" is quoted like other paths. Note that the quotes surround %1 in the
    // first form and the program in the second.
    if (programPath.find(u"wmplayer.exe", 1) != std::u16string_view::npos) {
        return u"wmplayer.exe \"%1\"";
    }
    return u"\"" + std::u16string(programPath) + u"\" %1";
}

namespace {

// Records the association, then tells the user; a record that could not be committed is not
// announced.
void StoreAssociation(Services& services, QWidget* owner, std::u16string_view extension,
                      std::u16string_view command, std::u16string_view shownName) {
    if (!WriteAssociationRecord(services.registry, extension, command)) {
        return;
    }
    services.messages.Show(owner,
                           TypeLetters(extension) + u" files are now associated with \"" +
                               std::u16string(shownName) + u"\"",
                           MessageKind::Information);
}

// The installed applications for the type, then "Other Program..."; nullopt when the menu was
// dismissed, an empty application for "Other Program...".
std::optional<DesktopApplication> ChooseApplication(Services& services, QWidget* owner,
                                                    const AssociationCommand& association) {
    std::vector<DesktopApplication> applications = ApplicationsFor(PlayerMimeTypes(association));
    // Applications without a record command go before the emptiness test and before the items are
    // numbered, so each item's number still matches its place in the vector.
    std::erase_if(applications,
                  [](const DesktopApplication& app) { return RecordCommandOf(app).empty(); });
    if (applications.empty()) {
        // The empty id makes RunFileAssociation go straight to the program chooser, as if "Other
        // Program..." had been picked.
        return DesktopApplication{};
    }
    auto menu = std::make_unique<QMenu>(owner);
    for (std::size_t i = 0; i < applications.size(); ++i) {
        const std::string& icon = applications[i].icon;
        // An icon that starts with a slash is loaded as a file; otherwise it is looked up by name
        // in the icon theme.
        QIcon shown = icon.starts_with('/') ? QIcon(QString::fromStdString(icon))
                                            : QIcon::fromTheme(QString::fromStdString(icon));
        menu->addAction(shown, ToQString(applications[i].name))
            ->setData(static_cast<int>(i) + FirstApplicationChoice);
    }
    menu->addSeparator();
    menu->addAction(QCoreApplication::translate("FileAssociation", "Other Program..."))
        ->setData(OtherProgramChoice);
    const QAction* chosen = services.modal.RunMenu(*menu, QCursor::pos());
    // A dismissed menu gives 0, which no item carries. The chosen action belongs to the menu, so
    // its data is read while the menu still exists.
    const int choice = chosen ? chosen->data().toInt() : 0;
    if (choice == OtherProgramChoice) {
        return DesktopApplication{};
    }
    // With three applications the items carry 1 to 3, so choice 2 picks index 1. Choice 0 wraps to
    // a huge index, and the test below turns it into nullopt.
    const auto index = static_cast<std::size_t>(choice - FirstApplicationChoice);
    if (choice < FirstApplicationChoice || index >= applications.size()) {
        return std::nullopt;
    }
    return applications[index];
}

}  // namespace

void AssociateFileType(Services& services, QWidget* owner, std::u16string_view programPath,
                       std::u16string_view extension) {
    // A host program (as the program chooser takes one) is named by its absolute path.
    if (!programPath.starts_with(u'/')) {
        std::size_t lastBackslash = programPath.rfind(u'\\');
        if (lastBackslash == std::u16string_view::npos || lastBackslash == 0) {
            return;
        }
    }
    // A separator is certain to exist here, so the result is never npos + 1. In "/usr/bin/vlc" the
    // last slash is at 8, the name starts at 9 and the user is shown "vlc".
    const std::size_t nameStart = programPath.find_last_of(u"\\/") + 1;
    StoreAssociation(services, owner, extension, OpenCommandFor(programPath),
                     programPath.substr(nameStart));
}

void RunFileAssociation(Services& services, ChooserMemory& memory, QWidget* owner, int command) {
    for (const AssociationCommand& entry : AssociationCommands()) {
        if (entry.command != command) {
            continue;
        }
        auto application = ChooseApplication(services, owner, entry);
        if (!application) {
            return;
        }
        if (!application->id.empty()) {
            // The table holds the type without its dot, so "asx" becomes ".asx" here and in the
            // chooser's branch.
            StoreAssociation(services, owner, u"." + std::u16string(entry.type),
                             RecordCommandOf(*application), application->name);
            return;
        }
        std::u16string program =
            ChooseProgramFile(services.chooser, memory, static_cast<OwnerWindow>(owner));
        // An empty path from the chooser ends the command with no record and no message.
        if (!program.empty()) {
            AssociateFileType(services, owner, program, u"." + std::u16string(entry.type));
        }
        return;
    }
}
