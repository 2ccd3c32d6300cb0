/*
 * Searches for playlists from a lone backslash as the path and prints the results; any argument
 * returns 2.
 */
#include "headless/playlist_search.h"
#include "platform/device_file_system.h"
#include "tools/cli.h"
#include "tools/cli_lines.h"

int RunSearch(CliContext& context, const CliArgs& args) {
    if (!args.empty()) {
        return 2;
    }
    std::vector<std::u16string> results;
    SearchPlaylists(context.files, u"\\", results);
    PrintLines(context.out, results);
    return 0;
}
