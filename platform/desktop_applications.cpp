/*
 * Finds the installed applications from their desktop entries and turns an Exec line into an open
 * command. EntryFiles walks the data folders in order of precedence and keeps the first file of
 * each id; InstalledApplication then parses a file and drops it when its program is absent. Both
 * lookups go this way and read the disk anew on each call. An empty id marks an unusable entry at
 * every stage. Exec is decoded in order, string escapes first and quoting second, while its field
 * codes stay until RecordCommandOf replaces them.
 */
#include "platform/desktop_applications.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "core/text.h"
#include "platform/shell.h"

namespace {

// The string escapes of a desktop-entry value: \s \n \t \r \\.
std::string Unescape(std::string_view value) {
    // First of the two decoding stages of Exec: inside its quotes, \\$ in the file becomes \$ here
    // and $ in SplitExec. A backslash that ends the value is kept.
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            switch (value[++i]) {
                case 's':
                    text += ' ';
                    continue;
                case 'n':
                    text += '\n';
                    continue;
                case 't':
                    text += '\t';
                    continue;
                case 'r':
                    text += '\r';
                    continue;
                case '\\':
                    text += '\\';
                    continue;
                default:  // not a string escape: Exec's quoting reads it
                    text += '\\';
                    text += value[i];
                    continue;
            }
        }
        text += value[i];
    }
    return text;
}

// Exec's own quoting: blanks separate arguments; inside double quotes, \ escapes " ` $ and \.
std::vector<std::string> SplitExec(std::string_view exec) {
    std::vector<std::string> arguments;
    std::string current;
    // Kept apart from current being empty, so that "" counts as an empty argument. Quotes may also
    // start or end inside an argument: "a b"c is the single argument a bc.
    bool inArgument = false;
    bool quoted = false;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        char c = exec[i];
        if (quoted) {
            if (c == '\\' && i + 1 < exec.size()) {
                // Takes the next character as it is, whichever it is, so an escaped quote does not
                // end the quoted part.
                current += exec[++i];
            } else if (c == '"') {
                quoted = false;
            } else {
                current += c;
            }
        } else if (c == '"') {
            quoted = inArgument = true;
        } else if (c == ' ' || c == '\t') {
            if (inArgument) {
                arguments.push_back(std::move(current));
                current.clear();
                inArgument = false;
            }
        } else {
            current += c;
            inArgument = true;
        }
    }
    // The last argument has no blank after it to end it. An unclosed quote ends here too, with
    // what was read so far.
    if (inArgument) {
        arguments.push_back(std::move(current));
    }
    return arguments;
}

// Empty items are dropped, so "a;;b;" gives a and b, and the closing separator of a MimeType list
// adds nothing.
std::vector<std::string> SplitList(std::string_view value, char separator) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start < value.size()) {
        std::size_t end = value.find(separator, start);
        if (end == std::string_view::npos) {
            end = value.size();
        }
        if (end > start) {
            items.emplace_back(value.substr(start, end - start));
        }
        start = end + 1;
    }
    return items;
}

// "de_DE.UTF-8@euro" gives {"de_DE@euro", "de_DE", "de@euro", "de"}, the lookup order of
// localised keys.
std::vector<std::string> LocaleKeys() {
    // The first variable that is set and not empty decides alone, LC_ALL before the others.
    const char* locale = nullptr;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(variable); value && *value) {
            locale = value;
            break;
        }
    }
    if (!locale) {
        return {};
    }
    std::string text(locale);
    std::string modifier;
    if (auto at = text.find('@'); at != std::string::npos) {
        // The modifier keeps its "@", so it can be appended to a key directly.
        modifier = text.substr(at);
        text.resize(at);
    }
    // Without a dot find gives npos, and the minimum keeps the whole text. The language below
    // relies on substr in the same way when there is no "_".
    text.resize(std::min(text.size(), text.find('.')));
    std::string language = text.substr(0, text.find('_'));
    std::vector<std::string> keys;
    for (const std::string& key : {text + modifier, text, language + modifier, language}) {
        // The forms coincide when parts are missing: plain "de" makes four equal keys, of which
        // one is kept.
        if (!key.empty() && std::find(keys.begin(), keys.end(), key) == keys.end()) {
            keys.push_back(key);
        }
    }
    return keys;
}

// The order is the precedence, as EntryFiles keeps the first file of an id: the user's folder
// comes before the system's. Relative paths are ignored, and a relative XDG_DATA_HOME falls back
// to HOME like an unset one.
std::vector<std::string> DataFolders() {
    std::vector<std::string> folders;
    const char* home = std::getenv("XDG_DATA_HOME");
    if (home && home[0] == '/') {
        folders.emplace_back(home);
    } else if (const char* user = std::getenv("HOME"); user && user[0] == '/') {
        folders.push_back(std::string(user) + "/.local/share");
    }
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    for (const std::string& folder :
         SplitList(std::string(dirs && *dirs ? dirs : "/usr/local/share:/usr/share"), ':')) {
        if (folder.starts_with('/')) {
            folders.push_back(folder);
        }
    }
    return folders;
}

// Every "*.desktop" below folder, with its desktop-file id (subfolders joined by "-").
void CollectEntries(const std::string& folder, const std::string& prefix, int depth,
                    std::vector<std::pair<std::string, std::string>>& entries) {
    DIR* dir = opendir(folder.c_str());
    // A data folder without applications is normal and adds no entries.
    if (!dir) {
        return;
    }
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        // Also skips "." and "..", which would send the recursion round in circles.
        if (name.starts_with('.')) {
            continue;
        }
        std::string path = folder + "/" + name;
        struct stat status {};
        // stat follows links, so a linked entry counts and a dangling link is skipped.
        if (stat(path.c_str(), &status) != 0) {
            continue;
        }
        // The depth limit ends the recursion when a link leads back to a folder above. The id
        // grows on the way down: kde/player.desktop becomes kde-player.desktop.
        if (S_ISDIR(status.st_mode) && depth < 8) {
            CollectEntries(path, prefix + name + "-", depth + 1, entries);
        } else if (S_ISREG(status.st_mode) && name.ends_with(".desktop")) {
            entries.emplace_back(prefix + name, path);
        }
    }
    closedir(dir);
}

}  // namespace

// Collects the values first and judges them at the end, since the keys may come in any order; of a
// repeated key the last value counts.
DesktopApplication ParseDesktopEntry(std::string_view text, std::string id) {
    DesktopApplication application;
    std::string type, exec, tryExec, name, localisedName;
    // Larger than any real rank, so the first matching locale is taken.
    std::size_t localisedRank = SIZE_MAX;
    bool hidden = false;
    const std::vector<std::string> locales = LocaleKeys();
    bool inEntry = false;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (line[0] == '[') {
            // Other groups, such as those of an application's actions, have a Name and Exec of
            // their own that would overwrite the entry's.
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        std::size_t equals = line.find('=');
        if (!inEntry || equals == std::string::npos) {
            continue;
        }
        std::string key = line.substr(0, equals);
        // Blanks around "=" belong to neither side. For a key of blanks only, npos + 1 is 0 and
        // the key becomes empty, which matches nothing below.
        key.erase(key.find_last_not_of(' ') + 1);
        std::size_t valueStart = line.find_first_not_of(' ', equals + 1);
        std::string value =
            Unescape(valueStart == std::string::npos ? std::string() : line.substr(valueStart));
        if (key == "Type") {
            type = value;
        } else if (key == "Name") {
            name = value;
        } else if (key.starts_with("Name[") && key.ends_with("]")) {
            // "Name[de]" has 8 characters, so 2 are taken from position 5: "de". A lower rank is
            // the closer match, so for de_DE the name under [de_DE] wins over [de] whichever line
            // comes first.
            auto rank = std::find(locales.begin(), locales.end(), key.substr(5, key.size() - 6));
            if (rank != locales.end() &&
                static_cast<std::size_t>(rank - locales.begin()) < localisedRank) {
                localisedRank = static_cast<std::size_t>(rank - locales.begin());
                localisedName = value;
            }
        } else if (key == "Icon") {
            application.icon = value;
        } else if (key == "Exec") {
            exec = value;
        } else if (key == "TryExec") {
            tryExec = value;
        } else if (key == "MimeType") {
            application.mimeTypes = SplitList(value, ';');
        } else if (key == "Hidden") {
            hidden = value == "true";
        }
    }
    application.exec = SplitExec(exec);
    application.tryExec = std::move(tryExec);
    application.name = FromUtf8(localisedName.empty() ? name : localisedName);
    // The id is set only past this check, which is what lets callers take an empty id for an
    // unusable entry.
    if (type != "Application" || hidden || application.exec.empty() || application.name.empty()) {
        return {};
    }
    application.id = std::move(id);
    return application;
}

// Needs an application that ParseDesktopEntry accepted: with no TryExec the first Exec argument is
// read, and a rejected entry has none.
bool IsInstalled(const DesktopApplication& application) {
    const std::string& program =
        application.tryExec.empty() ? application.exec.front() : application.tryExec;
    return FindHostProgram(program).has_value();
}

namespace {

// Every desktop entry of the data folders, the first of each id: an id met once stays taken,
// even by an entry that hides it.
std::vector<std::pair<std::string, std::string>> EntryFiles() {
    std::vector<std::pair<std::string, std::string>> files;
    std::set<std::string> seen;
    for (const std::string& folder : DataFolders()) {
        std::vector<std::pair<std::string, std::string>> entries;
        CollectEntries(folder + "/applications", "", 0, entries);
        for (auto& entry : entries) {
            // An id is taken before its file is parsed, so a user's entry with Hidden=true also
            // hides the system's entry of that id.
            if (seen.insert(entry.first).second) {
                files.push_back(std::move(entry));
            }
        }
    }
    return files;
}

// The entry at path parsed; an empty id unless it is an installed application.
DesktopApplication InstalledApplication(const std::string& id, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    // A file that cannot be opened leaves the text empty, which parses to an empty id.
    text << in.rdbuf();
    DesktopApplication application = ParseDesktopEntry(text.str(), id);
    // The empty id is tested first, as IsInstalled must not see an entry without Exec.
    return application.id.empty() || IsInstalled(application) ? application : DesktopApplication{};
}

}  // namespace

std::optional<DesktopApplication> ApplicationWithId(std::string_view id) {
    for (const auto& [entryId, path] : EntryFiles()) {
        if (entryId == id) {
            // Ids are unique in EntryFiles, so an unusable match ends the search instead of going
            // on. Only the matching file is parsed.
            DesktopApplication application = InstalledApplication(entryId, path);
            return application.id.empty() ? std::nullopt : std::optional(std::move(application));
        }
    }
    return std::nullopt;
}

std::vector<DesktopApplication> ApplicationsFor(const std::vector<std::string>& mimeTypes) {
    std::vector<DesktopApplication> applications;
    for (const auto& [id, path] : EntryFiles()) {
        DesktopApplication application = InstalledApplication(id, path);
        auto declares = [&](const std::string& type) {
            // Types are compared as exact strings, so a different case or a wildcard does not
            // match.
            return std::find(application.mimeTypes.begin(), application.mimeTypes.end(), type) !=
                   application.mimeTypes.end();
        };
        if (!application.id.empty() && std::any_of(mimeTypes.begin(), mimeTypes.end(), declares)) {
            applications.push_back(std::move(application));
        }
    }
    // Case is ignored, and equal names stay in the order of the data folders.
    std::stable_sort(applications.begin(), applications.end(),
                     [](const DesktopApplication& a, const DesktopApplication& b) {
                         return LowerCase(a.name) < LowerCase(b.name);
                     });
    return applications;
}

// With the name Player, the arguments player, --title, %c and %U give "player" --title Player %1.
std::u16string RecordCommandOf(const DesktopApplication& application) {
    std::u16string command;
    for (std::size_t i = 0; i < application.exec.size(); ++i) {
        const std::string& argument = application.exec[i];
        std::string text;
        for (std::size_t at = 0; at < argument.size(); ++at) {
            // A "%" at the very end has no code after it and is kept.
            if (argument[at] != '%' || at + 1 == argument.size()) {
                text += argument[at];
                continue;
            }
            switch (argument[++at]) {
                case 'f':
                case 'F':
                case 'u':
                case 'U':
                    text += "%1";
                    break;
                case 'c':
                    text += ToUtf8(application.name);
                    break;
                case '%':
                    text += '%';
                    break;
                default:  // %i, %k and the deprecated codes have no meaning in a record
                    break;
            }
        }
        // An argument that held only a dropped code, such as %i, disappears instead of leaving a
        // gap. The program at index 0 stays in any case, so the first place is always the
        // program's.
        if (i > 0 && text.empty()) {
            continue;
        }
        // One argument with a quote gives up the whole command, rather than recording one that
        // would be split differently.
        if (text.find('"') != std::string::npos) {
            return {};
        }
        // The program is quoted even without blanks, so command is no longer empty after the first
        // round and each later argument gets its separating blank.
        const bool quote = i == 0 || text.find_first_of(" \t") != std::string::npos;
        command += (command.empty() ? u"" : u" ") +
                   (quote ? u"\"" + FromUtf8(text) + u"\"" : FromUtf8(text));
    }
    return command;
}
