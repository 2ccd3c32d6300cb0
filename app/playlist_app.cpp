#include "app/playlist_app.h"

#include <QApplication>
#include <QFile>
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "app/companion_windows.h"
#include "app/desktop_services.h"
#include "app/start_options.h"
#include "core/command_line.h"
#include "core/playlist.h"
#include "core/version.h"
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
    // --help and --version answer before the display is opened, so they work without one.
    switch (StartRequestOf(std::vector<std::string>(argv + std::min(argc, 1), argv + argc))) {
        case StartRequest::Help:
            PrintEditorUsage(std::cout);
            return 0;
        case StartRequest::Version:
            PrintEditorVersion(std::cout);
            return 0;
        default:
            break;
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tunewright"));
    QApplication::setApplicationVersion(ToQString(AppVersion));
    QStringList arguments = QApplication::arguments();
    if (!arguments.isEmpty()) {
        arguments.removeFirst();  // the program itself
    }
    // Qt has taken its own options out; whatever option is left is not one of ours.
    std::vector<std::string> left;
    for (const QString& argument : arguments) {
        left.push_back(argument.toStdString());
    }
    if (StartRequestOf(left) == StartRequest::UnknownOption) {
        PrintEditorUsage(std::cerr);
        return 2;
    }

    DesktopServices desktop(DeviceFileSystem::ForCurrentUser(), RegistryStore::DefaultPath());
    SharedState state;
    CompanionWindows companions;
    RunEditor(desktop.Get(), state, companions, ArgumentText(arguments, desktop.Get().files));
    return 0;
}
