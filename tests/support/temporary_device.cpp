/*
 * Builds a throwaway device in a new temporary folder and deletes it when the object dies. Host
 * turns backslash device paths into host paths, and Write, MakeFolder and Read all go through it.
 * AddCard and RemoveCard change the card list that both Host and the device file system consult;
 * the file system reads it through a captured this, so the device must stay at its address. The
 * constructor redirects environment variables for the whole process and the destructor puts them
 * back, so the lifetimes of two devices must nest.
 */
#include "tests/support/temporary_device.h"

#include <stdlib.h>
#include <time.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/text.h"

bool FakeShell::OpenFile(std::u16string_view devicePath, std::u16string_view verb) {
    // Recorded whatever accept says, so a test can also check a call that was refused.
    opened.push_back({std::u16string(devicePath), std::u16string(verb)});
    return accept;
}

bool FakeShell::CreateShortcut(std::u16string_view devicePath, std::u16string_view commandLine) {
    shortcuts.emplace_back(std::u16string(devicePath), std::u16string(commandLine));
    return shortcutSucceeds;
}

std::u16string FakeLocaleClock::ShortDateText(std::int64_t unixSeconds) const {
    time_t t = static_cast<time_t>(unixSeconds);
    tm parts{};
    // UTC makes the text independent of the machine's time zone: 0 gives 1970-01-01 everywhere.
    gmtime_r(&t, &parts);
    char text[32];
    strftime(text, sizeof text, "%Y-%m-%d", &parts);
    return Widen(text);
}

std::u16string FakeLocaleClock::DefaultTimeText(std::int64_t unixSeconds) const {
    time_t t = static_cast<time_t>(unixSeconds);
    tm parts{};
    gmtime_r(&t, &parts);
    // Hours 0 and 12 both print as 12: 00:05 becomes "12:05 Am", 12:05 becomes "12:05 Pm" and
    // 13:05 becomes "1:05 Pm".
    int hour = parts.tm_hour % 12 == 0 ? 12 : parts.tm_hour % 12;
    char text[32];
    snprintf(text, sizeof text, "%d:%02d %s", hour, parts.tm_min, parts.tm_hour < 12 ? "Am" : "Pm");
    return Widen(text);
}

std::string Narrow(std::u16string_view text) {
    return ToUtf8(text);
}

TemporaryDevice::TemporaryDevice() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tunewright-test-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so pattern must be writable and names the real folder
    // only after this call.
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
        // The old value is copied before setenv replaces it. A variable that was not set is kept
        // as nullopt, so the destructor unsets it again instead of leaving it empty.
        savedEnvironment.emplace_back(variable,
                                      value ? std::optional<std::string>(value) : std::nullopt);
        setenv(variable, (desktop / folder).c_str(), 1);
    }
    // The database lies in base beside root and cardRoot, outside the folders that device paths
    // map to.
    registry = std::make_unique<SqliteRegistryStore>((base / "registry.db").string());
    // The card list is read at each operation, as the mount table is.
    files = std::make_unique<DeviceFileSystem>(DeviceFileSystem::WithCardSource(
        root.string(), [this] { return std::make_shared<const std::vector<CardMount>>(cards); }));
}

TemporaryDevice::~TemporaryDevice() {
    for (const auto& [variable, value] : savedEnvironment) {
        if (value) {
            setenv(variable.c_str(), value->c_str(), 1);
        } else {
            unsetenv(variable.c_str());
        }
    }
    std::error_code ignored;
    // Owner rights come back to base first, since remove_all cannot empty a folder it may not
    // write to. Errors go into ignored because an exception leaving a destructor would end the
    // program.
    std::filesystem::permissions(base, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(base, ignored);
}

void TemporaryDevice::AddCard(const std::u16string& name, const std::string& fileSystem) {
    auto mount = cardRoot / Narrow(name);
    // The folder is made before the card is listed, so a listed card has a folder behind it.
    std::filesystem::create_directories(mount);
    cards.push_back({name, mount.string(), fileSystem});
}

void TemporaryDevice::RemoveCard(const std::u16string& name) {
    // The name must match exactly, and an unknown name changes nothing. Afterwards Host maps paths
    // with that name to a folder under root.
    std::erase_if(cards, [&](const CardMount& card) { return card.name == name; });
}

std::filesystem::path TemporaryDevice::Host(std::u16string_view devicePath) const {
    std::string path = Narrow(devicePath);
    for (const auto& card : cards) {
        std::string prefix = "\\" + Narrow(card.name);
        // The name must end at a backslash or at the end of the path: with a card "Card", \Card
        // and \Card\a.mp3 match but \Card2\a.mp3 does not. For \Card\a.mp3 the rest is \a.mp3,
        // which is appended to the card's host folder as /a.mp3.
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
    // Joined as text, because the path operator / would take "/Music" as absolute and drop root.
    return std::filesystem::path(root.string() + path);
}

std::filesystem::path TemporaryDevice::Write(std::u16string_view devicePath,
                                             std::string_view bytes) {
    auto host = Host(devicePath);
    std::filesystem::create_directories(host.parent_path());
    // An existing file is replaced in full, and binary mode keeps the bytes as given.
    std::ofstream out(host, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return host;
}

void TemporaryDevice::MakeFolder(std::u16string_view devicePath) {
    std::filesystem::create_directories(Host(devicePath));
}

std::string TemporaryDevice::Read(std::u16string_view devicePath) const {
    std::ifstream in(Host(devicePath), std::ios::binary);
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    return std::string(std::istreambuf_iterator<char>(in), {});
}
