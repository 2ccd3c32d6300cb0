#include "tests/support/fakes.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QString>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "core/text.h"
#include "platform/ui/menu_bar.h"
#include "platform/ui/qt_text.h"

int FakeMessageBoxes::Show(QWidget* parent, std::u16string_view text, MessageKind kind) {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    shown.push_back(
        {std::u16string(text), kind, cursor && cursor->shape() == Qt::WaitCursor, parent});
    if (kind != MessageKind::Question && kind != MessageKind::SaveQuestion) {
        return 1;
    }
    if (answers.empty()) {
        return IDYES;
    }
    int answer = answers.front();
    answers.pop_front();
    return answer;
}

std::vector<std::u16string> FakeMessageBoxes::Texts() const {
    std::vector<std::u16string> texts;
    for (const auto& m : shown) {
        texts.push_back(m.text);
    }
    return texts;
}

int FakeFileChooser::Answer(FileChooserRequest& request, bool save) {
    requests.push_back(request);
    wasSave.push_back(save);
    if (answers.empty() || answers.front().empty()) {
        if (!answers.empty()) {
            answers.pop_front();
        }
        return 0;
    }
    request.file = answers.front();
    answers.pop_front();
    return 1;
}

int FakeFileChooser::GetOpenFileName(FileChooserRequest& request) {
    return Answer(request, false);
}
int FakeFileChooser::GetSaveFileName(FileChooserRequest& request) {
    return Answer(request, true);
}

bool FakeShell::OpenFile(std::u16string_view devicePath, std::u16string_view verb) {
    opened.push_back({std::u16string(devicePath), std::u16string(verb)});
    return accept;
}

bool FakeShell::CreateShortcut(std::u16string_view devicePath, std::u16string_view commandLine) {
    shortcuts.emplace_back(std::u16string(devicePath), std::u16string(commandLine));
    return shortcutSucceeds;
}

int FakeModalRunner::RunDialog(QDialog& dialog) {
    dialogsRun.push_back(dialog.objectName());
    if (dialogScripts.empty()) {
        return QDialog::Rejected;
    }
    auto script = std::move(dialogScripts.front());
    dialogScripts.pop_front();
    return script(dialog);
}

QAction* FakeModalRunner::RunMenu(QMenu& menu, const QPoint&) {
    std::vector<QString> texts;
    for (QAction* action : menu.actions()) {
        texts.push_back(action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    menusShown.push_back(texts);
    std::vector<QString> keys;
    for (QAction* action : menu.actions()) {
        keys.push_back(action->shortcut().toString());
    }
    menuKeysShown.push_back(keys);
    int wanted = 0;
    if (!menuAnswers.empty()) {
        wanted = menuAnswers.front();
        menuAnswers.pop_front();
    }
    for (QAction* action : menu.actions()) {
        if (wanted != 0 && CommandOf(action) == wanted) {
            return action;
        }
    }
    return nullptr;
}

std::u16string FakeLocaleClock::ShortDateText(std::int64_t unixSeconds) const {
    time_t t = static_cast<time_t>(unixSeconds);
    tm parts{};
    gmtime_r(&t, &parts);
    char text[32];
    strftime(text, sizeof text, "%Y-%m-%d", &parts);
    return Widen(text);
}

std::u16string FakeLocaleClock::DefaultTimeText(std::int64_t unixSeconds) const {
    time_t t = static_cast<time_t>(unixSeconds);
    tm parts{};
    gmtime_r(&t, &parts);
    int hour = parts.tm_hour % 12 == 0 ? 12 : parts.tm_hour % 12;
    char text[32];
    snprintf(text, sizeof text, "%d:%02d %s", hour, parts.tm_min, parts.tm_hour < 12 ? "Am" : "Pm");
    return Widen(text);
}

std::string Narrow(std::u16string_view text) {
    return ToUtf8(text);
}

TestDevice::TestDevice() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tunewright-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("mkdtemp failed");
    }
    base = pattern;
    root = base / "home";
    cardRoot = base / "media";
    std::filesystem::create_directories(root);
    std::filesystem::create_directories(cardRoot);
    // The desktop's folders (its applications, the copies handed to players) are the device's
    // own, so no test sees or touches the machine's.
    desktop = base / "desktop";
    for (const char* folder : {"data", "system", "run"}) {
        std::filesystem::create_directories(desktop / folder);
    }
    for (const auto& [variable, folder] :
         {std::pair{"XDG_DATA_HOME", "data"}, std::pair{"XDG_DATA_DIRS", "system"},
          std::pair{"XDG_RUNTIME_DIR", "run"}}) {
        const char* value = std::getenv(variable);
        savedEnvironment.emplace_back(variable,
                                      value ? std::optional<std::string>(value) : std::nullopt);
        setenv(variable, (desktop / folder).c_str(), 1);
    }
    registry = std::make_unique<SqliteRegistryStore>((base / "registry.db").string());
    Rebuild();
}

TestDevice::~TestDevice() {
    for (const auto& [variable, value] : savedEnvironment) {
        if (value) {
            setenv(variable.c_str(), value->c_str(), 1);
        } else {
            unsetenv(variable.c_str());
        }
    }
    std::error_code ignored;
    std::filesystem::permissions(base, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(base, ignored);
}

void TestDevice::Rebuild() {
    // The card list is read at each operation, as the mount table is.
    files = std::make_unique<DeviceFileSystem>(DeviceFileSystem::WithCardSource(
        root.string(), [this] { return std::make_shared<const std::vector<CardMount>>(cards); }));
    services = std::make_unique<Services>(Services{*files, *registry, shell, clock, screen,
                                                   messages, chooser, modal, PlatformVersion{},
                                                   "/opt/tunewright/bin/tunewright"});
}

void TestDevice::AddCard(const std::u16string& name) {
    auto mount = cardRoot / Narrow(name);
    std::filesystem::create_directories(mount);
    cards.push_back({name, mount.string()});
}

void TestDevice::RemoveCard(const std::u16string& name) {
    std::erase_if(cards, [&](const CardMount& card) { return card.name == name; });
}

std::filesystem::path TestDevice::Host(std::u16string_view devicePath) const {
    std::string path = Narrow(devicePath);
    for (const auto& card : cards) {
        std::string prefix = "\\" + Narrow(card.name);
        if (path.rfind(prefix, 0) == 0 &&
            (path.size() == prefix.size() || path[prefix.size()] == '\\')) {
            std::string rest = path.substr(prefix.size());
            for (char& c : rest) {
                if (c == '\\')
                    c = '/';
            }
            return std::filesystem::path(card.hostPath + rest);
        }
    }
    for (char& c : path) {
        if (c == '\\')
            c = '/';
    }
    return std::filesystem::path(root.string() + path);
}

std::filesystem::path TestDevice::Write(std::u16string_view devicePath, std::string_view bytes) {
    auto host = Host(devicePath);
    std::filesystem::create_directories(host.parent_path());
    std::ofstream out(host, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return host;
}

void TestDevice::MakeFolder(std::u16string_view devicePath) {
    std::filesystem::create_directories(Host(devicePath));
}

std::string TestDevice::Read(std::u16string_view devicePath) const {
    std::ifstream in(Host(devicePath), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
