#include "app/playlist_app.h"
#include "core/parallel.h"
#include "platform/platform_info.h"

int main(int argc, char** argv) {
    // As many threads as the processors this process may use, not all the machine has.
    SetWorkerCount(AvailableProcessorCount());
    return PlaylistApp::Run(argc, argv);
}
