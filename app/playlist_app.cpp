#include "app/playlist_app.h"

#include <QApplication>
#include <QFile>

#include "app/companion_windows.h"
#include "core/command_line.h"
#include "core/playlist.h"
#include "editor/editor_dialog.h"
#include "platform/device_file_system.h"
#include "platform/platform_info.h"
#include "platform/registry_store.h"
#include "platform/shell.h"
#include "platform/ui/file_chooser_dialog.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/screen.h"
#include "platform/ui/services.h"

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

    DeviceFileSystem files = DeviceFileSystem::ForCurrentUser();
    RegistryStore registry(RegistryStore::DefaultPath());
    DesktopShell shell(files, &registry);
    SystemLocaleClock clock;
    QtScreen screen;
    QtMessageBoxes messages;
    QtModalRunner modal;
    QtFileChooser chooser(files, messages, modal);
    Services services{files,
                      registry,
                      shell,
                      clock,
                      screen,
                      messages,
                      chooser,
                      modal,
                      PlatformVersion{},
                      ProgramHostPath()};
    SharedState state;
    CompanionWindows companions;
    RunEditor(services, state, companions, ArgumentText(arguments, files));
    return 0;
}
