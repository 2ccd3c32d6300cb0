#include <ostream>

#include "core/playlist.h"
#include "core/text.h"
#include "platform/device_file_system.h"
#include "platform/platform_info.h"
#include "podcasts/podcast_scan.h"
#include "tools/cli.h"
#include "tools/cli_folder_argument.h"

int RunPodcasts(CliContext& context, const CliArgs& args) {
    if (args.size() != 1) {
        return 2;
    }
    auto folder = FolderArgument(context, "podcasts", args[0]);
    if (!folder) {
        return 1;
    }
    PodcastList podcasts;
    ScanPodcastFolder(context.files, *folder, podcasts);
    SystemLocaleClock clock;
    for (const std::u16string& path : podcasts.paths) {
        context.out << ToUtf8(FileTimeText(context.files, clock, path)) << '\t' << ToUtf8(path)
                    << '\n';
    }
    return 0;
}
