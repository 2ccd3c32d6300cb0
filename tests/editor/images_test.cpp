/*
 * Checks the drawn toolbar pictures and the application icon by their pixels. Each toolbar set is
 * rendered at its own size and its pictures are compared with one another, and the drawn icon is
 * compared with the PNG file in the source tree. That file can be rewritten by the same test that
 * checks it.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <cstdlib>

#include "resources/images.h"
#include "resources/resource_ids.h"

namespace {

const QString kIconFile = QStringLiteral(TUNEWRIGHT_SOURCE_DIR "/resources/images/icon128.png");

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
            // At least an eighth of the area has to be covered, which is 32 pixels at size 16 and
            // 128 at size 32, so an empty picture fails.
            EXPECT_GT(OpaquePixels(image), size * size / 8) << set << " " << command;
            for (const QImage& other : seen) {
                EXPECT_NE(image, other) << set << " " << command;
            }
            seen.push_back(image);
        }
    }
    EXPECT_TRUE(ToolbarIcon(IDB_TOOLBAR_16, ID_SORT).isNull());
    EXPECT_TRUE(ToolbarIcon(IDI_APP, ID_ADD_FILE).isNull());
}

// TUNEWRIGHT_WRITE_ICON=1 rewrites the installed icon file after a change to the drawing.
TEST(ImagesTest, InstalledIconFileIsTheDrawnIcon) {
    const QImage drawn = AppIconImage(128).convertToFormat(QImage::Format_ARGB32);
    if (std::getenv("TUNEWRIGHT_WRITE_ICON")) {
        ASSERT_TRUE(drawn.save(kIconFile, "PNG"));
    }
    // Loaded after the optional write, so a rewritten file is checked too.
    const QImage stored(kIconFile);
    ASSERT_EQ(stored.size(), QSize(128, 128));
    EXPECT_EQ(stored.convertToFormat(QImage::Format_ARGB32), drawn);
    EXPECT_FALSE(AppIcon().isNull());
}

}  // namespace
