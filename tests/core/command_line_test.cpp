/*
 * Checks how the program's start argument is sorted into three modes: open a playlist, start the
 * podcast quick launch, or start normally. One table pairs arguments with the expected mode and
 * the text handed on.
 */
#include "core/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CommandLineTest, ClassifiesTheArgument) {
    struct Case {
        std::u16string arguments;
        StartMode mode;
        std::u16string text;
    };
    // The text loses its outer white space but keeps its case and quotes. A playlist needs a
    // leading backslash and a known type at the end, so quotes or a drive letter in front give a
    // normal start. "\m3u" is nothing but the type and does not count, while "\.m3u" does. The
    // switch "-p" has to stand alone.
    const std::vector<Case> cases = {
        {u"", StartNormal, u""},
        {u" \t\r\n ", StartNormal, u""},
        {u"  \\My Documents\\list.ASX \t", StartOpenPlaylist, u"\\My Documents\\list.ASX"},
        {u"\\a.pls", StartOpenPlaylist, u"\\a.pls"},
        {u"\\.m3u", StartOpenPlaylist, u"\\.m3u"},
        {u"\\m3u", StartNormal, u"\\m3u"},
        {u"\\Music\\listasx", StartOpenPlaylist, u"\\Music\\listasx"},  // no dot needed
        {u"\\Music\\a.m3u8", StartOpenPlaylist, u"\\Music\\a.m3u8"},
        {u"\\.m3u8", StartOpenPlaylist, u"\\.m3u8"},
        {u"\\m3u8", StartNormal, u"\\m3u8"},
        {u"\\Music\\a.WAX", StartOpenPlaylist, u"\\Music\\a.WAX"},
        {u"\\Music\\a.wvx", StartOpenPlaylist, u"\\Music\\a.wvx"},
        {u"\\Music\\a.wmx", StartOpenPlaylist, u"\\Music\\a.wmx"},
        {u"\\My Documents\\list.wma", StartNormal, u"\\My Documents\\list.wma"},
        {u"\\My Documents\\list", StartNormal, u"\\My Documents\\list"},
        {u"My Documents\\list.asx", StartNormal, u"My Documents\\list.asx"},
        {u"\"\\My Documents\\list.asx\"", StartNormal, u"\"\\My Documents\\list.asx\""},
        {u"C:\\list.asx", StartNormal, u"C:\\list.asx"},
        {u"-p", StartPodcastQuickLaunch, u"-p"},
        {u" -P ", StartPodcastQuickLaunch, u"-P"},
        {u"-p now", StartNormal, u"-p now"},
        {u"-px", StartNormal, u"-px"},
        {u"\\list.asx -p", StartNormal, u"\\list.asx -p"},
    };
    for (const auto& c : cases) {
        auto result = ClassifyCommandLine(c.arguments);
        // Narrowing character by character is enough for the message, as the arguments are ASCII.
        EXPECT_EQ(result.mode, c.mode) << std::string(c.arguments.begin(), c.arguments.end());
        EXPECT_EQ(result.text, c.text);
    }
}

}  // namespace
