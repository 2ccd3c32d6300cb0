/*
 * Turns the program's arguments into one start text and runs the editor on it. Run answers the
 * options first, then makes the QApplication, the services and the shared state, has ArgumentText
 * convert what is left to a device path where it can, and gives the result to RunEditor. RunEditor
 * classifies that text again, so ArgumentText hands on only text and the flag for further
 * playlists, not a mode.
 */
#include "app/playlist_app.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QUrl>
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "app/companion_windows.h"
#include "app/desktop_services.h"
#include "app/start_options.h"
#include "core/command_line.h"
#include "core/playlist.h"
#include "core/shared_state.h"
#include "core/version.h"
#include "editor/editor_dialog.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/translations.h"

namespace {

// The device path an argument stands for: a device path as it is, a host path (relative to the
// working folder) or a local file:// URL inside the device converted; nullopt for anything else.
std::optional<std::u16string> DeviceFormOf(const QString& argument, const DeviceFileSystem& files) {
    // Tested first, since a host path may hold a backslash too: "\Music\a.m3u" would otherwise be
    // looked up in the working folder.
    if (argument.startsWith(QLatin1Char('\\'))) {
        return FromQString(argument);
    }
    QString host;
    if (argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        QUrl url(argument);
        // "localhost" names this machine, as no host does.
        if (url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) {
            url.setHost(QString());
        }
        if (!url.isLocalFile() || !url.host().isEmpty()) {
            return std::nullopt;
        }
        host = url.toLocalFile();
    } else if (argument.isEmpty() || argument.startsWith(QLatin1Char('-'))) {
        // An empty argument would resolve to the working folder itself, and "-p" to a file of that
        // name.
        return std::nullopt;
    } else {
        // An absolute path passes through; "../a.m3u" in /home/x/Music becomes /home/x/a.m3u.
        host = QDir::cleanPath(QDir::current().absoluteFilePath(argument));
    }
    return files.DevicePathOf(QFile::encodeName(host).toStdString());
}

bool NamesPlaylistFile(const std::optional<std::u16string>& path, const DeviceFileSystem& files) {
    if (!path || ClassifyCommandLine(*path).mode != StartOpenPlaylist) {
        return false;
    }
    // The playlist type was decided from the text alone; here the path must also exist and not be
    // a folder, so a folder called "x.m3u" does not count.
    const auto attributes = files.Attributes(*path);
    return attributes && (*attributes & FileAttributeDirectory) == 0;
}

}  // namespace

StartArguments PlaylistApp::ArgumentText(const QStringList& arguments,
                                         const DeviceFileSystem& files) {
    const QString joined = arguments.join(QLatin1Char(' '));
    // A name with blanks may arrive in pieces: "My" and "List.m3u" are tried as "My List.m3u"
    // before either is tried alone.
    if (const auto path = DeviceFormOf(joined, files); NamesPlaylistFile(path, files)) {
        return {*path};
    }
    if (arguments.size() > 1) {
        for (qsizetype first = 0; first < arguments.size(); ++first) {
            const auto path = DeviceFormOf(arguments[first], files);
            if (!NamesPlaylistFile(path, files)) {
                continue;
            }
            StartArguments start{*path};
            // Looks at the arguments before the chosen one too, and by type only: for "gone.m3u
            // b.m3u", where just the second exists, the text is b.m3u and morePlaylists is true.
            for (qsizetype other = 0; other < arguments.size(); ++other) {
                const auto more =
                    other == first ? std::nullopt : DeviceFormOf(arguments[other], files);
                start.morePlaylists =
                    start.morePlaylists ||
                    (more && ClassifyCommandLine(*more).mode == StartOpenPlaylist);
            }
            return start;
        }
    } else if (const auto path = DeviceFormOf(joined, files);
               path && ClassifyCommandLine(*path).mode == StartOpenPlaylist) {
        // Reached with one argument at most: a playlist path that names no file is still handed on
        // in its device form.
        return {*path};
    }
    // No arguments give an empty text here, "-p" stays "-p", and several that name no playlist
    // file stay joined by blanks.
    return {FromQString(joined)};
}

bool PlaylistApp::RunEditor(Services& services, SharedState& state, EditorCompanions& companions,
                            const StartArguments& arguments) {
    ClassifiedCommandLine start = ClassifyCommandLine(arguments.text);
    EditorDialog editor(services, state, companions);
    // Text that is still there in normal mode is what no start mode claimed; with no arguments
    // there is none and nothing is said.
    if (start.mode == StartNormal && !start.text.empty()) {
        editor.ShowMessage(
            Translated("PlaylistApp", "The playlist could not be opened.") + u"\n\n" + start.text,
            MessageKind::Plain);
    }
    if (arguments.morePlaylists) {
        editor.ShowMessage(FromQString(TranslatedText("PlaylistApp", OnlyFirstPlaylistText)),
                           MessageKind::Plain);
    }
    // The text is moved away here, so the message above has to read it first.
    editor.SetStartMode(start.mode, std::move(start.text));
    // False means that the editor closed itself while starting, so no modal run may follow.
    if (!editor.StartUp()) {
        return false;
    }
    services.modal.RunDialog(editor);
    return true;
}

// The range begins at argv + min(argc, 1), which skips the program name and stays empty, not out
// of bounds, when argc is 0.
int PlaylistApp::Run(int argc, char** argv) {
    // The options are answered before the display is opened, so they work without one.
    switch (StartRequestOf(std::vector<std::string>(argv + std::min(argc, 1), argv + argc),
                           QtOptions::Present)) {
        case StartRequest::Help:
            PrintEditorUsage(std::cout);
            return 0;
        case StartRequest::Version:
            PrintEditorVersion(std::cout);
            return 0;
        case StartRequest::UnknownOption:
            PrintEditorUsage(std::cerr);
            return 2;
        case StartRequest::Editor:
            break;
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tunewright"));
    QApplication::setApplicationVersion(ToQString(AppVersion));
    // Has to come before RunEditor, which translates its messages as it makes them.
    InstallTranslations(application, QLocale::system().uiLanguages());
    QStringList arguments = QApplication::arguments();
    if (!arguments.isEmpty()) {
        arguments.removeFirst();  // the program itself
    }
    // Qt has taken its own options out; what is left of them belongs to another platform.
    std::vector<std::string> left;
    for (const QString& argument : arguments) {
        left.push_back(argument.toStdString());
    }
    // The first test lets "-display :0" through as one of Qt's options; if the platform in use did
    // not take it, it is still in the list and is refused here with status 2.
    if (StartRequestOf(left, QtOptions::TakenOut) == StartRequest::UnknownOption) {
        PrintEditorUsage(std::cerr);
        return 2;
    }

    // Locals are destroyed in reverse order, so the services outlive the state and the companions
    // used with them.
    DesktopServices desktop(DeviceFileSystem::ForCurrentUser(), SqliteRegistryStore::DefaultPath());
    SharedState state;
    CompanionWindows companions;
    RunEditor(desktop.Get(), state, companions, ArgumentText(arguments, desktop.Get().files));
    return 0;
}
