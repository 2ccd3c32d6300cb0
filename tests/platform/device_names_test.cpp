/*
 * Runs a table of names and wildcard patterns through MatchesPattern, each row saying whether the
 * whole name must fit. A mismatch prints both texts as UTF-8 and the loop goes on.
 */
#include <string_view>

#include <gtest/gtest.h>

#include "core/text.h"
#include "platform/device_file_system.h"

namespace {

TEST(MatchesPatternTest, WildcardsIgnoringCase) {
    struct Case {
        std::u16string_view name, pattern;
        bool matches;
    };
    // "abcbc" fits "a*bc" only if the star takes the first "bc", so settling for its shortest
    // match fails. "?" needs exactly one character.
    const Case cases[] = {
        {u"song.mp3", u"*.*", true},
        {u"README", u"*.*", true},  // no dot, still every name
        {u".hidden", u"*.*", true},
        {u"song.MP3", u"*.mp3", true},
        {u"song.mp3x", u"*.mp3", false},
        {u"song.mp", u"*.mp3", false},
        {u"mp3", u"*.mp3", false},
        {u"a.b.asx", u"*.asx", true},
        {u"Ab", u"?b", true},
        {u"b", u"?b", false},
        {u"abc", u"a*c", true},
        {u"abcbc", u"a*bc", true},
        {u"ab", u"a*bc", false},
        {u"anything", u"*", true},
        {u"Storage Card", u"STORAGE*", true},
        {u"\u00c9t\u00e9.mp3", u"\u00e9T\u00c9.*", true},
        {u"x", u"xy", false},
        {u"xy", u"x", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches)
            << ToUtf8(c.name) << " against " << ToUtf8(c.pattern);
    }
}

}  // namespace
