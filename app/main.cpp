#include "app/playlist_app.h"

int main(int argc, char** argv) {
    return PlaylistApp::Run(argc, argv);
}
