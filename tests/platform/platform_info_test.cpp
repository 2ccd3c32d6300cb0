#include "platform/platform_info.h"

#include <gmock/gmock.h>
#include <stdlib.h>
#include <time.h>

namespace {

// The locale and zone come from the environment, read when first used, so this sets them
// before anything asks. Ten hours east of UTC moves both the date and the hour.
TEST(SystemLocaleClock, FormatsLocalTimeInTheSystemLocale) {
    setenv("LC_ALL", "en_US.UTF-8", 1);
    setenv("TZ", "UTC-10", 1);
    tzset();
    struct Case {
        std::int64_t unixSeconds;
        std::u16string_view date;
        std::u16string_view time;
    };
    const Case cases[] = {
        {0, u"1/1/70", u"10:00 AM"},
        {1700000000, u"11/15/23", u"8:13 AM"},
        {1700040000, u"11/15/23", u"7:20 PM"},
    };
    SystemLocaleClock clock;
    for (const Case& c : cases) {
        EXPECT_EQ(clock.ShortDateText(c.unixSeconds), c.date) << c.unixSeconds;
        EXPECT_EQ(clock.DefaultTimeText(c.unixSeconds), c.time) << c.unixSeconds;
    }
}

}  // namespace
