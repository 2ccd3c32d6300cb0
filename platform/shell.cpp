#include "platform/shell.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/m3u.h"
#include "core/playlist.h"
#include "core/playlist_file.h"
#include "core/text.h"
#include "platform/association_record.h"
#include "platform/desktop_applications.h"
#include "platform/device_file_system.h"
#include "platform/registry_store.h"

extern char** environ;

namespace {

bool IsExecutableFile(const std::string& hostPath) {
    struct stat status {};
    return stat(hostPath.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           access(hostPath.c_str(), X_OK) == 0;
}

// Only absolute PATH entries: an empty or relative entry would run whatever lies in the
// current folder.
std::optional<std::string> FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) {
            end = folders.size();
        }
        std::string folder = folders.substr(start, end - start);
        if (!folder.empty() && folder.front() == '/') {
            std::string candidate = folder + "/" + name;
            if (IsExecutableFile(candidate)) {
                return candidate;
            }
        }
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> FindHostProgram(std::string_view nameOrPath) {
    std::string name(nameOrPath);
    if (name.starts_with('/')) {
        return IsExecutableFile(name) ? std::optional<std::string>(name) : std::nullopt;
    }
    if (name.empty() || name.find('/') != std::string::npos) {
        return std::nullopt;
    }
    return FindOnPath(name);
}

namespace {

// The handheld's command-line rules as the shell applies them to its records: blanks separate
// arguments, double quotes group and are dropped, and a backslash is an ordinary character.
std::vector<std::u16string> SplitCommandLine(std::u16string_view commandLine) {
    std::vector<std::u16string> arguments;
    std::u16string current;
    bool quoted = false;
    bool inArgument = false;
    for (char16_t c : commandLine) {
        if (c == u'"') {
            quoted = !quoted;
            inArgument = true;
        } else if (!quoted && (c == u' ' || c == u'\t')) {
            if (inArgument) {
                arguments.push_back(std::move(current));
                current.clear();
                inArgument = false;
            }
        } else {
            current.push_back(c);
            inArgument = true;
        }
    }
    if (inArgument) {
        arguments.push_back(std::move(current));
    }
    return arguments;
}

// The file descriptors and signal state of every program started here: its own session, no
// terminal, output to /dev/null (or standard output to `output`), default signal handling.
class SpawnSetup {
  public:
    explicit SpawnSetup(int output = -1) {
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (output >= 0) {
            posix_spawn_file_actions_adddup2(&actions, output, 1);
        } else {
            posix_spawn_file_actions_adddup2(&actions, 2, 1);
        }
        posix_spawn_file_actions_addclosefrom_np(&actions, 3);
        posix_spawnattr_init(&attributes);
        sigset_t noSignals;
        sigset_t allSignals;
        sigemptyset(&noSignals);
        sigfillset(&allSignals);
        posix_spawnattr_setsigmask(&attributes, &noSignals);
        posix_spawnattr_setsigdefault(&attributes, &allSignals);
        posix_spawnattr_setflags(
            &attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnSetup() {
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

std::vector<char*> Argv(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    return argv;
}

// Reads one int from fd, waiting at most `wait` (forever when negative); nullopt at the end of
// the pipe or when the time ran out.
std::optional<int> ReadReport(int fd, std::chrono::milliseconds wait) {
    if (wait.count() >= 0) {
        pollfd ready{fd, POLLIN, 0};
        int got;
        while ((got = poll(&ready, 1, static_cast<int>(wait.count()))) < 0 && errno == EINTR) {
        }
        if (got <= 0) {
            return std::nullopt;
        }
    }
    int value = 0;
    ssize_t got;
    while ((got = read(fd, &value, sizeof value)) < 0 && errno == EINTR) {
    }
    if (got != static_cast<ssize_t>(sizeof value)) {
        return std::nullopt;
    }
    return value;
}

// Starts program fully detached, reparented to init so that no zombie is left behind. True
// once its exec succeeded and, when `watch` is positive, it did not end in failure within that
// time: an exit within it answers with the exit status, a program still running has taken
// the file.
bool SpawnDetached(const std::string& program, const std::vector<std::string>& arguments,
                   std::chrono::milliseconds watch = std::chrono::milliseconds(0)) {
    std::vector<char*> argv = Argv(arguments);
    // Everything is prepared before the fork; the children only spawn, wait and report.
    SpawnSetup setup;
    bool watched = watch.count() > 0;
    bool started = false;
    int report[2];
    // Close-on-exec, so the spawned program never holds the report pipe open.
    if (pipe2(report, O_CLOEXEC) != 0) {
        return false;
    }
    pid_t intermediate = fork();
    if (intermediate == 0) {
        // The watcher is the intermediate's child, so it outlives it as a child of init.
        if (fork() != 0) {
            _exit(0);
        }
        // It keeps none of the program's files (its display connection among them) open while
        // a player runs: only the report pipe, as descriptor 3.
        const int reportFd = 3;
        if (report[1] != reportFd) {
            dup2(report[1], reportFd);
        }
        close_range(reportFd + 1, ~0U, 0);
        pid_t child = 0;
        // glibc's posix_spawn returns the exec's error, so a failed start is known here.
        int error = posix_spawn(&child, program.c_str(), &setup.actions, &setup.attributes,
                                argv.data(), environ);
        ssize_t ignored = write(reportFd, &error, sizeof error);
        if (error == 0 && watched) {
            int status = 0;
            while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            // Nobody reads any more once the wait is over; the write then fails harmlessly.
            signal(SIGPIPE, SIG_IGN);
            ignored = write(reportFd, &status, sizeof status);
        }
        (void)ignored;
        _exit(0);
    }
    close(report[1]);
    if (intermediate > 0) {
        while (waitpid(intermediate, nullptr, 0) < 0 && errno == EINTR) {
        }
        started = ReadReport(report[0], std::chrono::milliseconds(-1)) == 0;
        if (started && watched) {
            auto status = ReadReport(report[0], watch);
            started = !status || (WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
        }
    }
    close(report[0]);
    return started;
}

// The standard output of a short helper program (the desktop's MIME queries), trimmed; nullopt
// when it could not run, failed or took longer than a few seconds.
std::optional<std::string> OutputOf(const std::string& program,
                                    const std::vector<std::string>& arguments) {
    constexpr int limitMs = 5000;
    std::vector<char*> argv = Argv(arguments);
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    SpawnSetup setup(output[1]);
    pid_t child = 0;
    int error = posix_spawn(&child, program.c_str(), &setup.actions, &setup.attributes, argv.data(),
                            environ);
    close(output[1]);
    std::string text;
    bool complete = false;
    if (error == 0) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        while (true) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd ready{output[0], POLLIN, 0};
            int got = poll(&ready, 1, std::max<int>(0, static_cast<int>(left.count())));
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                break;
            }
            char buffer[4096];
            ssize_t size = read(output[0], buffer, sizeof buffer);
            if (size < 0 && errno == EINTR) {
                continue;
            }
            if (size <= 0) {
                complete = size == 0;
                break;
            }
            text.append(buffer, static_cast<std::size_t>(size));
        }
        if (!complete) {
            kill(child, SIGKILL);
        }
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        complete = complete && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    close(output[0]);
    if (!complete) {
        return std::nullopt;
    }
    std::size_t first = text.find_first_not_of(" \t\r\n");
    std::size_t last = text.find_last_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The open command recorded for the file's type; nullopt without a complete record.
std::optional<std::u16string> AssociatedCommand(RegistryStore& registry,
                                                std::u16string_view devicePath) {
    std::u16string name = FileNamePart(devicePath);
    std::size_t dot = name.rfind(u'.');
    if (dot == std::u16string::npos) {
        return std::nullopt;
    }
    return ReadAssociationRecord(registry, std::u16string_view(name).substr(dot));
}

// Replaces each %1 in a command-line argument by the file's host path, byte for byte (a host
// path need not be UTF-8). A record without %1 still gets the file, as its last argument.
std::vector<std::string> ArgumentsFor(const std::vector<std::u16string>& command,
                                      const std::string& programHost, const std::string& fileHost) {
    std::vector<std::string> arguments{programHost};
    bool placed = false;
    for (std::size_t i = 1; i < command.size(); ++i) {
        std::string argument = ToUtf8(command[i]);
        for (std::size_t at = argument.find("%1"); at != std::string::npos;
             at = argument.find("%1", at + fileHost.size())) {
            argument.replace(at, 2, fileHost);
            placed = true;
        }
        arguments.push_back(std::move(argument));
    }
    if (!placed) {
        arguments.push_back(fileHost);
    }
    return arguments;
}

// Desktop-entry string escapes, applied to every value.
std::string EscapeValue(std::u16string_view text) {
    std::u16string escaped;
    for (std::size_t i = 0; i < text.size(); ++i) {
        switch (text[i]) {
            case u'\\':
                escaped += u"\\\\";
                break;
            case u'\n':
                escaped += u"\\n";
                break;
            case u'\t':
                escaped += u"\\t";
                break;
            case u'\r':
                escaped += u"\\r";
                break;
            case u' ':
                escaped += i == 0 ? u"\\s" : u" ";
                break;
            default:
                escaped.push_back(text[i]);
        }
    }
    return ToUtf8(escaped);
}

// One Exec argument: quoted when it holds a reserved character, with ", `, $ and \ escaped
// inside the quotes; a literal % is doubled so it is no field code.
std::u16string ExecArgument(std::u16string_view argument) {
    constexpr std::u16string_view reserved = u" \t\n\"'\\><~|&;$*?#()`";
    bool quote = argument.empty() || argument.find_first_of(reserved) != std::u16string_view::npos;
    std::u16string text;
    for (char16_t c : argument) {
        if (quote && (c == u'"' || c == u'`' || c == u'$' || c == u'\\')) {
            text.push_back(u'\\');
        }
        text.push_back(c);
        if (c == u'%') {
            text.push_back(u'%');
        }
    }
    return quote ? u"\"" + text + u"\"" : text;
}

// A program named by a record: a device path, an absolute host path or a name on PATH; only
// an executable regular file counts.
std::optional<std::string> ProgramOf(const DeviceFileSystem& files, std::u16string_view name) {
    if (name.starts_with(u'\\')) {
        auto program = files.HostPath(name);
        return program && IsExecutableFile(*program) ? program : std::nullopt;
    }
    return FindHostProgram(ToUtf8(name));
}

bool IsRunningProgram(const std::string& hostPath) {
    struct stat program {
    }, running{};
    return stat(hostPath.c_str(), &program) == 0 && stat("/proc/self/exe", &running) == 0 &&
           program.st_dev == running.st_dev && program.st_ino == running.st_ino;
}

// Where the copies for desktop programs go: the user's runtime folder, else the cache folder.
std::optional<std::string> HostCopyFolder() {
    std::vector<std::string> bases;
    for (const char* variable : {"XDG_RUNTIME_DIR", "XDG_CACHE_HOME"}) {
        if (const char* value = std::getenv(variable); value && value[0] == '/') {
            bases.emplace_back(value);
        }
    }
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        bases.push_back(std::string(home) + "/.cache");
        mkdir(bases.back().c_str(), 0700);
    }
    for (const std::string& base : bases) {
        std::string folder = base + "/tunewright";
        mkdir(folder.c_str(), 0700);
        struct stat status {};
        // Only a folder of the user's own: the copies name the user's files.
        if (lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
            status.st_uid == getuid() && access(folder.c_str(), W_OK) == 0) {
            return folder;
        }
    }
    return std::nullopt;
}

// A playlist's copy for the desktop, and the first of its local entries that exists, whose type
// tells which player its media would go to.
struct HostCopy {
    std::string path;
    std::optional<std::string> firstMedia;
};

// The playlist in host terms, as the M3U8 writer names entries with no playlist folder: the
// absolute host path of every local entry (also of one that is missing, even with its folder, so
// the player can say which), stream addresses as they are, with the titles and lengths the list
// has. Anything else (a host path off the device, a file address, a path relative to wherever the
// copy lies) would hand the player a file that is not on the device, and is left out.
std::string HostPlaylist(const DeviceFileSystem& files, const std::vector<PlaylistEntry>& entries,
                         std::optional<std::string>& firstMedia) {
    std::vector<PlaylistEntry> handed;
    handed.reserve(entries.size());
    for (const PlaylistEntry& entry : entries) {
        std::u16string_view path = entry.location;
        if (StartsWithIgnoreCase(path, u"file://\\")) {
            path.remove_prefix(7);
        }
        if (!path.starts_with(u'\\')) {
            if (AddressSchemeLength(entry.location) > 0 &&
                !StartsWithIgnoreCase(entry.location, u"file:")) {
                handed.push_back(entry);
            }
            continue;
        }
        if (auto host = files.HostPathAsNamed(path)) {
            handed.push_back(entry);
            if (!firstMedia && files.Exists(path)) {
                firstMedia = std::move(host);
            }
        }
    }
    return M3u8Bytes(handed, {u"", &files});
}

// A player has long read its copy by then: older copies are removed when a shell is made.
constexpr std::chrono::hours CopyLifetime(24);

// The entries of the folder `name` in `at` (the folder itself when name is "."), opened without
// following a link; each is passed with the open folder's descriptor.
template <typename EntryFunction>
void ForEachEntryIn(int at, const char* name, EntryFunction&& entry) {
    const int fd = openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    DIR* listing = fd >= 0 ? fdopendir(fd) : nullptr;
    if (!listing) {
        if (fd >= 0) {
            close(fd);
        }
        return;
    }
    while (const dirent* found = readdir(listing)) {
        const std::string_view foundName(found->d_name);
        if (foundName != "." && foundName != "..") {
            entry(fd, found->d_name);
        }
    }
    closedir(listing);
}

// Removes what is older than CopyLifetime in the copies' folder: files, and folders with the
// files in them. A link is removed, never what it names.
void RemoveOldCopies(const std::string& folder) {
    const auto oldest =
        std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() - CopyLifetime);
    ForEachEntryIn(AT_FDCWD, folder.c_str(), [&](int top, const char* name) {
        struct stat status {};
        if (fstatat(top, name, &status, AT_SYMLINK_NOFOLLOW) != 0 || status.st_mtime >= oldest) {
            return;
        }
        if (S_ISDIR(status.st_mode)) {
            ForEachEntryIn(top, name, [](int copy, const char* file) { unlinkat(copy, file, 0); });
        }
        unlinkat(top, name, S_ISDIR(status.st_mode) ? AT_REMOVEDIR : 0);
    });
}

// The copy is named after the file as it is spelled on the host, its type replaced, in a folder
// of its own: two playlists of one name never share a copy, and a player still reading an
// earlier copy keeps it.
std::optional<HostCopy> WriteHostCopy(DeviceFileSystem& files, std::u16string_view devicePath,
                                      const std::string& hostPath) {
    auto base = HostCopyFolder();
    if (!base) {
        return std::nullopt;
    }
    std::vector<PlaylistEntry> entries;
    if (!LoadPlaylistFile(files, devicePath, entries)) {
        return std::nullopt;
    }
    std::string name = hostPath.substr(hostPath.rfind('/') + 1);
    name.resize(std::min(name.size(), name.rfind('.')));
    std::string folder = *base + "/copy-XXXXXX";
    if (!mkdtemp(folder.data())) {
        return std::nullopt;
    }
    HostCopy copy{folder + "/" + name + ".m3u8", std::nullopt};
    const int fd =
        open(copy.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    const std::string bytes = HostPlaylist(files, entries, copy.firstMedia);
    bool written =
        fd >= 0 && write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    written = fd >= 0 && close(fd) == 0 && written;
    if (!written) {
        unlink(copy.path.c_str());
        rmdir(folder.c_str());
        return std::nullopt;
    }
    return copy;
}

// Runs the program of an open-command record with the file, or with the original when the
// program is this one (which edits the playlist itself); nullopt when the record names no
// program here.
std::optional<bool> RunRecordCommand(const DeviceFileSystem& files, std::u16string_view command,
                                     const std::string& hostFile, const std::string& original) {
    std::vector<std::u16string> parts = SplitCommandLine(command);
    auto program = parts.empty() ? std::nullopt : ProgramOf(files, parts[0]);
    if (!program) {
        return std::nullopt;
    }
    const std::string& file = IsRunningProgram(*program) ? original : hostFile;
    return SpawnDetached(*program, ArgumentsFor(parts, *program, file));
}

// How long the opener may take to report a failure. The desktops' openers (gio, kde-open,
// exo-open) hand the file over and end at once with their status; the generic xdg-open runs the
// program itself and ends only with it, so one still running after this has started it.
constexpr std::chrono::milliseconds OpenerReportWait(1000);

// The desktop's MIME type of a file without its parameters, and the desktop-file id of a
// type's default application; empty when the desktop cannot tell.
std::string DesktopTypeOf(const std::string& query, const std::string& hostFile) {
    std::string type = OutputOf(query, {query, "query", "filetype", hostFile}).value_or("");
    type.resize(std::min(type.size(), type.find(';')));
    return type;
}

std::string DefaultApplicationOf(const std::string& query, const std::string& type) {
    return type.empty() ? std::string()
                        : OutputOf(query, {query, "query", "default", type}).value_or("");
}

// This program's own entry, or one that runs the running program.
bool IsThisProgram(const DesktopApplication& application) {
    if (application.id == OwnDesktopId) {
        return true;
    }
    auto program = FindHostProgram(application.exec.front());
    return program && IsRunningProgram(*program);
}

bool RunApplication(const DeviceFileSystem& files, const DesktopApplication& application,
                    const std::string& hostFile) {
    return RunRecordCommand(files, RecordCommandOf(application), hostFile, hostFile)
        .value_or(false);
}

// xdg-open hands the file to the default application of its type. Without a default nothing
// is started that way (the generic opener would try a web browser), and a file never comes back
// to this program: then the next installed application for the type takes it, else the default
// application of the type of firstMedia (a playlist's first local file), else nothing.
bool OpenWithDesktop(const DeviceFileSystem& files, const std::string& hostFile,
                     const std::optional<std::string>& firstMedia) {
    auto opener = FindOnPath("xdg-open");
    if (!opener) {
        return false;
    }
    auto query = FindOnPath("xdg-mime");
    const std::string type = query ? DesktopTypeOf(*query, hostFile) : std::string();
    if (type.empty()) {
        return SpawnDetached(*opener, {*opener, hostFile}, OpenerReportWait);
    }
    const std::string defaultId = DefaultApplicationOf(*query, type);
    if (!defaultId.empty() && defaultId != OwnDesktopId) {
        auto application = ApplicationWithId(defaultId);
        if (!application || !IsThisProgram(*application)) {
            return SpawnDetached(*opener, {*opener, hostFile}, OpenerReportWait);
        }
    }
    for (const DesktopApplication& application : ApplicationsFor({type})) {
        if (!IsThisProgram(application) && !RecordCommandOf(application).empty()) {
            return RunApplication(files, application, hostFile);
        }
    }
    if (firstMedia) {
        auto application =
            ApplicationWithId(DefaultApplicationOf(*query, DesktopTypeOf(*query, *firstMedia)));
        if (application && !IsThisProgram(*application)) {
            return RunApplication(files, *application, hostFile);
        }
    }
    return false;
}

}  // namespace

DesktopShell::DesktopShell(DeviceFileSystem& files, RegistryStore* registry)
    : files(files), registry(registry) {
    if (auto folder = HostCopyFolder()) {
        RemoveOldCopies(*folder);
    }
}

bool DesktopShell::OpenFile(std::u16string_view devicePath, std::u16string_view verb) {
    if (!verb.empty() && !EqualsIgnoreCase(verb, u"Open")) {
        return false;
    }
    auto host = files.HostPath(devicePath);
    if (!host) {
        return false;
    }
    const bool playlist = IsPlaylistPath(devicePath);
    HostCopy handed{*host, std::nullopt};
    if (playlist) {
        auto copy = WriteHostCopy(files, devicePath, *host);
        if (!copy) {
            return false;
        }
        handed = std::move(*copy);
    }
    if (registry) {
        // The "wmplayer.exe" form and any other name that is no program here mean the
        // desktop's default player.
        if (auto command = AssociatedCommand(*registry, devicePath)) {
            if (auto started = RunRecordCommand(files, *command, handed.path, *host)) {
                return *started;
            }
        }
    }
    return OpenWithDesktop(files, handed.path, handed.firstMedia);
}

bool DesktopShell::CreateShortcut(std::u16string_view devicePath, std::u16string_view commandLine) {
    std::u16string name = FileNamePart(devicePath);
    std::size_t dot = name.rfind(u'.');
    if (dot != std::u16string::npos && dot > 0) {
        name.resize(dot);
    }
    std::u16string exec;
    for (const std::u16string& argument : SplitCommandLine(commandLine)) {
        exec += (exec.empty() ? u"" : u" ") + ExecArgument(argument);
    }
    // The icon is the program's own, from the icon theme its package installs.
    std::string entry = "[Desktop Entry]\nType=Application\nName=" + EscapeValue(name) +
                        "\nExec=" + EscapeValue(exec) + "\nIcon=tunewright\n";
    if (!files.ReplaceFile(devicePath, entry)) {
        return false;
    }
    // The file saved, as opened now: a link on a card changed since leads no change off it.
    const FileDescriptor saved = files.OpenEntry(devicePath, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    struct stat status {};
    if (!saved || fstat(saved.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    // Executable for whoever may read it, as a launcher must be.
    mode_t mode = status.st_mode & 07777;
    mode |= S_IXUSR | ((mode & S_IRGRP) ? S_IXGRP : 0) | ((mode & S_IROTH) ? S_IXOTH : 0);
    return fchmod(saved.Get(), mode) == 0;
}

std::optional<std::u16string> ApplicationsFolder(const DeviceFileSystem& files) {
    std::string data;
    if (const char* value = std::getenv("XDG_DATA_HOME"); value && value[0] == '/') {
        data = value;
    } else {
        data = files.RootHostPath() + "/.local/share";
    }
    std::string folder = data + "/applications";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    auto device = files.DevicePathOf(folder);
    if (!device) {
        return std::nullopt;
    }
    return *device == u"\\" ? *device : *device + u"\\";
}

std::string ProgramHostPath() {
    std::string path(256, '\0');
    while (true) {
        ssize_t size = readlink("/proc/self/exe", path.data(), path.size());
        if (size < 0) {
            return std::string();
        }
        if (static_cast<std::size_t>(size) < path.size()) {
            path.resize(static_cast<std::size_t>(size));
            return path;
        }
        path.resize(path.size() * 2);
    }
}
