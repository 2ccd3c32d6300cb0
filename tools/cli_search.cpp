#include <ostream>

#include "core/text.h"
#include "headless/playlist_search.h"
#include "platform/device_file_system.h"
#include "tools/cli.h"

int RunSearch(CliContext& context, const CliArgs& args) {
    if (!args.empty()) {
        return 2;
    }
    std::vector<std::u16string> results;
    SearchPlaylists(context.files, u"\\", results);
    std::string lines;
    for (const std::u16string& path : results) {
        AppendUtf8(lines, path);
        lines += '\n';
    }
    context.out << lines;
    return 0;
}
