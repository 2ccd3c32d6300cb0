#pragma once

/// Start-up: classifies the command line, runs the editor modally; the process ends with it.
class PlaylistApp final {
public:
    static int Run(int argc, char** argv);
};
