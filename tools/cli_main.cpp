// tunewright-cli [--device-root DIR] COMMAND ...: options, then one command from the table.
#include <malloc.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/parallel.h"
#include "core/playlist_formats.h"
#include "core/version.h"
#include "platform/device_file_system.h"
#include "platform/platform_info.h"
#include "tools/cli.h"

namespace {

// One row of the command table. PrintUsage prints usage as it stands, so its column spacing is
// part of the text, and run returns the status that main passes on.
struct CliCommand {
    std::string_view name;
    int (*run)(CliContext&, const CliArgs&);
    std::string_view usage;
    // The usage goes on with the playlist types it reads or writes, in parentheses.
    enum class Types { None, Read, Written } namesTypes = Types::None;
};

// Both the lookup and the help walk this table, so a row here is all that makes a command known
// and listed, in this order. Rows that leave out the last field get Types::None.
constexpr CliCommand Commands[] = {
    {"cat", RunCat, "cat PLAYLIST             print the entries of a playlist",
     CliCommand::Types::Read},
    {"write", RunWrite, "write PLAYLIST           save the lines of standard input as a playlist",
     CliCommand::Types::Written},
    {"convert", RunConvert, "convert SRC DST          save the entries of playlist SRC as DST",
     CliCommand::Types::Written},
    {"am-cat", RunAmCat, "am-cat PATH              print the entries of an Audio Manager playlist"},
    {"am-write", RunAmWrite,
     "am-write PATH            save the lines of standard input as an Audio Manager playlist"},
    {"scan", RunScan, "scan FOLDER [--recurse]  print the media files that adding FOLDER adds"},
    {"search", RunSearch, "search                   print every playlist file on the device"},
    {"relink", RunRelink,
     "relink [--dry-run] PLAYLIST...|--all\n"
     "                           point the entries of moved files at where they went"},
    {"podcasts", RunPodcasts,
     "podcasts FOLDER          print the media files of a podcast folder, newest first"},
    {"copy-to", RunCopyTo,
     "copy-to PLAYLIST FOLDER  copy a playlist and its files to a folder on a storage card"},
};

// Serves --help on standard output and usage errors on standard error. The type lists come from
// the format functions, so the help has no list of its own to keep in step.
void PrintUsage(std::ostream& out) {
    out << "usage: tunewright-cli [--device-root DIR] COMMAND ...\n"
           "Paths are device paths (\\My Documents\\list.asx); the device root is the home\n"
           "folder with the mounted cards, or DIR without cards. Lines are UTF-8.\n"
           "Options:\n"
           "  --device-root DIR        use DIR as the device root, without cards\n"
           "  --help                   print this help and exit\n"
           "  --version                print the version and exit\n"
           "Commands:\n";
    for (const auto& command : Commands) {
        out << "  " << command.usage;
        if (command.namesTypes != CliCommand::Types::None) {
            out << " ("
                << (command.namesTypes == CliCommand::Types::Read ? PlaylistTypesText()
                                                                  : WritableTypesText())
                << ')';
        }
        out << '\n';
    }
}

// The name must match exactly, case included. The pointer leads into the constant table and so
// stays valid; nullptr means no such command.
const CliCommand* FindCommand(std::string_view name) {
    for (const auto& command : Commands) {
        if (command.name == name) {
            return &command;
        }
    }
    return nullptr;
}

}  // namespace

// The setup calls come first because sync_with_stdio must precede any input or output to be sure
// of its effect, and the worker count has to be in place before a command runs.
int main(int argc, char** argv) {
    // The streams' own buffers, not C stdio's: bulk reads and writes go straight to the system.
    std::ios::sync_with_stdio(false);
    // A long playlist is a million small entries made on several threads: each thread's heap
    // grows in large steps, so that growing it seldom stops the others' page faults.
    mallopt(M_TOP_PAD, 64 << 20);
    // As many threads as the processors this process may use, not all the machine has.
    SetWorkerCount(AvailableProcessorCount());
    CliArgs args(argv + 1, argv + argc);
    std::optional<std::string> deviceRoot;
    std::size_t next = 0;
    // Stops at the first word without leading dashes, so a command's own options, such as
    // --recurse after scan, are left for it. With --device-root d cat x, the body steps next from
    // 0 to 1 to take d, the loop steps it to 2, and cat is the command.
    for (; next < args.size() && args[next].starts_with("--"); ++next) {
        if (args[next] == "--help") {
            PrintUsage(std::cout);
            return 0;
        }
        if (args[next] == "--version") {
            std::cout << "tunewright-cli " << AppVersionUtf8 << '\n';
            return 0;
        }
        // An unknown option and a --device-root with nothing after it both end here. The size test
        // also guards the read of the value below, and when the option is repeated the last value
        // counts.
        if (args[next] != "--device-root" || next + 1 >= args.size()) {
            PrintUsage(std::cerr);
            return 2;
        }
        deviceRoot = args[++next];
    }
    // A missing command and an unknown one both give null, and so the same usage and status 2.
    const CliCommand* command = next < args.size() ? FindCommand(args[next]) : nullptr;
    if (!command) {
        PrintUsage(std::cerr);
        return 2;
    }
    // Left empty until the root is known, as it is built in one of two ways. It lives to the end
    // of main, since the context handed to the command only refers to it.
    std::optional<DeviceFileSystem> files;
    if (deviceRoot) {
        // With an error_code the check does not throw; a path that does not exist simply gives
        // false.
        std::error_code error;
        if (!std::filesystem::is_directory(*deviceRoot, error)) {
            std::cerr << "tunewright-cli: " << *deviceRoot << ": not a folder\n";
            return 1;
        }
        // Made absolute so that the root does not hang on the working directory; the empty list of
        // mounts is what leaves the cards out.
        files.emplace(std::filesystem::absolute(*deviceRoot, error).string(),
                      std::vector<CardMount>{});
    } else {
        files.emplace(DeviceFileSystem::ForCurrentUser());
    }
    CliContext context{*files, std::cout, std::cerr, std::cin};
    // Skips the command's name: scan \Music --recurse passes on \Music and --recurse. A command
    // that stands last gets an empty list.
    int status = command->run(context, CliArgs(args.begin() + next + 1, args.end()));
    if (status == 2) {
        PrintUsage(std::cerr);
    }
    return status;
}
