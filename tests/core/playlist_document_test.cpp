/*
 * Runs editing commands on a playlist document and checks the resulting list, the undo and redo
 * steps, the modified mark and what an observer is told. Lists are written as short strings of
 * letters, turned into entries before a command and read back into letters after it, so an
 * expected order can be compared at a glance. A test first fills the document with Replace, which
 * starts an empty history, and then issues commands whose last number is the label that UndoLabel
 * later returns. Where an observer takes part, it is set before that first fill, so its counts
 * cover the fill too.
 */
#include "core/playlist_document.h"

#include "core/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// One letter per entry keeps the tables readable: "abc" is the entries \a.mp3, \b.mp3, \c.mp3.
std::vector<PlaylistEntry> Entries(std::u16string_view letters) {
    std::vector<PlaylistEntry> entries;
    for (char16_t letter : letters) {
        PlaylistEntry& entry = entries.emplace_back();
        entry.location = u"\\";
        entry.location += letter;
        entry.location += u".mp3";
    }
    return entries;
}

// The reverse of Entries: the letter is the character after the leading backslash, so the result
// means something just for locations built there. A location of fewer than two characters gives
// '?' instead of a read past its end.
std::u16string Letters(const PlaylistDocument& document) {
    std::u16string letters;
    for (const PlaylistEntry& entry : document.Entries()) {
        letters += entry.location.size() > 1 ? entry.location[1] : u'?';
    }
    return letters;
}

// Records what the document says before and after each change, and checks that the rows it
// names are consistent with the sizes before and after.
class RecordingObserver final : public DocumentObserver {
  public:
    // Holds the document by reference, so the document must be declared first and outlive the
    // observer.
    explicit RecordingObserver(const PlaylistDocument& document) : document(document) {}
    void AboutToChange(const DocumentChange& change) override {
        ++announced;
        // Taken here because Changed runs when the old size can no longer be read from the
        // document.
        sizeBefore = document.Size();
        // Rows of a removal or a move are positions in the list as it still stands, so the last of
        // them must lie below the old size.
        if (change.kind == DocumentChange::Removed || change.kind == DocumentChange::Moved) {
            EXPECT_LT(change.rows.Last(), sizeBefore);
        }
    }
    void Changed(const DocumentChange& change) override {
        ++told;
        // Copied, so a test can read the change after the command has returned.
        last = change;
        switch (change.kind) {
            case DocumentChange::Inserted:
                EXPECT_EQ(document.Size(), sizeBefore + change.rows.Count());
                break;
            case DocumentChange::Removed:
                EXPECT_EQ(document.Size(), sizeBefore - change.rows.Count());
                break;
            case DocumentChange::Reordered:
                // A reordering either gives no mapping or names one old row for each row of the
                // list.
                EXPECT_TRUE(change.from.empty() || change.from.size() == document.Size());
                break;
            // A reset may bring a list of any size, so there is nothing to compare.
            case DocumentChange::Reset:
                break;
            // The kinds without a case of their own, moves among them, must leave the number of
            // rows as it was.
            default:
                EXPECT_EQ(document.Size(), sizeBefore);
        }
    }
    const PlaylistDocument& document;
    int announced = 0;
    int told = 0;
    std::size_t sizeBefore = 0;
    DocumentChange last;
};

// A command and the letters before and after it. The command must use label 1 and make exactly one
// step, as the loop over the cases checks both.
struct CommandCase {
    const char* name;
    std::u16string before;
    std::function<void(PlaylistDocument&)> command;
    std::u16string after;
};

TEST(PlaylistDocumentTest, EveryCommandIsOneStepThatUndoesAndRedoes) {
    // The second set holds the rows where the entries end up, not a gap to insert at: {1, 3} to
    // {3, 5} in "abcdefgh" takes out b and d and puts them at rows 3 and 5 of the result,
    // "acebfdgh". The inner lambda copies both vectors, since the parameters are gone by the time
    // the case runs.
    const auto moveTo = [](std::vector<std::size_t> rows, std::vector<std::size_t> to) {
        return [=](PlaylistDocument& d) { d.Move(RowSet::Of(rows), RowSet::Of(to), 1); };
    };
    // Commands that change nothing, such as a move to the same row or a sort of a sorted list, are
    // expected to leave a step and the modified mark like the others.
    const CommandCase cases[] = {
        {"insert at the end", u"ab", [](auto& d) { d.Insert(2, Entries(u"cd"), 1); }, u"abcd"},
        {"insert at the top", u"ab", [](auto& d) { d.Insert(0, Entries(u"cd"), 1); }, u"cdab"},
        {"insert in the middle", u"ab", [](auto& d) { d.Insert(1, Entries(u"c"), 1); }, u"acb"},
        {"remove one", u"abcd", [](auto& d) { d.Remove(RowSet::Of({2}), 1); }, u"abd"},
        {"remove scattered", u"abcdef",
         [](auto& d) {
             // Rows may be given in any order: a, c, d and f go, leaving "be".
             d.Remove(RowSet::Of({5, 0, 2, 3}), 1);
         },
         u"be"},
        {"remove every row", u"abc", [](auto& d) { d.Remove(RowSet::Range(0, 3), 1); }, u""},
        {"move one down", u"abcd", moveTo({1}, {2}), u"acbd"},
        {"move a block up", u"abcde", moveTo({3, 4}, {1, 2}), u"adebc"},
        {"move to the top", u"abcde", moveTo({3}, {0}), u"dabce"},
        {"move to the bottom", u"abcde", moveTo({1}, {4}), u"acdeb"},
        {"move scattered rows by two", u"abcdefgh", moveTo({1, 3}, {3, 5}), u"acebfdgh"},
        {"move rows into place", u"abcdef", moveTo({1, 4}, {0, 1}), u"beacdf"},
        {"move to where it stands", u"abc", moveTo({1}, {1}), u"abc"},
        {"sort by name", u"cadb", [](auto& d) { d.Sort(SortKey::Name, true, 1); }, u"abcd"},
        {"sort descending", u"cadb", [](auto& d) { d.Sort(SortKey::Location, false, 1); }, u"dcba"},
        {"sort what is sorted", u"abc", [](auto& d) { d.Sort(SortKey::Name, true, 1); }, u"abc"},
        {"change locations", u"abc",
         [](auto& d) {
             // Each pair is a row and its new location; row 1 is not named and keeps its b.
             d.ChangeLocations({{0, u"\\x.mp3"}, {2, u"\\y.mp3"}}, 1);
         },
         u"xby"},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlaylistDocument document;
        RecordingObserver observer(document);
        document.SetObserver(&observer);
        document.Replace(Entries(c.before));
        c.command(document);
        EXPECT_EQ(Letters(document), c.after);
        EXPECT_TRUE(document.Modified());
        EXPECT_EQ(document.UndoLabel(), 1);

        document.Undo();
        EXPECT_EQ(Letters(document), c.before);
        EXPECT_FALSE(document.Modified()) << "back at the state the file holds";
        // With nothing left to undo after a single Undo, the command was one step and the Replace
        // before it none.
        EXPECT_FALSE(document.CanUndo());
        EXPECT_EQ(document.RedoLabel(), 1);

        document.Redo();
        EXPECT_EQ(Letters(document), c.after);
        EXPECT_TRUE(document.Modified());
        EXPECT_FALSE(document.CanRedo());
        // Commands, undo and redo alike must announce a change and then report it, so the two
        // counts agree.
        EXPECT_EQ(observer.announced, observer.told);
    }
}

TEST(PlaylistDocumentTest, ChangesNameTheRowsTheyTouch) {
    PlaylistDocument document;
    RecordingObserver observer(document);
    document.SetObserver(&observer);
    document.Replace(Entries(u"abcdef"));

    document.Remove(RowSet::Of({1, 2, 4}), 1);
    EXPECT_EQ(observer.last.kind, DocumentChange::Removed);
    // Runs are half open and neighbouring rows share one: rows 1 and 2 become {1, 3}, row 4
    // becomes {4, 5}.
    EXPECT_EQ(observer.last.rows.Runs(), (std::vector<RowSet::Run>{{1, 3}, {4, 5}}));
    document.Undo();
    EXPECT_EQ(observer.last.kind, DocumentChange::Inserted);
    EXPECT_EQ(observer.last.rows, RowSet::Of({1, 2, 4}));

    document.Move(RowSet::Of({0}), RowSet::Of({3}), 1);
    EXPECT_EQ(observer.last.kind, DocumentChange::Moved);
    document.Undo();
    // Undoing a move is reported as a move with the two row sets exchanged.
    EXPECT_EQ(observer.last.rows, RowSet::Of({3}));
    EXPECT_EQ(observer.last.to, RowSet::Of({0}));

    document.Replace(Entries(u"cab"));
    document.Sort(SortKey::Name, true, 1);
    // from[i] is the old row of the entry now at row i. Sorting "cab" takes a from row 1, b from
    // row 2 and c from row 0; the undo reports the inverse, with c coming from row 2, a from row 0
    // and b from row 1.
    EXPECT_EQ(observer.last.from, (std::vector<std::uint32_t>{1, 2, 0}));
    document.Undo();
    EXPECT_EQ(observer.last.from, (std::vector<std::uint32_t>{2, 0, 1}));
}

TEST(PlaylistDocumentTest, TheModifiedMarkFollowsTheSavedState) {
    PlaylistDocument document;
    document.Replace(Entries(u"abc"));
    EXPECT_FALSE(document.Modified());
    document.Remove(RowSet::Of({0}), 1);
    document.Remove(RowSet::Of({0}), 2);
    // The saved state is "c", two steps into the history, so a step in either direction should set
    // the mark and the way back should clear it.
    document.MarkSaved();
    EXPECT_FALSE(document.Modified());
    document.Undo();
    EXPECT_TRUE(document.Modified());
    document.Redo();
    EXPECT_FALSE(document.Modified()) << "redone to the saved state";

    // A new step after undoing past the saved state makes that state unreachable.
    document.Undo();
    // The list goes from "bc" to "zbc" and back. The saved "c" lay on the branch this insert
    // replaces, so no undo or redo can clear the mark now.
    document.Insert(0, Entries(u"z"), 3);
    document.Undo();
    EXPECT_TRUE(document.Modified());
    EXPECT_EQ(Letters(document), u"bc");
    EXPECT_FALSE(document.CanRedo() && document.RedoLabel() == 2) << "the other branch is gone";

    // Opening forgets the history; a list kept as modified stays so until saved.
    document.Replace(Entries(u"q"), true);
    EXPECT_TRUE(document.Modified());
    EXPECT_FALSE(document.CanUndo());
    document.MarkSaved();
    EXPECT_FALSE(document.Modified());
    // Sets the mark without any step having been made.
    document.MarkModified();
    EXPECT_TRUE(document.Modified());
}

TEST(PlaylistDocumentTest, AGroupOfStepsIsUndoneAndRedoneAsOne) {
    PlaylistDocument document;
    document.Replace(Entries(u"ab"));
    // The steps inside keep to the list as the one before left it: c goes in at row 2, which makes
    // row 3 valid for "de", and then row 0 is removed. The group's label 9 stands in place of
    // theirs.
    document.BeginGroup(9);
    document.Insert(2, Entries(u"c"), 1);
    document.Insert(3, Entries(u"de"), 2);
    document.Remove(RowSet::Of({0}), 3);
    document.EndGroup();
    EXPECT_EQ(Letters(document), u"bcde");
    EXPECT_EQ(document.UndoLabel(), 9);
    document.Undo();
    EXPECT_EQ(Letters(document), u"ab");
    EXPECT_FALSE(document.CanUndo());
    document.Redo();
    EXPECT_EQ(Letters(document), u"bcde");

    // A group of one step is that step under the group's name; an empty group is none.
    document.BeginGroup(8);
    document.Remove(RowSet::Of({3}), 1);
    document.EndGroup();
    EXPECT_EQ(document.UndoLabel(), 8);
    document.BeginGroup(7);
    document.EndGroup();
    EXPECT_EQ(document.UndoLabel(), 8);
}

TEST(PlaylistDocumentTest, StepsKeepTheDetailsOfTheirEntries) {
    PlaylistDocument document;
    std::vector<PlaylistEntry> entries = Entries(u"ab");
    entries[1].duration = 215;
    entries[1].SetTags({u"Song", u"Artist", u"Album"});
    document.Replace(entries);
    // The step has to keep the whole entry, as the comparison after the undo covers duration and
    // tags along with the location.
    document.Remove(RowSet::Of({1}), 1);
    document.Undo();
    EXPECT_EQ(document.Entries(), entries);
    document.ChangeLocations({{1, u"\\c.mp3"}}, 1);
    EXPECT_EQ(document.Entry(1).Title(), u"Song");
    EXPECT_EQ(document.Entry(1).duration, 215);
    document.Undo();
    EXPECT_EQ(document.Entries(), entries);
}

TEST(PlaylistDocumentTest, SortsAreStableAndPutEntriesWithoutTheKeyLast) {
    struct Entry {
        const char16_t* location;
        const char16_t* title;
        int duration;
    };
    const Entry given[] = {
        {u"\\Music\\b.mp3", u"", UnknownDuration},
        {u"http://x.y/s", u"Zed", 30},
        {u"\\Other\\B.mp3", u"Alpha", 200},
        {u"\\Music\\a.mp3", u"", 10},
        {u"\\Music\\b.mp3", u"Alpha", UnknownDuration},
    };
    std::vector<PlaylistEntry> entries;
    for (const Entry& e : given) {
        PlaylistEntry entry(e.location);
        entry.duration = e.duration;
        entry.SetTags({e.title, u"", u""});
        entries.push_back(entry);
    }
    // Sorts a fresh copy, so no sort builds on the order of an earlier one, and gives the result
    // as indices into the given entries. An index already used is passed over, so equal entries
    // would still each be counted once.
    const auto order = [&](SortKey key, bool ascending) {
        PlaylistDocument document;
        document.Replace(entries);
        document.Sort(key, ascending, 1);
        std::vector<std::size_t> rows;
        for (const PlaylistEntry& entry : document.Entries()) {
            for (std::size_t i = 0; i < entries.size(); ++i) {
                if (entries[i] == entry && std::find(rows.begin(), rows.end(), i) == rows.end()) {
                    rows.push_back(i);
                    break;
                }
            }
        }
        return rows;
    };
    using Rows = std::vector<std::size_t>;
    // "<Remote>" sorts before letters, letters ignoring case (capitals first among names that
    // differ only so); equal names keep their order.
    EXPECT_EQ(order(SortKey::Name, true), (Rows{1, 3, 2, 0, 4}));
    // Descending is not the ascending result reversed: entries 0 and 4 share the name b.mp3 and
    // stay in that order both ways.
    EXPECT_EQ(order(SortKey::Name, false), (Rows{0, 4, 2, 3, 1}));
    EXPECT_EQ(order(SortKey::Location, true), (Rows{3, 0, 4, 2, 1}));
    // Entries 0 and 3 have no title and come last in both directions, as do 0 and 4, of unknown
    // duration, when sorting by length.
    EXPECT_EQ(order(SortKey::Title, true), (Rows{2, 4, 1, 0, 3}));
    EXPECT_EQ(order(SortKey::Title, false), (Rows{1, 2, 4, 0, 3}));
    EXPECT_EQ(order(SortKey::Length, true), (Rows{3, 1, 2, 0, 4}));
    EXPECT_EQ(order(SortKey::Length, false), (Rows{2, 1, 3, 0, 4}));
}

// The sort's keys order names exactly as NaturalLess does, also across many random names.
TEST(PlaylistDocumentTest, NamesSortAsFileManagersOrderThem) {
    // The fixed seed gives the same names on each run. Taking remainders instead of using a
    // standard distribution, whose results may differ between libraries, keeps them the same
    // everywhere.
    std::mt19937 random(5);
    // Few units, so that names often agree up to a case, an accent, a leading zero or a
    // punctuation mark, where orderings tend to differ.
    const std::u16string units = u"aAbB0129 .-\u00e9\u00c9";
    std::vector<std::u16string> names;
    for (int n = 0; n < 3000; ++n) {
        std::u16string name = u"\\";
        for (int length = 1 + static_cast<int>(random() % 6); length > 0; --length) {
            name += units[random() % units.size()];
        }
        names.push_back(name + u".mp3");
    }
    names.insert(names.end(), {u"\\Track 10.mp3", u"\\Track 2.mp3", u"\\track 2.mp3",
                               u"\\Track 02.mp3", u"\\Track 0.mp3", u"\\Track .mp3"});
    PlaylistDocument document;
    document.Replace({names.begin(), names.end()});
    document.Sort(SortKey::Location, true, 1);
    std::vector<std::u16string> expected = names;
    // Stable, like the document's sort, so names that compare equal but are spelled differently
    // keep the given order on both sides.
    std::stable_sort(expected.begin(), expected.end(), NaturalLess);
    std::vector<std::u16string> sorted;
    for (const PlaylistEntry& entry : document.Entries()) {
        sorted.push_back(entry.location);
    }
    EXPECT_EQ(sorted, expected);
}

TEST(PlaylistDocumentTest, ClearingRemovesRepeatsAndMissingEntriesAsOneStep) {
    PlaylistDocument document;
    document.Replace({u"\\A.mp3", u"\\b.mp3", u"\\a.MP3", u"\\B.mp3", u"http://x.y/a.mp3",
                      u"http://x.y/a.mp3", u"file://\\A.mp3"});
    EXPECT_EQ(document.ClearDuplicates(7).rows.Count(), 3U);
    EXPECT_EQ(document.Entries(),
              (std::vector<PlaylistEntry>{u"\\A.mp3", u"\\b.mp3", u"http://x.y/a.mp3",
                                          u"file://\\A.mp3"}));
    EXPECT_EQ(document.UndoLabel(), 7);

    // Stands in for a look at the disk: it gets the entries and returns one flag for each, in
    // order, true for those to remove. Here that is the one remaining location with a b.
    const auto missing = [](const std::vector<PlaylistEntry>& entries) {
        std::vector<bool> gone;
        for (const PlaylistEntry& entry : entries) {
            gone.push_back(entry.location.find(u'b') != std::u16string::npos);
        }
        return gone;
    };
    EXPECT_EQ(document.ClearMissing(missing, 8).rows.Count(), 1U);
    EXPECT_EQ(document.Size(), 3U);
    document.Undo();
    document.Undo();
    // Two undos bring back all seven entries, so each clearing was a single step.
    EXPECT_EQ(document.Size(), 7U);
    EXPECT_FALSE(document.Modified());

    // Nothing to clear is no step.
    document.Replace(Entries(u"ab"));
    EXPECT_TRUE(document.ClearDuplicates(7).rows.Empty());
    EXPECT_FALSE(document.CanUndo());
}

TEST(PlaylistDocumentTest, RowsMoveUpAndDownAsDesktopListsMoveThem) {
    struct MoveCase {
        std::vector<std::size_t> rows;
        std::vector<std::size_t> up;
        std::vector<std::size_t> down;
    };
    // Five rows; a row at an edge stays and the rows behind it close up.
    const MoveCase cases[] = {
        {{2}, {1}, {3}},
        {{0}, {0}, {1}},
        {{4}, {3}, {4}},
        {{0, 1, 3}, {0, 1, 2}, {1, 2, 4}},
        {{1, 3, 4}, {0, 2, 3}, {2, 3, 4}},
    };
    for (const MoveCase& c : cases) {
        EXPECT_EQ(RowsMovedUp(RowSet::Of(c.rows)), RowSet::Of(c.up));
        // Moving down needs the list's size to know the lower edge. For {1, 3, 4} of five rows, 4
        // stays at the edge, 3 is held behind it and 1 goes to 2.
        EXPECT_EQ(RowsMovedDown(RowSet::Of(c.rows), 5), RowSet::Of(c.down));
    }
    EXPECT_EQ(RowsMovedBy(RowSet::Of({1, 3}), 1, 5), RowSet::Of({2, 4}));
    // Unlike the single-row moves above, this is all or nothing: 3 + 2 is row 5, outside five
    // rows, so the result is empty instead of clipped.
    EXPECT_TRUE(RowsMovedBy(RowSet::Of({1, 3}), 2, 5).Empty()) << "one would leave the list";
    EXPECT_EQ(RowsAtTop(RowSet::Of({2, 4})), RowSet::Of({0, 1}));
    // Runs may come unsorted, overlapping, touching or empty: {0, 2} and {1, 3} join to rows 0 to
    // 2, {5, 7} and {7, 8} to rows 5 to 7, and {4, 4} adds nothing.
    EXPECT_EQ(RowSet::OfRuns({{5, 7}, {0, 2}, {1, 3}, {7, 8}, {4, 4}}),
              RowSet::Of({0, 1, 2, 5, 6, 7}));
    EXPECT_EQ(RowsAtBottom(RowSet::Of({0, 2}), 5), RowSet::Of({3, 4}));
}

TEST(PlaylistDocumentTest, AThousandRemovesOfOneRowKeepLittle) {
    PlaylistDocument document;
    std::vector<PlaylistEntry> entries;
    for (int i = 0; i < 20000; ++i) {
        entries.emplace_back(u"\\Music\\Artist\\Album\\Track " + std::u16string(1, u'a' + i % 26) +
                             u".mp3");
    }
    document.Replace(std::move(entries));
    for (std::size_t i = 0; i < 1000; ++i) {
        // The highest row asked for is 6993, while at least 19001 rows remain, so each removal
        // hits an existing row.
        document.Remove(RowSet::Of({i * 7}), 1);
    }
    // Allows 512 bytes a step on average, far too little for a copy of the 20000 entries in each
    // step, so a step must hold little beyond what it removed.
    EXPECT_LT(document.HistoryBytes(), 1000U * 512U);
    for (int i = 0; i < 1000; ++i) {
        document.Undo();
    }
    EXPECT_EQ(document.Size(), 20000U);
    // The opened state is still recognised after a thousand undos, so none of the steps may be
    // dropped to save space.
    EXPECT_FALSE(document.Modified());
}

}  // namespace
