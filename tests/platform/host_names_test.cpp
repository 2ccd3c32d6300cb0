#include "platform/host_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// Host entries that cannot be shown as device names are not listed, so nothing reaches them by a
// device path.
TEST(DeviceNameOfHostTest, OnlyNamesADevicePathCanHoldAreDeviceNames) {
    const struct {
        std::string host;
        std::optional<std::u16string> device;
    } cases[] = {
        {"Music", u"Music"},           {"Caf\xC3\xA9 \xE6\x97\xA5.mp3", u"Caf\u00E9 \u65E5.mp3"},
        {".hidden", u".hidden"},       {"Caf\xE9.mp3", std::nullopt},  // not UTF-8
        {"a\xC0\xAF", std::nullopt},                                   // an overlong "/"
        {"a\\b", std::nullopt},        {"a:b", std::nullopt},
        {"what?", std::nullopt},       {"a*", std::nullopt},
        {"\"q\"", std::nullopt},       {"<a>", std::nullopt},
        {"a|b", std::nullopt},         {"tab\there", std::nullopt},
        {"nul\0after"s, std::nullopt}, {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeviceNameOfHost(c.host), c.device) << c.host;
    }
}

// A link on a card is followed only while its target, links resolved, stays inside the card.
TEST(HostPathBelowTest, OnlyPathsInsideTheFolderLieBelowIt) {
    const struct {
        std::string_view path, top;
        std::optional<std::string_view> below;
    } cases[] = {
        {"/media/u/card", "/media/u/card", ""},
        {"/media/u/card/Music/a.mp3", "/media/u/card", "Music/a.mp3"},
        {"/media/u/cards/a.mp3", "/media/u/card", std::nullopt},  // a sibling sharing the prefix
        {"/media/u/car", "/media/u/card", std::nullopt},
        {"/media/u", "/media/u/card", std::nullopt},
        {"/home/u/a.mp3", "/media/u/card", std::nullopt},
        {"/etc/passwd", "/", "etc/passwd"},
        {"/", "/", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HostPathBelow(c.path, c.top), c.below) << c.path << " in " << c.top;
    }
}

}  // namespace
