// tunewright-icons DIR: draws the application icon at each size of the icon theme into
// DIR/hicolor/SIZExSIZE/apps/tunewright.png, so every installed size is drawn, not scaled.

#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>

#include "resources/images.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: tunewright-icons DIR\n", stderr);
        return 2;
    }
    for (int size : AppIconSizes) {
        const QString folder =
            QStringLiteral("%1/hicolor/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
        if (!QDir().mkpath(folder) ||
            !AppIconImage(size).save(folder + QStringLiteral("/tunewright.png"), "PNG")) {
            std::fprintf(stderr, "tunewright-icons: cannot write %s\n", qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
