// tunewright-screenshots OUTPUT_DIR [LANGUAGE]: renders the editor over a sample device in a
// temporary folder (toolbar mode, soft-key mode, its two popups, the Add URL dialog), the
// companion windows and the icon at its sizes to PNG files. With a LANGUAGE ("de") the windows
// speak it and each picture's name ends in "-LANGUAGE" (the icon is left out). Run it with
// QT_QPA_PLATFORM=offscreen.

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/companion_windows.h"
#include "app/desktop_services.h"
#include "core/asx.h"
#include "core/audio_manager_list.h"
#include "core/playlist.h"
#include "core/shared_state.h"
#include "editor/add_url_dialog.h"
#include "editor/editor_dialog.h"
#include "editor/entry_list_ctrl.h"
#include "folderimport/folder_picker_dialog.h"
#include "headless/settings_store.h"
#include "library/audio_manager_browser_dialog.h"
#include "library/browser_lists.h"
#include "library/playlist_browser_dialog.h"
#include "platform/device_file_system.h"
#include "platform/registry_store.h"
#include "platform/ui/dialog_controls.h"
#include "platform/ui/gesture_view.h"
#include "platform/ui/menu_bar.h"
#include "platform/ui/screen.h"
#include "platform/ui/services.h"
#include "platform/ui/translations.h"
#include "podcasts/podcast_dialog.h"
#include "resources/images.h"
#include "resources/resource_ids.h"

namespace {

// The VGA handheld the window was designed for.
class HandheldScreen final : public Screen {
  public:
    // The widget is ignored, so the pictures do not depend on the screen of the machine that draws
    // them.
    ScreenMetrics Metrics(const QWidget*) const override { return {480, 640, 192}; }
};

// Ten entries, seven of them with a file on the sample device: the two stream addresses get none,
// and neither does the one with "Missing" in its name, so the list also shows entries without a
// file.
const char16_t* const SampleEntries[] = {
    u"\\Music\\Nightdrive\\01 Neon Avenue.mp3",
    u"\\Music\\Nightdrive\\02 Low Tide.mp3",
    u"\\Music\\Nightdrive\\03 Glass Harbour.mp3",
    u"\\Storage Card\\Music\\Field Notes\\Morning Rain.wma",
    u"\\Storage Card\\Music\\Field Notes\\Paper Boats.wma",
    u"http://radio.example.org/jazz.mp3",
    u"mms://stream.example.net/live",
    u"\\Music\\Old Mixes\\Missing Track.mp3",
    u"file://\\My Documents\\Voice Memo 12.wma",
    u"\\Music\\Nightdrive\\04 Satellite Hearts.mp3",
};

// A device in a temporary folder with its own registry database, plus the state and companions
// that its editors share. An editor from Editor() works on these members, so the device has to
// outlive it.
class SampleDevice {
  public:
    // Only the screen is replaced; the two null overrides leave the desktop's own message boxes
    // and modal runner in place. After the members are set up, the body fills the device with the
    // files and settings that the windows show.
    explicit SampleDevice(const std::filesystem::path& base)
        : home(base / "home"),
          desktop(DeviceFileSystem(home.string(), {}), (base / "registry.db").string(),
                  {&screen, nullptr, nullptr}),
          services(desktop.Get()),
          files(services.files),
          registry(services.registry) {
        for (const char16_t* entry : SampleEntries) {
            std::u16string path(entry);
            if (path.starts_with(u"file://")) {
                path.erase(0, 7);
            }
            if (path.starts_with(u"\\") && path.find(u"Missing") == std::u16string::npos) {
                Write(path);
            }
        }
        files.ReplaceFile(u"\\My Documents\\Road Trip.asx",
                          AsxBytes({std::begin(SampleEntries), std::end(SampleEntries)}));
        files.ReplaceFile(u"\\My Documents\\Evening.m3u",
                          "\\Music\\Nightdrive\\02 Low Tide.mp3\r\n");
        for (const char16_t* episode : {u"\\Podcasts\\News 0412.mp3", u"\\Podcasts\\News 0413.mp3",
                                        u"\\Podcasts\\Science Hour 88.mp3"}) {
            Write(episode);
        }
        // Points the podcast setting at the folder the episodes were just written to.
        SavePodcastFolder(registry, u"\\Podcasts\\");
        for (const char16_t* list : {u"Favourites", u"Workout"}) {
            Write(std::u16string(AudioManagerFolderDefault) + u"\\" + list);
        }
    }

    std::unique_ptr<EditorDialog> Editor(bool softkeys) {
        // Saved before the editor is made, so that the new editor finds the mode in the registry.
        SaveSoftkeyMode(registry, softkeys);
        auto editor = std::make_unique<EditorDialog>(services, state, companions);
        editor->SetStartMode(StartOpenPlaylist, u"\\My Documents\\Road Trip.asx");
        editor->StartUp();
        // Shown without a modal run, so control comes back to the caller; the pending events are
        // handled first, so that layout and painting are done before a picture is taken.
        editor->show();
        QApplication::processEvents();
        return editor;
    }

    Services& Svc() { return services; }
    SharedState& State() { return state; }
    PodcastState& Podcasts() { return podcasts; }

  private:
    // Needs a path that begins with a backslash, since the first character is dropped unseen.
    // "\Storage Card\Music\a.mp3" makes the folders Storage Card and Music under home and leaves
    // "a.mp3" as the file name.
    void Write(const std::u16string& devicePath) {
        std::filesystem::path host = home;
        std::u16string rest = devicePath.substr(1);
        for (std::size_t slash; (slash = rest.find(u'\\')) != std::u16string::npos;) {
            host /= std::filesystem::path(rest.substr(0, slash));
            rest.erase(0, slash + 1);
        }
        std::filesystem::create_directories(host);
        // The stream is a temporary, so the file is written and closed when the statement ends.
        std::ofstream(host / std::filesystem::path(rest)) << "sample";
    }

    // The order matters, as members are made in the order of declaration: home and screen are used
    // to build desktop, and the three references below are bound to what desktop owns.
    std::filesystem::path home;
    HandheldScreen screen;
    DesktopServices desktop;
    Services& services;
    DeviceFileSystem& files;
    RegistryStore& registry;
    SharedState state;
    PodcastState podcasts;
    CompanionWindows companions;
};

// Reports a failure and returns false instead of ending the program, so the caller can go on with
// the other pictures. Each path written goes to standard output.
bool Save(const QPixmap& picture, const std::filesystem::path& file) {
    if (!picture.save(QString::fromStdString(file.string()), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        return false;
    }
    std::printf("%s\n", file.c_str());
    return true;
}

// The editor with one of its popups open above its button, as a person sees it.
QPixmap WithPopup(EditorDialog& editor, int button) {
    QMenu* menu = editor.Bar().ButtonMenu(button);
    QPixmap picture = editor.grab();
    // The menu is never shown, so it has to be given its style and its full size by hand before it
    // is grabbed.
    menu->ensurePolished();
    menu->adjustSize();
    const QPixmap popup = menu->grab();
    QWidget* opener = editor.Bar().ButtonFor(button);
    // Without a widget for the button, the popup goes to the lower left corner of the editor.
    QPoint corner = opener ? opener->mapTo(&editor, QPoint(0, 0)) : QPoint(0, editor.height());
    // Puts the lower edge of the popup on the upper edge of the button.
    corner.ry() -= popup.height();
    // Moves the popup left when it would run over the right edge: in an editor 480 wide, a popup
    // of 200 above a button at 400 starts at 280.
    corner.setX(std::min(corner.x(), editor.width() - popup.width()));
    QPainter painter(&picture);
    painter.drawPixmap(corner, popup);
    return picture;
}

// The application icon as the icon theme installs it, each size drawn at that size (the largest,
// 512, is left out to keep the picture narrow), with its size beneath.
QPixmap IconSizes() {
    const int gap = 16, label = 24, tallest = 256;
    int width = gap;
    for (int size : AppIconSizes) {
        // Has to leave out the same sizes as the drawing loop below, or the picture would be too
        // narrow or end in an empty strip.
        width += size <= tallest ? size + gap : 0;
    }
    QPixmap picture(width, gap + tallest + label + gap);
    picture.fill(QColor("#f4f4f4"));
    QPainter painter(&picture);
    int x = gap;
    for (int size : AppIconSizes) {
        if (size > tallest) {
            continue;
        }
        // Lines the icons up at their lower edge: a 48 pixel icon starts at 16 + 256 - 48 = 224
        // and ends at 272, where the row of labels begins.
        painter.drawImage(x, gap + tallest - size, AppIconImage(size));
        // The box reaches half a gap past the icon on both sides, which gives small icons room for
        // their number and keeps neighbouring boxes from overlapping.
        painter.drawText(QRect(x - gap / 2, gap + tallest, size + gap, label), Qt::AlignCenter,
                         QString::number(size));
        x += size + gap;
    }
    return picture;
}

}  // namespace

int main(int argc, char** argv) {
    // The last 0 keeps a platform the user has already set. It has to be done before the
    // QApplication, which reads the variable when it is made.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    // Counted after the QApplication is made, because that takes Qt's own options out of argc and
    // argv.
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: tunewright-screenshots OUTPUT_DIR [LANGUAGE]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const QString language = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();
    // An empty result means that nothing was installed for the language; stopping here avoids
    // pictures named for a language they do not show.
    if (!language.isEmpty() && InstallTranslations(application, {language}).isEmpty()) {
        std::fprintf(stderr, "no translation for %s\n", argv[2]);
        return 2;
    }
    const std::string suffix = language.isEmpty() ? "" : "-" + language.toStdString();
    // With "de", "add-url" becomes "add-url-de.png" in the output folder.
    const auto name = [&](const char* picture) { return out / (picture + suffix + ".png"); };
    std::filesystem::create_directories(out);

    std::string pattern =
        (std::filesystem::temp_directory_path() / "tunewright-shots-XXXXXX").string();
    // mkdtemp writes the name it chose over the X's in pattern, so from here on pattern is the
    // real folder, used for the device and for the removal at the end.
    if (mkdtemp(pattern.data()) == nullptr) {
        return 1;
    }
    // Gathered with &=, which still calls Save after an earlier failure; && would skip the
    // remaining pictures.
    bool ok = true;
    {
        // The inner block ends the device, and with it the open registry database, before the
        // folder is removed.
        SampleDevice device(pattern);
        auto toolbar = device.Editor(false);
        toolbar->List().SelectRow(2);
        ok &= Save(toolbar->grab(), name("editor-toolbar"));
        ok &= Save(WithPopup(*toolbar, ID_MENUBAR_FILE), name("editor-file-menu"));
        ok &= Save(WithPopup(*toolbar, ID_MENUBAR_MENU), name("editor-menu-menu"));

        // This dialog and those below are locals with the editor as their parent. Declared after
        // it, they are destroyed first and leave its list of children; the other way round the
        // editor would delete them as well.
        AddUrlDialog addUrl(device.Svc().messages, toolbar.get());
        addUrl.findChild<QLineEdit*>(ControlName(u"edit", IDC_URL))
            ->setText(QStringLiteral("http://radio.example.org/jazz.mp3"));
        addUrl.show();
        QApplication::processEvents();
        ok &= Save(addUrl.grab(), name("add-url"));
        addUrl.hide();

        // The companions, each over the editor as the editor opens it.
        const auto shoot = [&](QWidget& window, const char* picture) {
            // Shown, not run as a modal dialog, so the call returns and the picture can be taken.
            window.show();
            QApplication::processEvents();
            ok &= Save(window.grab(), name(picture));
            window.hide();
        };
        PlaylistBrowserDialog browser(device.Svc(), device.State(), toolbar.get());
        SelectListRow(browser.List(), 0);
        shoot(browser, "playlist-browser");
        AudioManagerBrowserDialog audioManager(device.Svc(), toolbar.get());
        shoot(audioManager, "audio-manager-browser");
        PodcastDialog podcasts(device.Svc(), device.Podcasts(), false, toolbar.get());
        shoot(podcasts, "podcast-manager");
        // Starts in a folder that exists on the device because sample tracks were written there.
        FolderPickerDialog picker(device.Svc(), u"\\Music\\Nightdrive\\", toolbar.get());
        shoot(picker, "folder-picker");
        toolbar->hide();

        // A second editor over the same device, since the mode was saved anew for it; the first is
        // hidden but lives until the block ends.
        auto softkeys = device.Editor(true);
        softkeys->List().SelectRow(5);
        ok &= Save(softkeys->grab(), name("editor-softkeys"));
    }
    // The icon picture holds only numbers, so it is made once, in the run without a language.
    if (language.isEmpty()) {
        ok &= Save(IconSizes(), out / "icon-sizes.png");
    }
    std::filesystem::remove_all(pattern);
    return ok ? 0 : 1;
}
