/*
 * Checks the text helpers: conversion between UTF-16 and Windows-1252 or UTF-8, case folding,
 * natural order, trimming, searching, replacing and cutting into lines. Helpers with a plainer
 * equal are held against it: FindText against the string's own find, and LineParts against
 * ForEachByteLine over the uncut text. Work split among threads must give the same answer as work
 * done in one piece, so the inputs are chosen to put the cuts in awkward places.
 */
#include "core/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/ansi_bytes.h"

namespace {

// Tests for well-formed text use the pair in both directions. For malformed bytes only the way
// from bytes to wide holds, since U+FFFD does not lead back to them.
struct Conversion {
    std::u16string wide;
    std::string bytes;
};

TEST(AnsiTest, EncodesWindows1252WithQuestionMarkForTheRest) {
    const std::vector<Conversion> cases = {
        {u"Song.mp3", "Song.mp3"},
        {u"Caf\u00E9 \u00FF", "Caf\xE9 \xFF"},
        {u"\u20AC\u0160\u0178\u017E", "\x80\x8A\x9F\x9E"},
        // The five undefined bytes carry the C1 controls of the same value.
        {u"\u0081\u008D\u008F\u0090\u009D", "\x81\x8D\x8F\x90\x9D"},
        // Other C1 controls and characters outside the code page cannot be held.
        {u"\u0080\u009F", "??"},
        {u"\u0100\u65E5\u672C", "???"},
        // A surrogate pair is one character; a lone surrogate is one too.
        {u"a\U0001F600b\xD800", "a?b?"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnsiBytes(c.wide), c.bytes) << c.bytes;
    }
}

TEST(AnsiTest, EveryNonZeroByteSurvivesARoundTrip) {
    // Starts at 1 because reading stops at a zero byte, which would give an empty text.
    for (int b = 1; b < 256; ++b) {
        std::string byte(1, static_cast<char>(b));
        std::u16string wide = FromAnsi(byte);
        ASSERT_EQ(wide.size(), 1u);
        EXPECT_EQ(AnsiBytes(wide), byte) << b;
    }
    EXPECT_EQ(FromAnsi("\x80\x81\x9F"), u"\u20AC\u0081\u0178");
}

TEST(Utf8Test, EncodesAndDecodesWellFormedText) {
    // U+1F600 is two units in UTF-16 but a single sequence of four bytes in UTF-8. U+FFFF is a
    // noncharacter, yet its encoding is still well formed.
    const std::vector<Conversion> cases = {
        {u"Song.mp3", "Song.mp3"},
        {u"Caf\u00E9", "Caf\xC3\xA9"},
        {u"\u20AC\u65E5", "\xE2\x82\xAC\xE6\x97\xA5"},
        {u"\U0001F600", "\xF0\x9F\x98\x80"},
        {u"\uFFFF", "\xEF\xBF\xBF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToUtf8(c.wide), c.bytes);
        EXPECT_EQ(FromUtf8(c.bytes), c.wide);
        EXPECT_TRUE(IsWellFormedUtf8(c.bytes));
    }
}

TEST(Utf8Test, UnpairedSurrogatesBecomeReplacementCharacters) {
    EXPECT_EQ(ToUtf8(u"a\xD800"), "a\xEF\xBF\xBD");
    EXPECT_EQ(ToUtf8(u"\xDC00z"), "\xEF\xBF\xBDz");
    // A low surrogate before a high one is no pair, so each of them is replaced separately.
    EXPECT_EQ(ToUtf8(std::u16string{0xDC00, 0xD800}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf8Test, MalformedSequencesBecomeOneReplacementPerMaximalSubpart) {
    // Bytes that begin a possible character are replaced together, others one by one. E2 82 is a
    // valid beginning, so it counts once before the A. ED allows only 80 to 9F next and F4 only 80
    // to 8F, so ED A0 80 gives three replacements and F4 90 80 80 gives four. The last literal is
    // split because b would be taken as another digit of \x80.
    const std::vector<Conversion> cases = {
        {u"\uFFFD", "\xC3"},
        {u"\uFFFD(", "\xC3("},
        {u"\uFFFDA", "\xE2\x82\x41"},                       // a truncated sequence counts once
        {u"\uFFFD\uFFFD", "\xC0\xAF"},                      // overlong
        {u"\uFFFD\uFFFD\uFFFD", "\xED\xA0\x80"},            // an encoded surrogate
        {u"\uFFFD\uFFFD\uFFFD\uFFFD", "\xF4\x90\x80\x80"},  // above U+10FFFF
        {u"\uFFFD", "\xF0\x9F\x98"},
        {u"a\uFFFDb\uFFFD",
         "a\x80"
         "b\xFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FromUtf8(c.bytes), c.wide);
        EXPECT_FALSE(IsWellFormedUtf8(c.bytes));
    }
}

TEST(ConversionTest, ReadingStopsAtTheFirstZeroByte) {
    using namespace std::string_literals;
    // The s suffix makes strings that really contain the zero byte and what follows it; a plain
    // literal would already end there.
    EXPECT_EQ(FromUtf8("ab\0cd"s), u"ab");
    EXPECT_EQ(FromAnsi("ab\0cd"s), u"ab");
    EXPECT_EQ(FromAnsi("\0x"s), u"");
}

TEST(CaseTest, FoldCaseMapsCapitalsOneToOne) {
    // Not every character among the capitals changes: U+00D7 is a sign and U+00DF is already
    // small. U+0130 folds to a plain i, and the title-case U+01C5 goes to the same small letter as
    // U+01C4.
    const std::vector<std::pair<char16_t, char16_t>> cases = {
        {u'A', u'a'},     {u'Z', u'z'},     {u'[', u'['},     {u'a', u'a'},     {0x00C0, 0x00E0},
        {0x00DE, 0x00FE}, {0x00D7, 0x00D7}, {0x00DF, 0x00DF}, {0x0100, 0x0101}, {0x0141, 0x0142},
        {0x0142, 0x0142}, {0x0178, 0x00FF}, {0x017D, 0x017E}, {0x0130, 0x0069}, {0x01C4, 0x01C6},
        {0x01C5, 0x01C6}, {0x018F, 0x0259}, {0x01CD, 0x01CE}, {0x0222, 0x0223}, {0x0386, 0x03AC},
        {0x0391, 0x03B1}, {0x03A9, 0x03C9}, {0x03C9, 0x03C9}, {0x0401, 0x0451}, {0x0416, 0x0436},
        {0x0460, 0x0461}, {0x04C1, 0x04C2}, {0x04D0, 0x04D1}, {0x0531, 0x0561}, {0x1E00, 0x1E01},
        {0xFF21, 0xFF41}, {0x65E5, 0x65E5},
    };
    for (auto [upper, lower] : cases) {
        // Both sides are compared as numbers so that a failure prints code values, in hex for the
        // capital.
        EXPECT_EQ(int(FoldCase(upper)), int(lower)) << std::hex << int(upper);
    }
}

TEST(CaseTest, ComparisonsIgnoreCaseThroughFoldCase) {
    EXPECT_EQ(LowerCase(u"\\Storage Card\\\u00C9T\u00C9.MP3"),
              u"\\storage card\\\u00E9t\u00E9.mp3");
    EXPECT_TRUE(EqualsIgnoreCase(u"\\My Documents\\LIST.asx", u"\\my documents\\list.ASX"));
    EXPECT_TRUE(EqualsIgnoreCase(u"\u041C\u0423\u0417\u042B\u041A\u0410",
                                 u"\u043C\u0443\u0437\u044B\u043A\u0430"));
    EXPECT_FALSE(EqualsIgnoreCase(u"list", u"lists"));
    EXPECT_FALSE(EqualsIgnoreCase(u"Stra\u00DFe", u"STRASSE"));  // no one-to-many mapping
    EXPECT_TRUE(StartsWithIgnoreCase(u"FILE1=x", u"file"));
    // A text shorter than the prefix must be refused, even though all of its characters match.
    EXPECT_FALSE(StartsWithIgnoreCase(u"fil", u"file"));
}

TEST(NaturalOrderTest, IgnoresCaseAndTakesDigitsByValue) {
    // Each list in the order file managers show it.
    const std::vector<std::vector<std::u16string>> orders = {
        {u"Track 1", u"Track 2", u"Track 9", u"Track 10", u"Track 100"},
        {u"alpha", u"Beta", u"gamma", u"Zulu"},
        {u"a", u"A1", u"a2", u"A10", u"ab"},    // a prefix first; digits before letters
        {u"x 007", u"x 7", u"x 08", u"x 8 b"},  // equal values: leading zeros, then the rest
        {u"A", u"a"},                           // only case differs: code units decide
        {u"1", u"99999999999999999999999", u"100000000000000000000000"},  // no overflow
        {u"-", u"0", u"9", u":", u"_"},  // a number stands where its digits stand
        {u"Disc 1 Track 2", u"Disc 1 Track 10", u"Disc 2 Track 1"},
        {u"\u00c9t\u00e9", u"\u00e9T\u00c9 2", u"\u00e9t\u00e9 10"},
        {u"", u"0"},
    };
    // Every pair is tried in both directions, not just neighbours, and each text against itself.
    // Sorting needs a strict order, and one that held only between neighbours could still misplace
    // entries.
    for (const auto& order : orders) {
        for (std::size_t i = 0; i < order.size(); ++i) {
            EXPECT_FALSE(NaturalLess(order[i], order[i])) << ToUtf8(order[i]);
            for (std::size_t j = i + 1; j < order.size(); ++j) {
                EXPECT_TRUE(NaturalLess(order[i], order[j]))
                    << ToUtf8(order[i]) << " < " << ToUtf8(order[j]);
                EXPECT_FALSE(NaturalLess(order[j], order[i]))
                    << ToUtf8(order[j]) << " > " << ToUtf8(order[i]);
            }
        }
    }
}

TEST(TextTest, TrimRemovesWhiteSpaceAtBothEnds) {
    // White space beyond ASCII goes too, here U+00A0 and U+3000, while the space inside the text
    // stays.
    EXPECT_EQ(Trim(u" \t\r\n\v\f\\a b\u00A0\u3000 "), u"\\a b");
    EXPECT_EQ(Trim(u" \t "), u"");
    EXPECT_EQ(Trim(u"-p"), u"-p");
}

TEST(TextTest, ReplaceAllIsOneLeftToRightPass) {
    struct Case {
        std::u16string text, from, to, expected;
    };
    // The matches begin at 40 and at 65, the second one ending the text, so the stretches before,
    // between and after them differ in length.
    const std::u16string longText =
        std::u16string(40, u'x') + u"ab" + std::u16string(23, u'y') + u"ab";
    // For "\r\r\n" the result is itself a CR LF, which a second pass would shorten again. The
    // cases include replacements that are shorter than, longer than and as long as the match,
    // since replacing in place has to move the rest differently for each.
    const std::vector<Case> cases = {
        {u"a\r\nb\r\n", u"\r\n", u"\n", u"a\nb\n"},
        {u"\r\r\n", u"\r\n", u"\n", u"\r\n"},
        // The inserted text is never searched again, and matches do not overlap.
        {u"aa", u"a", u"aa", u"aaaa"},
        {u"aaa", u"aa", u"b", u"ba"},
        {u"aaaa", u"aa", u"ab", u"abab"},
        {u"<ENTRY><ENTRY>", u"<ENTRY>", u"<entry>", u"<entry><entry>"},
        {u"x\">y\">", u"\">", u"\" />", u"x\" />y\" />"},
        {u"none", u"x", u"y", u"none"},
        {u"", u"x", u"y", u""},
        {longText, u"ab", u"-", std::u16string(40, u'x') + u"-" + std::u16string(23, u'y') + u"-"},
        {longText, u"ab", u"<ab>",
         std::u16string(40, u'x') + u"<ab>" + std::u16string(23, u'y') + u"<ab>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReplaceAll(c.text, c.from, c.to), c.expected);
        std::u16string inPlace = c.text;
        ReplaceAllInPlace(inPlace, c.from, c.to);
        EXPECT_EQ(inPlace, c.expected);
    }
}

TEST(TextTest, FindTextAgreesWithFind) {
    std::u16string text;
    // Makes 15 tags of 7 characters and 85 pairs of 2, so 275 in all. The start positions from 299
    // on therefore lie past the end, where even the empty pattern must not be found.
    for (int i = 0; i < 100; ++i) {
        text += i % 7 == 0 ? u"<entry>" : u"\"x";
    }
    for (std::u16string pattern : {u"<entry>", u"\"x\"", u"x<e", u"<", u"</entry>", u"y", u""}) {
        for (std::size_t from : {0, 1, 15, 16, 17, 200, 299, 300, 301}) {
            EXPECT_EQ(FindText(text, pattern, from), text.find(pattern, from))
                << std::string(pattern.begin(), pattern.end()) << " " << from;
        }
    }
}

TEST(TextTest, ForEachByteLineEndsLinesAtLfCrLfAndLoneCr) {
    std::vector<std::string> lines;
    // After b the LF and the CR are two ends, which leaves an empty line between them. After c the
    // first CR stands alone and the CR LF then ends another empty line. The last line is given
    // although nothing ends it.
    ForEachByteLine("a\r\nb\n\rc\r\r\nlast",
                    [&](std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "", "c", "", "last"}));
}

TEST(TextTest, LinePartsCutAfterLineEndsAndKeepEveryLine) {
    // A grain of one byte makes as many parts as there are threads, so that the cuts fall
    // between the two bytes of a CR LF, beside lone CRs and in texts without a line end.
    const std::vector<std::string> texts = {
        "",
        "one line without an end",
        "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\n",
        "a\rb\rc\rd\re\rf\rg\rh\ri\rj",
        "\n\n\n\n\n\n\n\n\n\n",
        "mixed\r\nends\rhere\n\r\nand there\r\r\n\rlast",
    };
    auto lines = [](const std::vector<std::string_view>& parts) {
        std::vector<std::string> all;
        for (std::string_view part : parts) {
            ForEachByteLine(part, [&](std::string_view line) { all.emplace_back(line); });
        }
        return all;
    };
    for (const std::string& text : texts) {
        const std::vector<std::string_view> parts = LineParts(text, 1);
        std::string joined;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            joined += parts[i];
            if (i + 1 < parts.size()) {
                // A part may end only after a LF, since a cut after a CR could separate it from
                // its LF and add an empty line. The text with nothing but lone CRs therefore has
                // to stay in one part.
                EXPECT_TRUE(parts[i].ends_with('\n')) << text;
            }
        }
        EXPECT_EQ(joined, text);
        EXPECT_EQ(lines(parts), lines({text})) << text;
    }
}

TEST(Utf8Test, LongTextsAreJudgedWholeThoughReadInParts) {
    // Long enough to be judged in parts on several threads; two-byte characters throughout, so
    // that every part boundary falls inside a character or beside one.
    std::string text;
    // Half of 9 Mi characters at two bytes each makes a text of 9 MiB.
    for (std::size_t i = 0; i < (9u << 20) / 2; ++i) {
        text += "\xC3\xA9";
    }
    EXPECT_TRUE(IsWellFormedUtf8(text));
    // Works on a copy, so each case damages the good text in one place only.
    auto inserted = [&text](std::size_t at, std::string_view bytes) {
        return std::string(text).insert(at, bytes);
    };
    // Half the size is an even number and so lies between two characters; one more lies inside a
    // character, between C3 and A9. The last case leaves a C3 with nothing after it, which only
    // the check of the final part can notice.
    const std::vector<std::pair<std::string_view, std::string>> malformed = {
        {"a stray follower between characters", inserted(text.size() / 2, "\x80")},
        {"a lead byte inside a character", inserted(text.size() / 2 + 1, "\xC3")},
        {"a character cut at the end", text.substr(0, text.size() - 1)},
    };
    for (const auto& [what, bytes] : malformed) {
        EXPECT_FALSE(IsWellFormedUtf8(bytes)) << what;
    }
}

}  // namespace
