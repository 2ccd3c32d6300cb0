/*
 * Runs tables of playlist entries through two functions and compares what comes back.
 * EntryDisplayName has to give a placeholder for web addresses and the bare file name for device
 * paths, while PlayablePath has to give a path for device files and nothing for streams. Both
 * return an optional, and both tables share one row type in which a null expectation stands for an
 * empty result. A failure prints the entry, which identifies the row in the table.
 */
#include "editor/entry_rules.h"

#include <gmock/gmock.h>

#include "resources/resource_ids.h"
#include "tests/support/fakes.h"

namespace {

// The second table uses the same row, with the expected path in the name field.
struct NameCase {
    const char16_t* entry;
    const char16_t* name;  // nullptr: rejected
};

TEST(EntryDisplayNameTest, AcceptsStreamsAndLocalPathsByTheirRules) {
    const NameCase cases[] = {
        {u"http://a.b", u"<Remote>"},
        {u"http://a", nullptr},       // no "."
        {u"http://.", nullptr},       // 8 characters
        {u"http://a.", u"<Remote>"},  // 9 characters
        {u"mms://a.b", u"<Stream>"},
        {u"mms://.a", u"<Stream>"},   // 8 characters
        {u"mms://.", nullptr},        // 7 characters
        {u"MMS://X.Y", u"<Stream>"},  // the scheme test ignores case
        {u"HTTP://x.y/z", u"<Remote>"},
        {u"\\Storage Card\\Music\\song.mp3", u"song.mp3"},
        {u"\\Storage Card\\Music\\README", nullptr},
        {u"file://\\My Documents\\a.wma", u"a.wma"},
        {u"FILE://\\My Documents\\B.WMA", u"B.WMA"},
        {u"Music\\a.mp3", nullptr},  // no leading backslash
        {u"file://a.mp3", nullptr},  // no backslash after the scheme
        {u"https://a.b", u"<Remote>"},
        {u"https://a", nullptr},       // no "."
        {u"HTTPS://a.", u"<Remote>"},  // 10 characters
        {u"https://.", nullptr},
        {u"rtsp://a.b/c", u"<Stream>"},
        {u"mmsh://media.example.com/live", u"<Stream>"},
        {u"rtmp+tls://x.y", u"<Stream>"},
        {u"rtsp://host/live", nullptr},  // no "."
        {u"rtsp://.", nullptr},
        {u"1rtsp://a.b", nullptr},        // a scheme begins with a letter
        {u"file:///etc/a.mp3", nullptr},  // a host file off the device
        {u"D:\\Music\\a.mp3", nullptr},
        {u"\\a.b\\readme", nullptr},  // the "." must be in the name itself
        {u"\\.hidden", u".hidden"},
        {u"", nullptr},
    };
    for (const auto& c : cases) {
        const auto name = EntryDisplayName(c.entry);
        if (c.name == nullptr) {
            EXPECT_FALSE(name.has_value()) << Narrow(c.entry);
        } else {
            // The text in value_or equals no expected name, so a wrongly refused entry fails as a
            // readable mismatch instead of an access to an empty optional.
            EXPECT_EQ(name.value_or(u"(rejected)"), std::u16string(c.name)) << Narrow(c.entry);
        }
    }
}

TEST(PlayablePathTest, KeepsTheEntrysSpellingAndSkipsStreams) {
    // In the third row both prefixes go, so "\A\" meets "\b.mp3" and the doubled backslash stays
    // in the expected path.
    const NameCase cases[] = {
        {u"\\Storage Card\\Music\\Song.MP3", u"\\Storage Card\\Music\\Song.MP3"},
        {u"file://\\My Documents\\b.wma", u"\\My Documents\\b.wma"},
        {u"FILE://\\A\\File://\\b.mp3", u"\\A\\\\b.mp3"},  // every prefix is replaced
        {u"\\a\\file://\\b.mp3", u"\\a\\file://\\b.mp3"},  // only after a leading prefix
        {u"http://a.b/c.mp3", nullptr},
        {u"mms://a.b/c", nullptr},
        {u"Music\\a.mp3", nullptr},
    };
    for (const auto& c : cases) {
        const auto path = PlayablePath(c.entry);
        if (c.name == nullptr) {
            EXPECT_FALSE(path.has_value()) << Narrow(c.entry);
        } else {
            EXPECT_EQ(path.value_or(u"(none)"), std::u16string(c.name)) << Narrow(c.entry);
        }
    }
}

}  // namespace
