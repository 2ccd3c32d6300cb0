/*
 * Prints one line per podcast in a folder, its time, a tab and its path, gathering the text in
 * memory and writing it in one go.
 */
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/parallel.h"
#include "core/playlist.h"
#include "core/text.h"
#include "headless/podcast_scan.h"
#include "platform/device_file_system.h"
#include "platform/platform_info.h"
#include "tools/cli.h"
#include "tools/cli_folder_argument.h"
#include "tools/keep_to_the_end.h"

int RunPodcasts(CliContext& context, const CliArgs& args) {
    if (args.size() != 1) {
        return 2;
    }
    auto folder = FolderArgument(context, args[0]);
    if (!folder) {
        return 1;
    }
    // The clock loads the locale's module while the folder is walked.
    std::optional<SystemLocaleClock> clock;
    PodcastList podcasts;
    std::vector<std::int64_t> times;
    // Both tasks must be done before the loop below, which dereferences the clock and reads the
    // lists the scan fills.
    ForEachIndex(2, [&](std::size_t task) {
        if (task == 0) {
            ScanPodcastFolder(context.files, *folder, podcasts, &times);
        } else {
            clock.emplace();
        }
    });
    std::string lines;
    // The two lists run in parallel: times[i] belongs to paths[i], so neither may be sorted or
    // filtered alone.
    for (std::size_t i = 0; i < podcasts.paths.size(); ++i) {
        AppendUtf8(lines, TimeText(*clock, times[i]));
        lines += '\t';
        AppendUtf8(lines, podcasts.paths[i]);
        lines += '\n';
    }
    context.out << lines;
    KeepToTheEnd(std::move(podcasts));
    return 0;
}
