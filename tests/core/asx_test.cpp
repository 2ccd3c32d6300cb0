// ReadAsx: the markup real files hold, and relative references.
#include "core/asx.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/detailed_entries.h"

namespace {

// The list lies two folders deep, so in the tests below "..\" stands for "\Storage Card\" and
// "..\..\" for the root "\".
const std::u16string ListPath = u"\\Storage Card\\Music\\list.asx";

// Keeps the three outcomes apart: no value for text that is no ASX, a reading that keeps the
// caller's entries, and a reading with entries of its own. Tests that look at leftOut or
// keepsEntries need this form, since Read drops both.
std::optional<PlaylistReading> ReadText(std::string_view bytes,
                                        std::u16string_view path = ListPath) {
    return ReadAsx(DetectPlaylistText(std::string(bytes)), path);
}

EntryList Read(std::string_view bytes, std::u16string_view path = ListPath) {
    auto reading = ReadText(bytes, path);
    return reading && !reading->keepsEntries ? reading->entries : EntryList{u"\\untouched"};
}

// The tag name goes into the start tag and the end tag alike, so it has to be a bare name without
// attributes.
std::string InEntry(std::string_view body, std::string_view entryTag = "entry") {
    return "<asx version=\"3.0\">\n  <" + std::string(entryTag) + ">" + std::string(body) + "</" +
           std::string(entryTag) + ">\n</asx>";
}

// Each of the eleven spellings is tried in four entry tags, 44 texts in all. They vary the letter
// case, the kind of quote, blanks and line breaks around "=", other attributes before and after
// href, and whether the tag closes itself; none of this may change the address.
TEST(AsxReadTest, ReferenceSpellingsReadTheSameAddress) {
    const std::vector<std::string> references = {
        "<ref href = \"\\a.mp3\" />",   "<ref href=\"\\a.mp3\"/>",
        "<ref href =\"\\a.mp3\">",      "<ref href= \"\\a.mp3\" >",
        "<REF HREF=\"\\a.mp3\"/>",      "<REF HREF = \"\\a.mp3\">",
        "<Ref hRef='\\a.mp3'/>",        "<ref href  =  '\\a.mp3'>",
        "<ref\n\thref=\"\\a.mp3\"\n/>", "<ref id=\"1\" href=\"\\a.mp3\" volume=\"5\"/>",
        "<ref href = \"\\a.mp3/\"/>",  // a trailing slash is dropped
    };
    for (const auto& reference : references) {
        for (auto tag : {"entry", "ENTRY", "Entry", "ENTRY CLIENTSKIP=\"NO\""}) {
            // The first five characters are the element's name: "ENTRY CLIENTSKIP="NO"" gives
            // "ENTRY", since an end tag carries no attributes.
            std::string close = std::string(tag).substr(0, 5);
            std::string text =
                "<asx><" + std::string(tag) + ">" + reference + "</" + close + "></asx>";
            EXPECT_EQ(Read(text), EntryList{u"\\a.mp3"}) << text;
        }
    }
}

TEST(AsxReadTest, OtherElementsNeitherHideTheReferenceNorGiveTheirAddresses) {
    const std::string body =
        "<!-- <ref href=\"\\commented.mp3\"/> -->"
        "<PARAM NAME=\"Prebuffer\" VALUE=\"true\"/>"
        "<TITLE>Morning &amp; Night</TITLE>"
        "<MOREINFO HREF=\"http://info.example.com/\"/>"
        "<ABSTRACT>a > b</ABSTRACT>"
        "<REF HREF=\"mms://media.example.com/live\"/>"
        "<REF HREF=\"http://fallback.example.com/live\"/>";
    // The commented reference and the address of MOREINFO are passed over, and the ">" inside
    // ABSTRACT ends nothing. Of the two REF elements the first gives the entry's address; the
    // second, a fallback for the same entry, adds no entry.
    EXPECT_EQ(Read(InEntry(body)), EntryList{DetailedEntry(u"mms://media.example.com/live",
                                                           UnknownDuration, u"Morning & Night")});
}

TEST(AsxReadTest, EntitiesAreDecodedInAddresses) {
    // The end of the value is found in the raw text, before decoding, so the "&quot;" becomes part
    // of the address and does not close it.
    EXPECT_EQ(Read(InEntry("<ref href=\"http://h.example/a?x=1&amp;y=&lt;2&gt;&quot;&apos;\"/>")),
              EntryList{u"http://h.example/a?x=1&y=<2>\"'"});
    // Decimal and hexadecimal references both count: 233 is 0xE9. U+1F600 lies above U+FFFF and so
    // has to come back as a surrogate pair, two units of the u16string.
    EXPECT_EQ(Read(InEntry("<ref href=\"\\Caf&#233;&#x20AC;&#x1F600;.mp3\"/>")),
              EntryList{u"\\Caf\u00E9\u20AC\U0001F600.mp3"});
    // What is no entity stays as written, as the program's own files hold it.
    EXPECT_EQ(Read(InEntry("<ref href=\"\\Rock & Roll &bogus; &#0; &#xD800;.mp3\"/>")),
              EntryList{u"\\Rock & Roll &bogus; &#0; &#xD800;.mp3"});
}

// Titles, authors and durations as other programs write them: inside an entry, before or after
// its reference; the playlist's own ones belong to no entry.
TEST(AsxReadTest, TitlesAuthorsAndDurationsOfEntries) {
    // The cases by entry: details before the reference, details after it with a second title and
    // duration, a title with markup inside, details that cannot be read, a title on each side of
    // the reference, and no details at all. The list's own title, author and duration come first,
    // where they could wrongly leak into the first entry.
    const std::string text =
        "<ASX version=\"3.0\"><TITLE>The station</TITLE><AUTHOR>Station</AUTHOR>\r\n"
        "<DURATION VALUE=\"01:00:00\"/>\r\n"
        "<ENTRY><TITLE>\r\n  Morning &amp; Night&#33; </TITLE><AUTHOR>The &lt;Band&gt;</AUTHOR>\r\n"
        "  <DURATION VALUE=\"00:03:35.500\"/><REF HREF=\"\\a.mp3\"/></ENTRY>\r\n"
        "<Entry><Ref href=\"\\b.mp3\"/><title>Second</title><Title>Not the first</Title>"
        "<duration value='2:05'/><DURATION VALUE=\"9\"/></Entry>\r\n"
        "<entry><ref href=\"\\c.mp3\"/><title>Broken<!-- c --></title><author/>"
        "<duration value=\"soon\"/></entry>\r\n"
        "<entry><title>Caf\xC3\xA9</title><ref href=\"\\d.mp3\"/><title>Later</title></entry>\r\n"
        "<entry><ref href=\"\\e.mp3\"/></entry></asx>";
    // 00:03:35.500 is 3 * 60 + 35 = 215 seconds with the fraction dropped, and 2:05 is 125. Blanks
    // around a title are trimmed. The first title and duration win, so "Not the first", "9" and
    // "Later" are ignored. A title holding a comment, an empty author and the duration "soon"
    // leave \c.mp3 without details.
    EXPECT_EQ(Read(text),
              (EntryList{DetailedEntry(u"\\a.mp3", 215, u"Morning & Night!", u"The <Band>"),
                         DetailedEntry(u"\\b.mp3", 125, u"Second"), u"\\c.mp3",
                         DetailedEntry(u"\\d.mp3", UnknownDuration, u"Caf\u00E9"), u"\\e.mp3"}));
}

// An ENTRYREF stands outside any entry element, yet its address takes its place in the order
// between the entries around it. The list it names is not opened here; the address itself is the
// entry.
TEST(AsxReadTest, EntryReferencesAreEntriesOfTheirOwn) {
    const std::string text =
        "<asx version=\"3.0\">"
        "<entry><ref href=\"\\a.mp3\"/></entry>"
        "<ENTRYREF HREF=\"http://radio.example.com/more.asx\"/>"
        "<entry><ref href=\"\\b.mp3\"/></entry></asx>";
    EXPECT_EQ(Read(text),
              (EntryList{u"\\a.mp3", u"http://radio.example.com/more.asx", u"\\b.mp3"}));
    EXPECT_EQ(Read("<asx><entryref href='http://h.example/x.asx'/></asx>"),
              EntryList{u"http://h.example/x.asx"});
}

TEST(AsxReadTest, EntriesWithoutAReferenceAreCountedAsLeftOut) {
    const std::string text =
        "<ASX version = \"3.0\">\r\n"
        "  <Entry><Title>One</Title>\r\n    <ref href = \"\\one.mp3\" />\r\n"
        "    <ref href = \"\\second-of-one.mp3\" /></Entry>\r\n"
        "  <entry><title>none</title></entry>\r\n"
        "  <entry><ref src=\"\\no-href.mp3\"/></entry>\r\n"
        "  <entry><ref href = \"\\unclosed.mp3></entry>\r\n"
        "  <ENTRY><Ref href=\"http://host/two\"/></ENTRY>\r\n"
        "</ASX>";
    // Calls ReadText because Read would drop the count.
    auto reading = ReadText(text);
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->entries, (EntryList{DetailedEntry(u"\\one.mp3", UnknownDuration, u"One"),
                                           u"http://host/two"}));
    // The three are the entry with just a title, the one whose ref has src but no href, and the
    // one with the unclosed quote. The second reference of "One" is no entry left out and does not
    // count.
    EXPECT_EQ(reading->leftOut, 3u);
}

TEST(AsxReadTest, TextWithoutEntryElementLeavesEntries) {
    // A reference outside an entry, an end tag without its start and an entry inside a comment all
    // fail to open an entry. The asx element still marks the text as ASX, so the reading has a
    // value but tells the caller to keep the entries it has.
    for (std::string text :
         {"<asx><ref href=\"\\a.mp3\"/></asx>", "<ASX version=\"3.0\"></entry></ASX>",
          "<asx><!-- <entry><ref href=\"\\a.mp3\"/></entry> --></asx>"}) {
        auto reading = ReadText(text);
        ASSERT_TRUE(reading) << text;
        EXPECT_TRUE(reading->keepsEntries) << text;
    }
    // No ASX element either: no ASX text at all.
    for (std::string text : {"", "ASF \x01\x02", "<html><body>x</body></html>"}) {
        EXPECT_FALSE(ReadText(text)) << text;
    }
}

TEST(AsxReadTest, AdjacentUnclosedAndLeadingEntryElementsAreRead) {
    // An entry element is enough for the text to be read as ASX; the asx element around it may be
    // missing.
    EXPECT_EQ(Read("<entry><ref href=\"\\a.mp3\"/></entry><entry><ref href=\"\\b.mp3\"/></entry>"),
              (EntryList{u"\\a.mp3", u"\\b.mp3"}));
    // A new start tag ends the entry before it, and the end of the text ends the last one.
    EXPECT_EQ(Read("<asx><entry><ref href=\"\\a.mp3\"/><entry><ref href=\"\\b.mp3\"/>"),
              (EntryList{u"\\a.mp3", u"\\b.mp3"}));
}

TEST(AsxReadTest, AQuoteInsideAnAddressStaysAsTheWriterWroteIt) {
    // A round trip: however the writer puts the quotes into a quoted value, the reader has to give
    // back the same address, and the entry behind it must not be swallowed.
    const EntryList entries{u"http://h.example/say\"hi\"now", u"\\Music\\a.mp3"};
    EXPECT_EQ(Read(AsxBytes(entries)), entries);
}

TEST(AsxReadTest, TextThatIsNotUtf8IsWindows1252) {
    EXPECT_EQ(Read(InEntry("<ref href=\"\\Caf\xE9 \x80.mp3\"/>")),
              EntryList{u"\\Caf\u00E9 \u20AC.mp3"});
    EXPECT_EQ(Read(InEntry("<ref href=\"\\Caf\xC3\xA9.mp3\"/>")), EntryList{u"\\Caf\u00E9.mp3"});
}

TEST(AsxReadTest, RelativeReferencesResolveAgainstThePlaylistFolder) {
    // The third and fourth case differ in nothing but the blanks around "=", and that decides
    // whether ".\" is replaced here. In the last case the folder has two levels: "..\..\" becomes
    // "\", which leaves "\..\x.mp3", and the remaining "..\" becomes "\Storage Card\", hence the
    // doubled backslash at the start.
    const std::vector<std::pair<std::string, std::u16string>> cases = {
        {"<ref href = \"..\\x.mp3\" />", u"\\Storage Card\\x.mp3"},
        {"<ref href = \"..\\..\\x.mp3\" />", u"\\x.mp3"},
        {"<ref href=\".\\x.mp3\"/>", u"\\Storage Card\\Music\\x.mp3"},
        {"<ref href = \".\\x.mp3\" />", u".\\x.mp3"},  // placed later, as any relative entry
        {"<ref href = \"x.mp3\" />", u"x.mp3"},
        // Climbing above the root: the longest run first, the rest one level up.
        {"<ref href = \"..\\..\\..\\x.mp3\" />", u"\\\\Storage Card\\x.mp3"},
    };
    for (const auto& [reference, expected] : cases) {
        EXPECT_EQ(Read(InEntry(reference)), EntryList{expected}) << reference;
    }
}

// A list long enough to be scanned in stretches on several threads: every entry comes back in its
// place, whichever stretch read it, and every entry without a reference is counted once.
TEST(AsxReadTest, LongListsKeepTheirOrderAcrossStretches) {
    // The number in each entry makes it unique, so an entry that is lost, doubled or moved shows
    // up in the comparison.
    std::string text = "<asx version=\"3.0\">\r\n";
    EntryList expected;
    std::size_t leftOut = 0;
    for (int i = 0; i < 200000; ++i) {
        const std::string n = std::to_string(i);
        // The digits are ASCII, so widening them one by one gives the right UTF-16 text.
        const std::u16string wide(n.begin(), n.end());
        // This test comes first and takes numbers the later ones would match too: 3 and 10 are
        // left out here, though 3 divides by 3. Otherwise 0, 6 and 9 get details, 1 and 11 climb a
        // folder, and 2 and 4 take the last form.
        if (i % 7 == 3) {
            text += "<entry><title>" + n + "</title></entry>\r\n";
            ++leftOut;
        } else if (i % 3 == 0) {
            text += "<entry><ref href = \"\\" + n + ".mp3\" /><TITLE>T&amp;" + n +
                    "</TITLE><DURATION VALUE=\"0:0:" + n + "\"/></entry>\r\n";
            // The seconds field may exceed 59, so "0:0:75" is 75 seconds. Entry 0 has the duration
            // "0:0:0", which reads as unknown.
            expected.push_back(
                DetailedEntry(u"\\" + wide + u".mp3", i > 0 ? i : UnknownDuration, u"T&" + wide));
        } else if (i % 5 == 1) {
            text += "<entry><ref href = \"..\\" + n + ".mp3\" /></entry>\r\n";
            expected.push_back(u"\\Storage Card\\" + std::u16string(n.begin(), n.end()) + u".mp3");
        } else {
            text += "<entry><ref href = \"\\R&amp;B\\" + n + ".mp3\" /></entry>\r\n";
            expected.push_back(u"\\R&B\\" + std::u16string(n.begin(), n.end()) + u".mp3");
        }
    }
    text += "</asx>\r\n";
    auto reading = ReadText(text);
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->entries, expected);
    // The numbers 3, 10, 17 and so on up to 199993 leave a remainder of 3, which makes 28571
    // entries without a reference.
    EXPECT_EQ(reading->leftOut, leftOut);
}

// A long text is scanned in stretches, each from an "<entry" as if nothing came before it; the
// stretches' results must be what one scan of the whole finds, also where a cut falls on an
// "<entry" inside a comment, a quoted value or CDATA, in an entry without a reference, or before
// a comment that never ends.
TEST(AsxReadTest, StretchesReadWhatOneScanReads) {
    const std::vector<std::string> pieces = {
        "<entry><ref href=\"\\a.mp3\"/></entry>\n",
        // Titles whose text, or whose start tag, holds an "<entry".
        "<title>The playlist's</title>"
        "<entry><title>T &amp; <entry></title><ref href=\"\\t.mp3\"/>\n",
        "<entry><ref href=\"\\u.mp3\"/><TITLE>U <!-- <entry> --></TITLE><AUTHOR>A</AUTHOR>\n",
        "<entry><title>V\n<![CDATA[<entry>]]></title><ref href=\"\\v.mp3\"/><title>W</title>\n",
        "<entry><duration value=\"1:00\"/><author>X <entry>y</author><ref href=\"\\x.mp3\"/>\n",
        "<entry><ref href=\"\\y.mp3\"/><title lang=\"<entry>\">Y</title></entry>\n",
        "<ENTRY CLIENTSKIP=\"NO\"><Ref HREF='\\b.mp3'/></ENTRY>\n",
        "<!-- <entry><ref href=\"\\commented.mp3\"/></entry> -->\n",
        "<entry><ref href=\"\\q<entry>uoted.mp3\"/></entry>\n",
        "<entry><title>no reference</title></entry>\n",
        "<entry><title>unclosed entry</title>\n",
        "<entryref href=\"\\other.asx\"/>\n",
        "<entryref/>\n",
        "<![CDATA[<entry><ref href=\"\\cdata.mp3\"/></entry>]]>\n",
        "<entry><ref href=\"\\unclosed.mp3/></entry>\n",
        "<entry/>\n",
        "<entry><ref href=\"..\\up.mp3\"/><ref href=\"\\second.mp3\"/></entry>\n",
    };
    // Two readings without a value are equal. The has_value comparison has to come first, because
    // it guarantees that b holds a value when a does before both are dereferenced.
    auto same = [](const std::optional<PlaylistReading>& a,
                   const std::optional<PlaylistReading>& b) {
        return a.has_value() == b.has_value() &&
               (!a || (a->entries == b->entries && a->leftOut == b->leftOut &&
                       a->keepsEntries == b->keepsEntries));
    };
    // In the second ending the comment runs to the end of the text, so the entry inside it must
    // not be read, even by a stretch that starts at that very "<entry".
    for (const char* ending : {"</asx>", "<!-- never closed <entry><ref href=\"\\x.mp3\"/>"}) {
        // The blanks move all the markup along by three bytes at a time, so cuts at fixed lengths
        // fall on other places in the pieces.
        for (std::size_t shift = 0; shift < 40; shift += 3) {
            std::string text = "<asx>" + std::string(shift, ' ');
            for (std::size_t i = 0; i < 600; ++i) {
                // There are 17 pieces and 7 shares no factor with 17, so any 17 steps in a row use
                // each piece once; the shift picks the piece to begin with.
                text += pieces[(i * 7 + shift) % pieces.size()];
            }
            text += ending;
            const PlaylistText playlist = DetectPlaylistText(text);
            // A stretch length greater than the text leaves nothing to cut, which gives the result
            // of one scan to compare with. The lengths 1 and 997 then ask for very short and for
            // moderate stretches.
            const auto whole = ReadAsx(playlist, ListPath, text.size() + 1);
            // Without this check two failed or empty readings would agree and prove nothing.
            ASSERT_TRUE(whole && !whole->entries.empty());
            EXPECT_TRUE(same(ReadAsx(playlist, ListPath, 1), whole)) << shift << ending;
            EXPECT_TRUE(same(ReadAsx(playlist, ListPath, 997), whole)) << shift << ending;
        }
    }
}

TEST(AsxRelativeRefsTest, RunsOfEveryLengthAndTheRoot) {
    const AsxRelativeRefs deep(u"\\A\\B\\C\\l.asx");
    // The folder has three levels, so a run of three gives "\" and a single "..\" gives "\A\B\".
    // Both runs in the text are replaced, not just one at its start.
    EXPECT_EQ(deep.Resolve(u"..\\..\\..\\x ..\\y", false), u"\\x \\A\\B\\y");
    // Five steps from three levels: the first three become "\", and the two that remain become
    // "\A\".
    EXPECT_EQ(deep.Resolve(u"..\\..\\..\\..\\..\\x", false), u"\\\\A\\x");
    // A run is replaced wherever it stands, even right behind a letter.
    EXPECT_EQ(deep.Resolve(u"a..\\b", false), u"a\\A\\B\\b");
    const AsxRelativeRefs root(u"list.asx");
    // A list path without a folder counts as lying in the root. With true as the second argument
    // ".\" is replaced as well; "..\" has no level to climb there and stays as it is.
    EXPECT_EQ(root.Resolve(u".\\a.mp3", true), u"\\a.mp3");
    EXPECT_EQ(root.Resolve(u"..\\b", false), u"..\\b");
}

// A playlist hundreds of folders deep: its references climb from its folder (what that costs is
// measured in bench/core_formats.cpp).
TEST(AsxRelativeRefsTest, ReferencesInADeepFolderClimbFromIt) {
    std::u16string folder = u"\\";
    for (int level = 0; level < 600; ++level) {
        folder += u"d\\";
    }
    std::string text = "<asx>";
    for (int i = 0; i < 1000; ++i) {
        text += "<entry><ref href=\"..\\..\\x.mp3\"/></entry>";
    }
    const EntryList entries = Read(text + "</asx>", folder + u"list.asx");
    ASSERT_EQ(entries.size(), 1000u);
    // Each level is "d\", two characters, so climbing two levels takes four characters off the end
    // of the folder.
    EXPECT_EQ(entries[999], folder.substr(0, folder.size() - 4) + u"x.mp3");
}

// Runs of "..\" between names each add the whole folder: in a deep folder a reference of a few
// thousand characters would become millions. One whose result would be longer than any device
// path is left out, and counted, as soon as it grows past that.
TEST(AsxRelativeRefsTest, InterleavedRunsLongerThanAnyPathAreLeftOut) {
    std::u16string folder = u"\\";
    for (int level = 0; level < 1000; ++level) {
        folder += u"d\\";
    }
    std::u16string interleaved;
    for (int i = 0; i < 2000; ++i) {
        interleaved += u"..\\a\\";
    }
    const AsxRelativeRefs relative(folder + u"list.asx");
    // The folder has 2001 characters. Each "..\a\" grows to its parent of 1999 characters plus
    // "a\", again 2001, so 2000 of them would make about four million.
    EXPECT_FALSE(relative.Resolve(interleaved + u"x.mp3", false));
    // Sixteen runs stay within the bound.
    const auto resolved = relative.Resolve(interleaved.substr(0, 16 * 5) + u"x.mp3", false);
    ASSERT_TRUE(resolved);
    // Sixteen runs give 16 * 2001 characters, and "x.mp3" adds 5: 32021 in all.
    EXPECT_EQ(resolved->size(), 16 * folder.size() + 5);

    const std::string entry = "<entry><ref href=\"" + ToUtf8(interleaved) +
                              "x.mp3\"/></entry><entry><ref href=\"y.mp3\"/></entry>";
    // The overlong entry stands twice, each time before a good one, to show that giving it up
    // neither stops the scan nor loses the neighbour.
    const auto reading = ReadText("<asx>" + entry + entry + "</asx>", folder + u"list.asx");
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->entries, (EntryList{u"y.mp3", u"y.mp3"}));
    EXPECT_EQ(reading->leftOut, 2u);
}

}  // namespace
