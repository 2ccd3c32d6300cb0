#include "platform/shell.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <vector>

#include "core/playlist.h"
#include "core/text.h"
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

// Starts program with argv fully detached: its own session, no terminal, output to /dev/null,
// reparented to init so no zombie is left behind. True once the program's exec succeeded.
bool SpawnDetached(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    // Everything is prepared before the fork; the intermediate child only spawns and reports.
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_init(&attributes);
    sigset_t noSignals;
    sigset_t allSignals;
    sigemptyset(&noSignals);
    sigfillset(&allSignals);
    posix_spawnattr_setsigmask(&attributes, &noSignals);
    posix_spawnattr_setsigdefault(&attributes, &allSignals);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    bool started = false;
    int report[2];
    // Close-on-exec, so the spawned program never holds the report pipe open.
    if (pipe2(report, O_CLOEXEC) == 0) {
        pid_t intermediate = fork();
        if (intermediate == 0) {
            pid_t child = 0;
            // glibc's posix_spawn returns the exec's error, so a failed start is known here.
            int error =
                posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), environ);
            ssize_t ignored = write(report[1], &error, sizeof error);
            (void)ignored;
            _exit(0);
        }
        close(report[1]);
        if (intermediate > 0) {
            int error = -1;
            ssize_t got;
            do {
                got = read(report[0], &error, sizeof error);
            } while (got < 0 && errno == EINTR);
            while (waitpid(intermediate, nullptr, 0) < 0 && errno == EINTR) {
            }
            started = got == static_cast<ssize_t>(sizeof error) && error == 0;
        }
        close(report[0]);
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return started;
}

// The open command recorded for the file's type: extension key → type name → its
// "\Shell\Open\Command"; nullopt without a complete record.
std::optional<std::u16string> AssociatedCommand(RegistryStore& registry,
                                                std::u16string_view devicePath) {
    std::u16string name = FileNamePart(devicePath);
    std::size_t dot = name.rfind(u'.');
    if (dot == std::u16string::npos) {
        return std::nullopt;
    }
    auto type =
        QueryKeyString(registry, Hive::ClassesRoot, std::u16string_view(name).substr(dot), u"");
    if (!type || type->empty()) {
        return std::nullopt;
    }
    auto command =
        QueryKeyString(registry, Hive::ClassesRoot, *type + u"\\Shell\\Open\\Command", u"");
    if (!command || command->empty()) {
        return std::nullopt;
    }
    return command;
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

}  // namespace

DesktopShell::DesktopShell(DeviceFileSystem& files, RegistryStore* registry)
    : files(files), registry(registry) {}

bool DesktopShell::OpenFile(std::u16string_view devicePath, std::u16string_view verb) {
    if (!verb.empty() && !EqualsIgnoreCase(verb, u"Open")) {
        return false;
    }
    auto host = files.HostPath(devicePath);
    if (!host) {
        return false;
    }
    if (registry) {
        if (auto command = AssociatedCommand(*registry, devicePath)) {
            // Only a program named by its device path is run; the "wmplayer.exe" form and any
            // other bare name mean the desktop's default player.
            std::vector<std::u16string> parts = SplitCommandLine(*command);
            if (!parts.empty() && parts[0].starts_with(u'\\')) {
                auto program = files.HostPath(parts[0]);
                if (program && IsExecutableFile(*program)) {
                    return SpawnDetached(*program, ArgumentsFor(parts, *program, *host));
                }
            }
        }
    }
    auto opener = FindOnPath("xdg-open");
    return opener && SpawnDetached(*opener, {*opener, *host});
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
    std::string entry = "[Desktop Entry]\nType=Application\nName=" + EscapeValue(name) +
                        "\nExec=" + EscapeValue(exec) + "\n";
    if (!files.ReplaceFile(devicePath, entry)) {
        return false;
    }
    auto host = files.HostPath(devicePath);
    struct stat status {};
    if (!host || stat(host->c_str(), &status) != 0) {
        return false;
    }
    // Executable for whoever may read it, as a launcher must be.
    mode_t mode = status.st_mode & 07777;
    mode |= S_IXUSR | ((mode & S_IRGRP) ? S_IXGRP : 0) | ((mode & S_IROTH) ? S_IXOTH : 0);
    return chmod(host->c_str(), mode) == 0;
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
