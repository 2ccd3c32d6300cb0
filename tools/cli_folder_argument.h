#pragma once
// The FOLDER argument of scan and podcasts.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "core/text.h"
#include "platform/device_file_system.h"
#include "tools/cli.h"

/// The argument as a folder path, with the trailing backslash added when missing; nullopt, after
/// one line on err, when it names no folder that can be enumerated.
inline std::optional<std::u16string> FolderArgument(CliContext& context,
                                                    const std::string& argument) {
    std::u16string folder = FromUtf8(argument);
    if (!folder.ends_with(u'\\')) {
        folder += u'\\';
    }
    if (!folder.starts_with(u'\\') || !context.files.FindFiles(folder + u"*.*")) {
        context.err << "tunewright-cli: " << argument << ": not a folder\n";
        return std::nullopt;
    }
    return folder;
}
