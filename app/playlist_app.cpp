#include "app/playlist_app.h"

#include <QApplication>
#include <QFile>

#include "app/companion_windows.h"
#include "app/desktop_services.h"
#include "core/command_line.h"
#include "core/playlist.h"
#include "editor/editor_dialog.h"
#include "platform/ui/qt_text.h"

std::u16string PlaylistApp::ArgumentText(const QStringList& arguments,
                                         const DeviceFileSystem& files) {
    std::u16string text;
    for (const QString& argument : arguments) {
        if (!text.empty()) {
            text += u' ';
        }
        std::optional<std::u16string> devicePath;
        if (argument.startsWith(QLatin1Char('/'))) {
            devicePath = files.DevicePathOf(QFile::encodeName(argument).toStdString());
        }
        text += devicePath ? *devicePath : FromQString(argument);
    }
    return text;
}

bool PlaylistApp::RunEditor(Services& services, SharedState& state, EditorCompanions& companions,
                            std::u16string_view argumentText) {
    ClassifiedCommandLine start = ClassifyCommandLine(argumentText);
    EditorDialog editor(services, state, companions);
    editor.SetStartMode(start.mode, std::move(start.text));
    if (!editor.StartUp()) {
        return false;
    }
    services.modal.RunDialog(editor);
    return true;
}

int PlaylistApp::Run(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tunewright"));
    QApplication::setApplicationVersion(ToQString(AppVersion));
    QStringList arguments = QApplication::arguments();
    if (!arguments.isEmpty()) {
        arguments.removeFirst();  // the program itself
    }

    DesktopServices desktop(DeviceFileSystem::ForCurrentUser(), RegistryStore::DefaultPath());
    SharedState state;
    CompanionWindows companions;
    RunEditor(desktop.Get(), state, companions, ArgumentText(arguments, desktop.Get().files));
    return 0;
}
