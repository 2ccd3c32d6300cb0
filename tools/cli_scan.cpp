#include <ostream>

#include "core/text.h"
#include "folderimport/media_scan.h"
#include "platform/device_file_system.h"
#include "tools/cli.h"

/// The folder argument as a folder path: with its trailing backslash, and only when it can be
/// enumerated (otherwise one line on err).
std::optional<std::u16string> FolderArgument(CliContext& context, std::string_view command,
                                             const std::string& argument) {
    std::u16string folder = FromUtf8(argument);
    if (!folder.ends_with(u'\\')) {
        folder += u'\\';
    }
    if (!folder.starts_with(u'\\') || !context.files.FindFiles(folder + u"*.*")) {
        context.err << command << ": " << argument << ": not a folder\n";
        return std::nullopt;
    }
    return folder;
}

int RunScan(CliContext& context, const CliArgs& args) {
    bool recurse = args.size() == 2 && args[1] == "--recurse";
    if (args.empty() || args.size() > 2 || (args.size() == 2 && !recurse)) {
        return 2;
    }
    auto folder = FolderArgument(context, "scan", args[0]);
    if (!folder) {
        return 1;
    }
    std::vector<std::u16string> entries;
    ScanMediaFolder(context.files, *folder, recurse, entries);
    for (const std::u16string& path : entries) {
        context.out << ToUtf8(path) << '\n';
    }
    return 0;
}
