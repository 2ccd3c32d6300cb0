/*
 * Edits a playlist through steps that run forwards or backwards over one vector of entries. The
 * edits work out the rows or the permutation concerned and hand a Step to Record, which applies it
 * and then files it in the open group or, through Push, in the history. Undo and Redo move
 * position along that history and go through the same Apply. RowSet is the shared currency: the
 * helpers that take out, put in and move entries walk its runs in order and rely on them being
 * sorted and merged. Replace stands apart, as it swaps the whole list and drops the history.
 */
#include "core/playlist_document.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "core/entry_names.h"
#include "core/parallel.h"
#include "core/text.h"

// ---- RowSet

RowSet RowSet::Range(std::size_t first, std::size_t count) {
    RowSet set;
    // A zero count must leave no run at all: Empty() looks only at whether there are runs, so an
    // empty run would pass for a row.
    if (count > 0) {
        set.runs.push_back({first, first + count});
    }
    return set;
}

// Sorting first is what lets Append look at the last run alone. Rows 5, 3, 4, 3 become 3, 3, 4, 5:
// the first 3 opens [3, 4), the second is dropped, and 4 and 5 stretch the run to [3, 6).
RowSet RowSet::Of(std::vector<std::size_t> rows) {
    std::sort(rows.begin(), rows.end());
    RowSet set;
    for (std::size_t row : rows) {
        set.Append(row);
    }
    return set;
}

RowSet RowSet::OfRuns(std::vector<Run> given) {
    std::sort(given.begin(), given.end(),
              [](const Run& a, const Run& b) { return a.begin < b.begin; });
    RowSet set;
    for (const Run& run : given) {
        // Empty or reversed runs are dropped, since the other methods count on each run holding at
        // least one row.
        if (run.begin >= run.end) {
            continue;
        }
        // Touching runs join too, not just overlapping ones: [2, 4) and [4, 6) become [2, 6).
        // Equality compares the run lists, so a set of rows may have only one form.
        if (!set.runs.empty() && run.begin <= set.runs.back().end) {
            // The larger end wins because a run may lie inside the one before: [1, 9) followed by
            // [3, 5) must stay [1, 9).
            set.runs.back().end = std::max(set.runs.back().end, run.end);
        } else {
            set.runs.push_back(run);
        }
    }
    return set;
}

// Rows must come in ascending order; a row below the end of the last run is taken for a repeat and
// ignored, even if it lies in an earlier gap.
void RowSet::Append(std::size_t row) {
    if (!runs.empty() && row < runs.back().end) {
        return;  // a repeat
    }
    if (!runs.empty() && runs.back().end == row) {
        ++runs.back().end;
    } else {
        runs.push_back({row, row + 1});
    }
}

std::size_t RowSet::Count() const {
    std::size_t count = 0;
    for (const Run& run : runs) {
        count += run.end - run.begin;
    }
    return count;
}

bool RowSet::Contains(std::size_t row) const {
    // A binary search for the first run that ends after the row; only that one can hold it. With
    // runs [2, 4) and [7, 9), row 3 finds the first and is in it, while row 4 finds the second,
    // which begins too late.
    const auto after = std::upper_bound(runs.begin(), runs.end(), row,
                                        [](std::size_t r, const Run& run) { return r < run.end; });
    return after != runs.end() && after->begin <= row;
}

std::vector<std::size_t> RowSet::Rows() const {
    std::vector<std::size_t> rows;
    rows.reserve(Count());
    for (const Run& run : runs) {
        for (std::size_t row = run.begin; row < run.end; ++row) {
            rows.push_back(row);
        }
    }
    return rows;
}

RowSet RowsMovedBy(const RowSet& rows, long delta, std::size_t size) {
    if (rows.Empty()) {
        return {};
    }
    // Signed arithmetic lets a negative delta take a row below zero, where the test can see it,
    // instead of wrapping round.
    const auto first = static_cast<long>(rows.First());
    const auto last = static_cast<long>(rows.Last());
    // The rows ascend, so testing the two outermost covers the rest. Rows 2 and 5 in a list of 8
    // cannot move by 3, as 5 + 3 is past the last row, 7; then none of them moves.
    if (first + delta < 0 || last + delta >= static_cast<long>(size)) {
        return {};
    }
    std::vector<std::size_t> moved = rows.Rows();
    for (std::size_t& row : moved) {
        row = static_cast<std::size_t>(static_cast<long>(row) + delta);
    }
    return RowSet::Of(std::move(moved));
}

RowSet RowsMovedUp(const RowSet& rows) {
    // Each row takes the place above it unless a row that stays already holds that place.
    std::vector<std::size_t> moved;
    // Rows 0, 1 and 4 go to 0, 1 and 3: row 0 cannot rise, which makes free 1 and holds row 1
    // where it is, while row 4 has room above it.
    std::size_t free = 0;  // the first place no earlier row holds
    for (std::size_t row : rows.Rows()) {
        // Row 0 is handled apart because row - 1 would wrap to the largest value.
        const std::size_t place = std::max(row == 0 ? 0 : row - 1, free);
        moved.push_back(place);
        free = place + 1;
    }
    return RowSet::Of(std::move(moved));
}

RowSet RowsMovedDown(const RowSet& rows, std::size_t size) {
    std::vector<std::size_t> ascending = rows.Rows();
    std::vector<std::size_t> moved(ascending.size());
    std::size_t limit = size;  // one past the last place no later row holds
    // Goes from the last row up, since a row's room depends on where the rows below it end up. In
    // a list of 6, rows 2, 4 and 5 go to 3, 4 and 5: 5 is stopped by the edge, 4 by 5, and 2 moves
    // freely.
    for (std::size_t i = ascending.size(); i-- > 0;) {
        const std::size_t place = std::min(ascending[i] + 1, limit - 1);
        moved[i] = place;
        limit = place;
    }
    return RowSet::Of(std::move(moved));
}

RowSet RowsAtTop(const RowSet& rows) {
    return RowSet::Range(0, rows.Count());
}

RowSet RowsAtBottom(const RowSet& rows, std::size_t size) {
    // The set may not hold more rows than size, or the subtraction wraps.
    return RowSet::Range(size - rows.Count(), rows.Count());
}

// ---- Moving entries about

namespace {

// Walks a RowSet in ascending order, answering "is this row in it?" for rows asked in ascending
// order, in constant time each.
class RowCursor {
  public:
    // Keeps a reference to the set's runs, so the set must outlive the cursor and stay unchanged.
    explicit RowCursor(const RowSet& rows) : runs(rows.Runs()) {}
    bool Holds(std::size_t row) {
        // Runs left behind are not visited again, which is why a row smaller than one already
        // asked about can get a wrong answer.
        while (at < runs.size() && runs[at].end <= row) {
            ++at;
        }
        return at < runs.size() && runs[at].begin <= row;
    }

  private:
    const std::vector<RowSet::Run>& runs;
    std::size_t at = 0;
};

// Takes the rows out, in order; the others close up in one pass.
std::vector<PlaylistEntry> Extract(std::vector<PlaylistEntry>& entries, const RowSet& rows) {
    std::vector<PlaylistEntry> taken;
    if (rows.Empty()) {
        return taken;
    }
    taken.reserve(rows.Count());
    const auto& runs = rows.Runs();
    // Entries before the first run keep their places, so writing starts where the first taken row
    // was.
    std::size_t write = runs.front().begin;
    // From A B C D E, rows 1 and 3 give B and D: C moves to 1, E to 2, and the tail from 3 is cut
    // off. Every run has at least one row, so write stays behind the row read and nothing is
    // overwritten before it has moved.
    for (std::size_t r = 0; r < runs.size(); ++r) {
        for (std::size_t row = runs[r].begin; row < runs[r].end; ++row) {
            taken.push_back(std::move(entries[row]));
        }
        // The stretch that stays after a run ends at the next run, or at the end of the list after
        // the last one.
        const std::size_t next = r + 1 < runs.size() ? runs[r + 1].begin : entries.size();
        for (std::size_t row = runs[r].end; row < next; ++row) {
            entries[write++] = std::move(entries[row]);
        }
    }
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(write), entries.end());
    return taken;
}

// Puts the entries in, in order, so that they stand at the rows afterwards; one pass from the end.
void Place(std::vector<PlaylistEntry>& entries, const RowSet& rows,
           std::vector<PlaylistEntry> placed) {
    if (rows.Empty()) {
        return;
    }
    const auto& runs = rows.Runs();
    // Adding at the end needs no entry shifted, so it skips the backward pass.
    if (runs.size() == 1 && runs.front().begin == entries.size()) {
        entries.insert(entries.end(), std::make_move_iterator(placed.begin()),
                       std::make_move_iterator(placed.end()));
        return;
    }
    // Filling from the back keeps write at read + next, so no unread entry is overwritten. Putting
    // B and D at rows 1 and 3 of A C E writes E to 4, D to 3, C to 2 and B to 1; A is not touched.
    // The set must hold exactly as many rows as there are entries placed.
    std::size_t read = entries.size();
    entries.resize(entries.size() + placed.size());
    std::size_t next = placed.size();
    std::size_t write = entries.size();
    for (std::size_t r = runs.size(); r-- > 0;) {
        while (write > runs[r].end) {
            entries[--write] = std::move(entries[--read]);
        }
        while (write > runs[r].begin) {
            entries[--write] = std::move(placed[--next]);
        }
    }
}

void MoveRows(std::vector<PlaylistEntry>& entries, const RowSet& rows, const RowSet& to) {
    if (rows == to || rows.Empty()) {
        return;
    }
    const auto begin = entries.begin();
    // One block going to one place is a rotation of the entries between, which needs no second
    // list. In A B C D E, moving [1, 3) to [3, 5) rotates positions 1 to 4 and gives A D E B C.
    if (rows.Runs().size() == 1 && to.Runs().size() == 1) {
        const auto from = static_cast<std::ptrdiff_t>(rows.First());
        const auto end = static_cast<std::ptrdiff_t>(rows.Last() + 1);
        const auto target = static_cast<std::ptrdiff_t>(to.First());
        if (target < from) {
            std::rotate(begin + target, begin + from, begin + end);
        } else {
            std::rotate(begin + from, begin + end, begin + target + (end - from));
        }
        return;
    }
    // Only the stretch between the first and the last row concerned changes.
    const std::size_t low = std::min(rows.First(), to.First());
    const std::size_t high = std::max(rows.Last(), to.Last()) + 1;
    // The scattered case splits the stretch in two and deals it out again. Moving rows 0 and 2 of
    // A B C D to 2 and 3 sets A C apart from B D and gives B D A C.
    std::vector<PlaylistEntry> moving, staying;
    moving.reserve(rows.Count());
    staying.reserve(high - low - rows.Count());
    RowCursor inRows(rows);
    for (std::size_t row = low; row < high; ++row) {
        (inRows.Holds(row) ? moving : staying).push_back(std::move(entries[row]));
    }
    // A second cursor, because the first has already run to the end. Both sets must have the same
    // number of rows, or one of the two lists would be read past its end.
    RowCursor inTo(to);
    std::size_t nextMoving = 0, nextStaying = 0;
    for (std::size_t row = low; row < high; ++row) {
        entries[row] = std::move(inTo.Holds(row) ? moving[nextMoving++] : staying[nextStaying++]);
    }
}

// Every row must appear in from exactly once: an entry is moved out when named, so a second
// mention would get an emptied one and a row left out would be lost.
void Permute(std::vector<PlaylistEntry>& entries, const std::vector<std::uint32_t>& from) {
    std::vector<PlaylistEntry> arranged;
    arranged.reserve(entries.size());
    for (std::uint32_t source : from) {
        arranged.push_back(std::move(entries[source]));
    }
    entries.swap(arranged);
}

// Turns a permutation round so that a sort can be undone. From {2, 0, 1} comes {1, 2, 0}: the row
// now at 0 came from 2, so row 2 of the old order is filled from 0.
std::vector<std::uint32_t> Inverse(const std::vector<std::uint32_t>& from) {
    std::vector<std::uint32_t> inverse(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) {
        inverse[from[i]] = static_cast<std::uint32_t>(i);
    }
    return inverse;
}

// The name a list shows, as a view into the entry where it can be.
std::u16string_view NameKey(const PlaylistEntry& entry) {
    // An entry for which no view can be had sorts as an empty text.
    return EntryDisplayNameView(entry.location).value_or(std::u16string_view());
}

// One entry's sort key, as big-endian bytes in a shared buffer, so that comparing two keys is
// one memcmp; ties go by the entry's row, which makes the order stable.
struct ByteKey {
    // An offset rather than a pointer, because the shared buffer may be reallocated while keys are
    // still being added.
    std::uint32_t offset;
    std::uint32_t length;
    std::uint32_t row;
};

void AppendUnit(std::vector<unsigned char>& bytes, char16_t unit) {
    // The high byte goes first so that bytes order as units do: 0x00FF must come before 0x0100,
    // which the other byte order would turn round.
    bytes.push_back(static_cast<unsigned char>(unit >> 8));
    bytes.push_back(static_cast<unsigned char>(unit & 0xFF));
}

// Bytes that compare (as memcmp does, a proper prefix first) as NaturalLess compares the texts:
// each run of digits as "0", one more than its length without leading zeros, and those digits
// (so a number meets another character as a digit would, and numbers compare by value); every
// other unit folded; then, after a unit below all others, the text's own units for the names
// that order leaves equal.
void AppendNaturalKey(std::u16string_view text, std::vector<unsigned char>& bytes) {
    const auto digit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    for (std::size_t at = 0; at < text.size();) {
        if (!digit(text[at])) {
            AppendUnit(bytes, FoldCase(text[at++]));
            continue;
        }
        // Leading zeros are skipped here and count only in the tie-break at the end of the key.
        // For 000 no digits are left and the length unit is 1.
        while (at < text.size() && text[at] == u'0') {
            ++at;
        }
        const std::size_t start = at;
        while (at < text.size() && digit(text[at])) {
            ++at;
        }
        AppendUnit(bytes, u'0');
        // The length goes before the digits so that a shorter number is smaller: 7 is written with
        // 2 and 12 with 3, so 7 comes first although its digit is larger. The cap keeps the count
        // within one unit.
        AppendUnit(bytes, static_cast<char16_t>(std::min<std::size_t>(at - start + 1, 0xFFFF)));
        for (std::size_t i = start; i < at; ++i) {
            AppendUnit(bytes, text[i]);
        }
    }
    // The zero unit ends the folded part, so a name sorts before a longer one that starts with it.
    // The raw text behind it separates names such as 07 and 7, whose folded parts are the same; 07
    // comes first.
    AppendUnit(bytes, 0);
    for (char16_t unit : text) {
        AppendUnit(bytes, unit);
    }
}

// The rows of the entries that have a key, sorted by it, then those without one in their order.
std::vector<std::uint32_t> SortedByText(const std::vector<PlaylistEntry>& entries,
                                        std::u16string_view (*keyOf)(const PlaylistEntry&),
                                        bool ascending, bool emptyLast) {
    std::vector<ByteKey> keys;
    std::vector<std::uint32_t> keyless;
    std::vector<unsigned char> bytes;
    keys.reserve(entries.size());
    for (std::size_t row = 0; row < entries.size(); ++row) {
        const std::u16string_view text = keyOf(entries[row]);
        if (emptyLast && text.empty()) {
            keyless.push_back(static_cast<std::uint32_t>(row));
            continue;
        }
        const std::size_t start = bytes.size();
        AppendNaturalKey(text, bytes);
        keys.push_back({static_cast<std::uint32_t>(start),
                        static_cast<std::uint32_t>(bytes.size() - start),
                        static_cast<std::uint32_t>(row)});
    }
    // Taken only once all keys are written, as a growing buffer could move.
    const unsigned char* base = bytes.data();
    const auto less = [base, ascending](const ByteKey& a, const ByteKey& b) {
        const int order =
            std::memcmp(base + a.offset, base + b.offset, std::min(a.length, b.length));
        // When the shared part is equal, the shorter key goes first, the length standing in for
        // the bytes memcmp did not see.
        const int byText = order != 0 ? order : (a.length < b.length ? -1 : a.length > b.length);
        if (byText != 0) {
            // Descending turns round only the comparison by text. Ties still go by ascending row,
            // so equal entries keep their order in both directions.
            return ascending ? byText < 0 : byText > 0;
        }
        return a.row < b.row;
    };
    // Parts sorted on several threads, then merged.
    ForEachPart(keys.size(), [&](std::size_t begin, std::size_t end) {
        // The row decides every tie, so no two keys are equal and plain std::sort gives one
        // possible order, however the keys are split.
        std::sort(keys.begin() + static_cast<std::ptrdiff_t>(begin),
                  keys.begin() + static_cast<std::ptrdiff_t>(end), less);
    });
    // The width worked out here must match the parts that ForEachPart sorted, since inplace_merge
    // needs both halves in order already. The max keeps the division defined should there be no
    // parts.
    const std::size_t parts = PartCount(keys.size(), 16384);
    const std::size_t size = (keys.size() + parts - 1) / std::max<std::size_t>(parts, 1);
    // Each round merges neighbouring sorted stretches and doubles their width. For 10 keys in 4
    // parts the size is 3: the first round merges [0, 3) with [3, 6) and [6, 9) with [9, 10), the
    // second [0, 6) with [6, 10). A stretch without a partner waits for a later round.
    for (std::size_t width = size; width < keys.size(); width *= 2) {
        for (std::size_t begin = 0; begin + width < keys.size(); begin += 2 * width) {
            const auto first = keys.begin() + static_cast<std::ptrdiff_t>(begin);
            std::inplace_merge(first, first + static_cast<std::ptrdiff_t>(width),
                               keys.begin() + static_cast<std::ptrdiff_t>(
                                                  std::min(begin + 2 * width, keys.size())),
                               less);
        }
    }
    std::vector<std::uint32_t> order;
    order.reserve(entries.size());
    for (const ByteKey& key : keys) {
        order.push_back(key.row);
    }
    // Keyless rows are added after sorting, so they come last whether ascending or descending.
    order.insert(order.end(), keyless.begin(), keyless.end());
    return order;
}

// The order the entries take when sorted: row i of the result was row order[i].
std::vector<std::uint32_t> SortedOrder(const std::vector<PlaylistEntry>& entries, SortKey key,
                                       bool ascending) {
    switch (key) {
        case SortKey::Name:
            return SortedByText(entries, NameKey, ascending, false);
        case SortKey::Location:
            return SortedByText(
                entries, [](const PlaylistEntry& e) { return std::u16string_view(e.location); },
                ascending, false);
        case SortKey::Title:
            return SortedByText(
                entries, [](const PlaylistEntry& e) { return e.Title(); }, ascending, true);
        case SortKey::Length:
            break;
    }
    // Only Length gets here. Durations 30, unknown, 10 give the order 2, 0, 1 ascending and 0, 2,
    // 1 descending: the unknown one stays last either way.
    std::vector<std::uint32_t> order;
    std::vector<std::uint32_t> unknown;
    for (std::size_t row = 0; row < entries.size(); ++row) {
        (entries[row].duration == UnknownDuration ? unknown : order)
            .push_back(static_cast<std::uint32_t>(row));
    }
    // The comparison has no tie-break by row, so the sort itself has to be stable.
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return ascending ? entries[a].duration < entries[b].duration
                         : entries[a].duration > entries[b].duration;
    });
    order.insert(order.end(), unknown.begin(), unknown.end());
    return order;
}

// A hash that equal texts ignoring letter case share.
std::uint64_t FoldedHash(std::u16string_view text) {
    std::uint64_t hash = 1469598103934665603ULL;
    for (char16_t c : text) {
        // Each unit is folded before it is mixed in, so Song.mp3 and SONG.MP3 share a hash.
        // Different texts may share one too, which is why ClearDuplicates still compares the
        // texts.
        hash = (hash ^ FoldCase(c)) * 1099511628211ULL;
    }
    return hash;
}

}  // namespace

// ---- The document and its history

struct PlaylistDocument::Step {
    // Each kind uses only some of the fields below, and Apply reads them by kind. A Group holds no
    // rows of its own, just its parts.
    enum Kind { Insert, Remove, Move, Reorder, Relocate, Group };
    Step(Kind kind, StepLabel label) : kind(kind), label(label) {}
    Kind kind;
    StepLabel label;
    RowSet rows;  // Insert: where the rows stand when done; Remove, Relocate: the rows; Move: from
    RowSet to;    // Move: where the rows stand when done
    // Entries move between here and the list, so at any time they are in one of the two and no
    // copy is made.
    std::vector<PlaylistEntry> held;           // Insert: while undone; Remove: while done
    std::vector<std::uint32_t> from;           // Reorder: row i when done is row from[i] before
    // One text for each row of rows, in ascending row order; Apply pairs them by counting.
    std::vector<std::u16string> others;        // Relocate: the locations not in the entries now
    std::vector<std::unique_ptr<Step>> parts;  // Group: its steps, in the order done

    // Counts the capacity of texts, not their length, since that is what they occupy, and goes
    // down into the parts of a group.
    std::size_t Bytes() const {
        std::size_t bytes = sizeof(*this) + rows.Runs().size() * sizeof(RowSet::Run) +
                            to.Runs().size() * sizeof(RowSet::Run) +
                            from.size() * sizeof(std::uint32_t);
        for (const PlaylistEntry& entry : held) {
            bytes += sizeof(entry) + entry.location.capacity() * sizeof(char16_t);
        }
        for (const std::u16string& text : others) {
            bytes += sizeof(text) + text.capacity() * sizeof(char16_t);
        }
        for (const auto& part : parts) {
            bytes += part->Bytes();
        }
        return bytes;
    }
};

namespace {

std::size_t CountDetailed(const std::vector<PlaylistEntry>& entries) {
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(),
                      [](const PlaylistEntry& entry) { return entry.HasDetails(); }));
}

// Lists at least this long are freed on a thread of their own: a million small texts take the
// window tens of milliseconds to free.
constexpr std::size_t LongList = 65536;

}  // namespace

PlaylistDocument::PlaylistDocument() = default;

PlaylistDocument::~PlaylistDocument() {
    // Destroying a thread that can still be joined ends the program, so the document waits for the
    // freeing to finish.
    if (freeing.joinable()) {
        freeing.join();
    }
}

void PlaylistDocument::Notify(const DocumentChange& change,
                              void (DocumentObserver::*event)(const DocumentChange&)) {
    if (observer) {
        (observer->*event)(change);
    }
}

void PlaylistDocument::Replace(std::vector<PlaylistEntry> replacement, bool modified) {
    const DocumentChange change(DocumentChange::Reset);
    Notify(change, &DocumentObserver::AboutToChange);
    std::vector<PlaylistEntry> old = std::exchange(entries, std::move(replacement));
    std::vector<std::unique_ptr<Step>> oldSteps = std::exchange(steps, {});
    // A group still open is dropped with its steps, as their rows refer to the list that has gone.
    group.reset();
    position = 0;
    // With modified set, no position equals the saved one, so Modified() stays true until
    // MarkSaved.
    savedPosition = modified ? Unreachable : 0;
    detailed = CountDetailed(entries);
    Notify(change, &DocumentObserver::Changed);
    if (old.size() >= LongList) {
        // Assigning to a thread that can still be joined ends the program, so an earlier freeing
        // is waited for first.
        if (freeing.joinable()) {
            freeing.join();
        }
        // The lambda takes over the old list and history and a copy of afterFreeing, so it touches
        // no member of the document. The callback runs on this thread.
        freeing = std::thread(
            [old = std::move(old), oldSteps = std::move(oldSteps), after = afterFreeing]() mutable {
                // Swapping with an empty vector gives the memory back right here, before after()
                // is called; otherwise it would last until the lambda itself is destroyed.
                std::vector<PlaylistEntry>().swap(old);
                std::vector<std::unique_ptr<Step>>().swap(oldSteps);
                if (after) {
                    after();
                }
            });
    }
}

DocumentChange PlaylistDocument::Record(std::unique_ptr<Step> step) {
    // Applied first, in a group or not, so each later step in a group sees the rows as the earlier
    // ones left them.
    DocumentChange change = Apply(*step, true);
    if (group) {
        group->parts.push_back(std::move(step));
        return change;
    }
    Push(std::move(step));
    return change;
}

void PlaylistDocument::Push(std::unique_ptr<Step> step) {
    // A new step drops those taken back. With 5 steps and position 3, steps 3 and 4 go, the new
    // one becomes step 3 and position becomes 4.
    steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(position), steps.end());
    // This must come before position goes up: saved at 4 and undone to 3, a new step would bring
    // position back to 4 and the changed list would count as saved.
    if (savedPosition > position && savedPosition != Unreachable) {
        savedPosition = Unreachable;  // the saved state was among the steps taken back
    }
    steps.push_back(std::move(step));
    ++position;
}

void PlaylistDocument::BeginGroup(StepLabel label) {
    // Starting a group replaces an open one, so the earlier one must have been ended.
    group = std::make_unique<Step>(Step::Group, label);
}

void PlaylistDocument::EndGroup() {
    // Moving the group out closes it, even when it turns out empty and leaves no step.
    std::unique_ptr<Step> done = std::move(group);
    if (!done || done->parts.empty()) {
        return;
    }
    // A lone step goes into the history without the wrapper but under the group's label. The
    // assignment lets go of the part before the old group is deleted.
    if (done->parts.size() == 1) {
        done->parts.front()->label = done->label;
        done = std::move(done->parts.front());
    }
    Push(std::move(done));
}

DocumentChange PlaylistDocument::Apply(Step& step, bool forward) {
    DocumentChange change;
    // Undoing a removal adds entries just as doing an insertion does: the two are equal for Insert
    // forward and for Remove backward.
    const bool adds = (step.kind == Step::Insert) == forward;
    switch (step.kind) {
        case Step::Insert:
        case Step::Remove:
            change.kind = adds ? DocumentChange::Inserted : DocumentChange::Removed;
            change.rows = step.rows;
            Notify(change, &DocumentObserver::AboutToChange);
            if (adds) {
                // Counted before Place, which empties held; on the removing side the count comes
                // after Extract has filled it.
                detailed += CountDetailed(step.held);
                Place(entries, step.rows, std::exchange(step.held, {}));
            } else {
                step.held = Extract(entries, step.rows);
                detailed -= CountDetailed(step.held);
            }
            break;
        case Step::Move:
            change.kind = DocumentChange::Moved;
            // Undoing a move is the same move with its two ends exchanged, and the observer is
            // told of it that way round.
            change.rows = forward ? step.rows : step.to;
            change.to = forward ? step.to : step.rows;
            Notify(change, &DocumentObserver::AboutToChange);
            MoveRows(entries, change.rows, change.to);
            break;
        case Step::Reorder:
            change.kind = DocumentChange::Reordered;
            change.from = forward ? step.from : Inverse(step.from);
            Notify(change, &DocumentObserver::AboutToChange);
            // An empty permutation stands for a sort that changed nothing. Permute would build an
            // empty list from it, so it is passed over, though the observer is still told.
            if (!change.from.empty()) {
                Permute(entries, change.from);
            }
            break;
        case Step::Group:
            // Each part notifies for itself, so the group returns before the call below, and the
            // caller gets only the change of the part applied last.
            if (forward) {
                for (auto& part : step.parts) {
                    change = Apply(*part, true);
                }
            } else {
                // Undone from last to first, because each part's rows are counted in the list as
                // the parts before it left it.
                for (auto part = step.parts.rbegin(); part != step.parts.rend(); ++part) {
                    change = Apply(**part, false);
                }
            }
            return change;
        case Step::Relocate: {
            change.kind = DocumentChange::Changed;
            change.rows = step.rows;
            Notify(change, &DocumentObserver::AboutToChange);
            std::size_t i = 0;
            for (const RowSet::Run& run : step.rows.Runs()) {
                for (std::size_t row = run.begin; row < run.end; ++row) {
                    // A swap is its own reverse, so the same loop serves both directions and
                    // others then holds the texts for the next one.
                    entries[row].location.swap(step.others[i++]);
                }
            }
            break;
        }
    }
    Notify(change, &DocumentObserver::Changed);
    return change;
}

DocumentChange PlaylistDocument::Insert(std::size_t row, std::vector<PlaylistEntry> added,
                                        StepLabel label) {
    if (added.empty()) {
        return DocumentChange(DocumentChange::Inserted);
    }
    auto step = std::make_unique<Step>(Step::Insert, label);
    // A row past the end is brought back to it: row 50 in a list of 10 appends at 10.
    step->rows = RowSet::Range(std::min(row, entries.size()), added.size());
    step->held = std::move(added);
    return Record(std::move(step));
}

DocumentChange PlaylistDocument::Remove(const RowSet& rows, StepLabel label) {
    if (rows.Empty()) {
        return DocumentChange(DocumentChange::Removed);
    }
    auto step = std::make_unique<Step>(Step::Remove, label);
    step->rows = rows;
    return Record(std::move(step));
}

DocumentChange PlaylistDocument::Move(const RowSet& rows, const RowSet& to, StepLabel label) {
    auto step = std::make_unique<Step>(Step::Move, label);
    step->rows = rows;
    step->to = to;
    // Nothing is checked here; MoveRows counts on both sets having the same number of rows, all
    // within the list.
    return Record(std::move(step));
}

DocumentChange PlaylistDocument::Sort(SortKey key, bool ascending, StepLabel label) {
    auto step = std::make_unique<Step>(Step::Reorder, label);
    std::vector<std::uint32_t> from = SortedOrder(entries, key, ascending);
    bool moved = false;
    for (std::size_t i = 0; i < from.size() && !moved; ++i) {
        moved = from[i] != i;
    }
    // A step is recorded even when the order stays the same, and its empty from tells Apply to
    // leave the entries alone.
    if (moved) {
        step->from = std::move(from);  // an order that changes nothing keeps no permutation
    }
    return Record(std::move(step));
}

DocumentChange PlaylistDocument::ClearDuplicates(StepLabel label) {
    // Entries grouped by a case-blind hash, each group in row order: an entry goes when one
    // before it in its group is equal ignoring case. No text is copied.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> hashed(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        hashed[i] = {FoldedHash(entries[i].location), static_cast<std::uint32_t>(i)};
    }
    // Pairs sort by hash and then by row, so the first of each group is the topmost entry and is
    // never removed.
    std::sort(hashed.begin(), hashed.end());
    std::vector<std::size_t> doomed;
    for (std::size_t group = 0; group < hashed.size();) {
        std::size_t end = group + 1;
        while (end < hashed.size() && hashed[end].first == hashed[group].first) {
            ++end;
        }
        for (std::size_t i = group + 1; i < end; ++i) {
            const std::u16string& text = entries[hashed[i].second].location;
            // Comparing with all earlier ones in the group, not just the first, keeps apart
            // different texts that share a hash. Rows 1, 4 and 6 with A.mp3, a.mp3 and A.MP3 lose
            // 4 and 6.
            for (std::size_t before = group; before < i; ++before) {
                if (EqualsIgnoreCase(text, entries[hashed[before].second].location)) {
                    doomed.push_back(hashed[i].second);
                    break;
                }
            }
        }
        group = end;
    }
    hashed = {};
    return Remove(RowSet::Of(std::move(doomed)), label);
}

DocumentChange PlaylistDocument::ClearMissing(const MissingTest& missing, StepLabel label) {
    const std::vector<bool> gone = missing(entries);
    std::vector<std::size_t> doomed;
    // An answer shorter than the list leaves the entries beyond it in place, and one that is
    // longer is cut off at the list's end.
    for (std::size_t i = 0; i < gone.size() && i < entries.size(); ++i) {
        if (gone[i]) {
            doomed.push_back(i);
        }
    }
    return Remove(RowSet::Of(std::move(doomed)), label);
}

DocumentChange PlaylistDocument::ChangeLocations(
    std::vector<std::pair<std::size_t, std::u16string>> changes, StepLabel label) {
    std::sort(changes.begin(), changes.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // Each row may occur only once: RowSet::Of drops repeats, so an extra text in others would
    // shift the texts of all later rows.
    changes.erase(std::unique(changes.begin(), changes.end(),
                              [](const auto& a, const auto& b) { return a.first == b.first; }),
                  changes.end());
    if (changes.empty()) {
        return DocumentChange(DocumentChange::Changed);
    }
    auto step = std::make_unique<Step>(Step::Relocate, label);
    std::vector<std::size_t> rows;
    for (auto& [row, location] : changes) {
        rows.push_back(row);
        step->others.push_back(std::move(location));
    }
    step->rows = RowSet::Of(std::move(rows));
    return Record(std::move(step));
}

PlaylistDocument::StepLabel PlaylistDocument::UndoLabel() const {
    // The step before position is the last one done, and the one at position is the next to redo.
    // Without such a step the label is 0.
    return CanUndo() ? steps[position - 1]->label : 0;
}

PlaylistDocument::StepLabel PlaylistDocument::RedoLabel() const {
    return CanRedo() ? steps[position]->label : 0;
}

DocumentChange PlaylistDocument::Undo() {
    if (!CanUndo()) {
        return DocumentChange(DocumentChange::Changed);
    }
    // The step stays in the list, where Redo finds it at position until Push drops it.
    --position;
    return Apply(*steps[position], false);
}

DocumentChange PlaylistDocument::Redo() {
    if (!CanRedo()) {
        return DocumentChange(DocumentChange::Changed);
    }
    DocumentChange change = Apply(*steps[position], true);
    ++position;
    return change;
}

std::size_t PlaylistDocument::HistoryBytes() const {
    // The list's own storage holds pointers; the steps behind them are added below. Steps in a
    // group still open are not counted.
    std::size_t bytes = steps.capacity() * sizeof(steps[0]);
    for (const auto& step : steps) {
        bytes += step->Bytes();
    }
    return bytes;
}
