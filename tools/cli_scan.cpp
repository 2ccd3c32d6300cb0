#include <ostream>

#include "tools/cli.h"

int RunScan(CliContext& context, const CliArgs&) {
    context.err << "scan: not available yet\n";
    return 1;
}
