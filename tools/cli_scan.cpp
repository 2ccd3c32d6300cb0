/*
 * Scans one folder for media, recursively if asked, and prints the entries found.
 */
#include "headless/media_scan.h"
#include "platform/device_file_system.h"
#include "tools/cli.h"
#include "tools/cli_folder_argument.h"
#include "tools/cli_lines.h"

int RunScan(CliContext& context, const CliArgs& args) {
    // A second argument other than --recurse leaves this false, so the check below returns 2
    // instead of ignoring it.
    bool recurse = args.size() == 2 && args[1] == "--recurse";
    if (args.empty() || args.size() > 2 || (args.size() == 2 && !recurse)) {
        return 2;
    }
    auto folder = FolderArgument(context, args[0]);
    if (!folder) {
        return 1;
    }
    std::vector<std::u16string> entries;
    ScanMediaFolder(context.files, *folder, recurse, entries);
    PrintLines(context.out, entries);
    return 0;
}
