/*
 * Checks the scale derived from a screen's size and the widths multiplied by it, mostly from a
 * table of screens.
 */
#include "platform/ui/screen.h"

#include <gmock/gmock.h>

namespace {

TEST(ScreenTest, ScaleAndScaledWidths) {
    struct Case {
        int width, height;
        double scale;
        int of95, of130;
    };
    // Widths are cut, not rounded: 95 × 1.333 = 126.635 gives 126. The near misses 479x640 and
    // 320x321 stay at 1.0.
    const Case cases[] = {
        {240, 320, 1.0, 95, 130},  {480, 640, 2.0, 190, 260}, {320, 320, 1.333, 126, 173},
        {480, 480, 2.0, 190, 260}, {640, 480, 2.0, 190, 260}, {320, 240, 1.0, 95, 130},
        {479, 640, 1.0, 95, 130},  {320, 321, 1.0, 95, 130},
    };
    for (const Case& c : cases) {
        ScreenMetrics screen{c.width, c.height, 96};
        EXPECT_DOUBLE_EQ(ScreenScale(screen), c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(ScaledWidth(screen, 95), c.of95) << c.width << "x" << c.height;
        EXPECT_EQ(ScaledWidth(screen, 130), c.of130) << c.width << "x" << c.height;
    }
    EXPECT_EQ(ScaledWidth({320, 320, 128}, 115), 153);
    EXPECT_EQ(ScaledWidth({320, 320, 128}, 100), 133);
}

}  // namespace
