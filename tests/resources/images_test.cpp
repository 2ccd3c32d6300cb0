/*
 * Checks that the toolbar and application icons have the right sizes and contain real drawings.
 * Counting opaque pixels catches blank pictures, and comparing images catches repeats. The last
 * test reads PNG files from the build folder, so those have to be generated before it runs.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <iterator>

#include "resources/images.h"
#include "resources/resource_ids.h"

namespace {

// Counts pixels more than half opaque; each comparison adds 0 or 1.
int OpaquePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += qAlpha(image.pixel(x, y)) > 128;
        }
    }
    return count;
}

TEST(ImagesTest, EveryToolbarSetHoldsFiveDistinctPicturesOfItsSize) {
    const int commands[] = {ID_ADD_FILE, ID_ADD_FOLDER, ID_REMOVE, ID_MOVE_UP, ID_MOVE_DOWN};
    for (auto [set, size] :
         {std::pair{IDB_TOOLBAR_32, 32}, {IDB_TOOLBAR_16, 16}, {IDB_TOOLBAR_24, 24}}) {
        std::vector<QImage> seen;
        for (int command : commands) {
            const QImage image = ToolbarIcon(set, command).pixmap(size, size).toImage();
            ASSERT_EQ(image.size(), QSize(size, size)) << set << " " << command;
            // More than an eighth must be drawn: over 128 of the 1024 pixels at size 32.
            EXPECT_GT(OpaquePixels(image), size * size / 8) << set << " " << command;
            for (const QImage& other : seen) {
                EXPECT_NE(image, other) << set << " " << command;
            }
            seen.push_back(image);
        }
    }
    // A command without a picture, or an id that is no toolbar set, gives a null icon and not some
    // substitute.
    EXPECT_TRUE(ToolbarIcon(IDB_TOOLBAR_16, ID_SORT).isNull());
    EXPECT_TRUE(ToolbarIcon(IDI_APP, ID_ADD_FILE).isNull());
}

// The build's icon theme (tunewright-icons) holds every size, each drawn at that size.
TEST(ImagesTest, IconThemeFilesAreTheIconDrawnAtEachSize) {
    for (int size : AppIconSizes) {
        const QString file =
            QStringLiteral(TUNEWRIGHT_BINARY_DIR "/icons/hicolor/%1x%1/apps/tunewright.png")
                .arg(size);
        const QImage stored(file);
        ASSERT_EQ(stored.size(), QSize(size, size)) << file.toStdString();
        // QImage treats different pixel formats as unequal, so both sides are converted first.
        EXPECT_EQ(stored.convertToFormat(QImage::Format_ARGB32),
                  AppIconImage(size).convertToFormat(QImage::Format_ARGB32))
            << size;
    }
    EXPECT_GT(OpaquePixels(AppIconImage(16)), 16 * 16 / 2);
    EXPECT_EQ(AppIcon().availableSizes().size(), std::size(AppIconSizes));
}

}  // namespace
