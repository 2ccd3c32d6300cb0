#include <ostream>

#include "tools/cli.h"

int RunPodcasts(CliContext& context, const CliArgs&) {
    context.err << "podcasts: not available yet\n";
    return 1;
}
