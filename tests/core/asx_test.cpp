// ReadAsx: text search over normalised tags, and relative references.
#include "core/asx.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Entries = std::vector<PlaylistEntry>;

const std::u16string ListPath = u"\\Storage Card\\Music\\list.asx";

Entries Read(std::u16string_view text, std::u16string_view path = ListPath) {
    Entries entries{u"\\stale.mp3"};
    ReadAsx(std::u16string(text), path, entries);
    return entries;
}

std::u16string InEntry(std::u16string_view body, std::u16string_view entryTag = u"entry") {
    return u"<asx version=\"3.0\">\n  <" + std::u16string(entryTag) + u">" + std::u16string(body) +
           u"</" + std::u16string(entryTag) + u">\n</asx>";
}

TEST(AsxReadTest, TagSpellingsReadTheSameAddress) {
    const std::vector<std::u16string> references = {
        u"<ref href = \"\\a.mp3\" />", u"<ref href=\"\\a.mp3\"/>",    u"<ref href =\"\\a.mp3\">",
        u"<ref href= \"\\a.mp3\" >",   u"<REF HREF=\"\\a.mp3\"/>",    u"<REF HREF = \"\\a.mp3\">",
        u"<ref href=\"\\a.mp3\" />",   u"<ref href = \"\\a.mp3/\"/>",  // a trailing slash is
                                                                       // dropped
    };
    for (const auto& reference : references) {
        for (auto tag : {u"entry", u"ENTRY", u"Entry"}) {
            EXPECT_EQ(Read(InEntry(reference, tag)), Entries{u"\\a.mp3"})
                << std::string(reference.begin(), reference.end());
        }
    }
}

TEST(AsxReadTest, ReferenceTagIsFoundInAnyLetterCase) {
    for (std::u16string tag : {u"<Ref href", u"<REF href", u"<rEf HrEf", u"<ref HREF"}) {
        EXPECT_EQ(Read(InEntry(tag + u"=\"mms://host/live\"/>")), Entries{u"mms://host/live"})
            << std::string(tag.begin(), tag.end());
    }
}

TEST(AsxReadTest, ElementsThatAddNothing) {
    const std::vector<std::pair<const char*, std::u16string>> cases = {
        {"single quotes", u"<ref href='\\a.mp3'/>"},
        {"two blanks before equals", u"<ref href  = \"\\a.mp3\"/>"},
        {"parameter closed before the reference",
         u"<param name=\"x\" value=\"y\"/><ref href=\"\\a.mp3\"/>"},
        {"no reference", u"<title>Song</title>"},
        {"no closer", u"<ref href = \"\\a.mp3"},
    };
    for (const auto& [name, body] : cases) {
        EXPECT_EQ(Read(InEntry(body)), Entries{}) << name;
    }
}

TEST(AsxReadTest, EntryElementsInOrderWithTheirFirstReference) {
    std::u16string text =
        u"<ASX version = \"3.0\">\r\n"
        u"  <Entry><Title>One</Title>\r\n    <ref href = \"\\one.mp3\" />\r\n"
        u"    <ref href = \"\\second-of-one.mp3\" /></Entry>\r\n"
        u"  <entry><title>none</title></entry>\r\n"
        u"  <ENTRY><Ref href=\"http://host/two\"/></ENTRY>\r\n"
        u"</ASX>";
    EXPECT_EQ(Read(text), (Entries{u"\\one.mp3", u"http://host/two"}));
}

TEST(AsxReadTest, TextWithoutEntryElementLeavesEntries) {
    for (std::u16string text : {u"", u"<asx><ref href=\"\\a.mp3\"/></asx>",
                                u"<asx></entry><entry><ref href=\"\\a.mp3\"/></asx>"}) {
        EXPECT_EQ(Read(text), Entries{u"\\stale.mp3"});
    }
}

TEST(AsxReadTest, AdjacentEntryElementsAreRead) {
    EXPECT_EQ(Read(u"<asx><entry><ref href=\"\\a.mp3\"/></entry><entry><ref "
                   u"href=\"\\b.mp3\"/></entry></asx>"),
              (Entries{u"\\a.mp3", u"\\b.mp3"}));
}

TEST(AsxReadTest, EntryAtTheStartOfTheTextIsRead) {
    EXPECT_EQ(
        Read(u"<entry><ref href=\"\\a.mp3\"/></entry>\n<entry><ref href=\"\\b.mp3\"/></entry>"),
        (Entries{u"\\a.mp3", u"\\b.mp3"}));
}

TEST(AsxReadTest, RelativeReferencesResolveAgainstThePlaylistFolder) {
    const std::vector<std::pair<std::u16string, std::u16string>> cases = {
        {u"<ref href = \"..\\x.mp3\" />", u"\\Storage Card\\x.mp3"},
        {u"<ref href = \"..\\..\\x.mp3\" />", u"\\x.mp3"},
        {u"<ref href=\".\\x.mp3\"/>", u"\\Storage Card\\Music\\x.mp3"},
        {u"<ref href = \".\\x.mp3\" />", u".\\x.mp3"},  // only right after ="
        {u"<ref href = \"x.mp3\" />", u"x.mp3"},
        // Climbing above the root: the longest run first, the rest one level up.
        {u"<ref href = \"..\\..\\..\\x.mp3\" />", u"\\\\Storage Card\\x.mp3"},
    };
    for (const auto& [reference, expected] : cases) {
        EXPECT_EQ(Read(InEntry(reference)), Entries{expected})
            << std::string(reference.begin(), reference.end());
    }
}

TEST(AsxReadTest, ResolveRelativeRefsWithoutFolderUsesTheRoot) {
    EXPECT_EQ(ResolveRelativeRefs(u"href=\".\\a.mp3\" ..\\b", u"list.asx"),
              u"href=\"\\a.mp3\" ..\\b");
    EXPECT_EQ(ResolveRelativeRefs(u"..\\..\\..\\x ..\\y", u"\\A\\B\\C\\l.asx"), u"\\x \\A\\B\\y");
}

}  // namespace
