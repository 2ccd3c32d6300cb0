#include <ostream>

#include "tools/cli.h"

int RunSearch(CliContext& context, const CliArgs&) {
    context.err << "search: not available yet\n";
    return 1;
}
