#pragma once
// The open playlist as the editor changes it: its entries, the file it came from, whether it
// differs from that file, and the history of its changes. Every change is one step that can be
// undone and redone; a step keeps only what it changed (the entries it took out, the old texts
// it replaced, a sort's permutation), never a copy of the list. Whoever shows the entries hears
// of each change before and after it happens, with the rows it touches.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "core/playlist_entry.h"

/// Rows as ascending, disjoint, non-adjacent half-open runs [begin, end).
class RowSet {
  public:
    struct Run {
        std::size_t begin;
        std::size_t end;
        bool operator==(const Run&) const = default;
    };

    RowSet() = default;
    /// The rows first .. first + count - 1.
    static RowSet Range(std::size_t first, std::size_t count);
    /// Any rows in any order, repeats allowed.
    static RowSet Of(std::vector<std::size_t> rows);
    /// Runs in any order, overlapping or not.
    static RowSet OfRuns(std::vector<Run> runs);

    const std::vector<Run>& Runs() const { return runs; }
    bool Empty() const { return runs.empty(); }
    std::size_t Count() const;
    std::size_t First() const { return runs.front().begin; }
    std::size_t Last() const { return runs.back().end - 1; }
    bool Contains(std::size_t row) const;
    /// Every row, ascending.
    std::vector<std::size_t> Rows() const;
    bool operator==(const RowSet&) const = default;

  private:
    void Append(std::size_t row);
    std::vector<Run> runs;
};

/// What one change did, in the terms a view of the rows needs.
struct DocumentChange {
    enum Kind {
        Reset,     // everything may differ
        Inserted,  // rows: where the new rows stand afterwards
        Removed,   // rows: which rows went, counted before
        Moved,     // rows: which rows moved, counted before; to: where they stand afterwards
        Changed,   // rows: whose contents changed
        Reordered  // from: row i afterwards is row from[i] before, for every row
    };
    explicit DocumentChange(Kind kind = Reset) : kind(kind) {}
    Kind kind;
    RowSet rows;
    RowSet to;
    std::vector<std::uint32_t> from;
};

/// Told of every change of a document: first before anything differs, then after.
class DocumentObserver {
  public:
    virtual void AboutToChange(const DocumentChange& change) = 0;
    virtual void Changed(const DocumentChange& change) = 0;

  protected:
    ~DocumentObserver() = default;
};

/// The orders the entries can be sorted in.
enum class SortKey { Name, Location, Title, Length };

class PlaylistDocument {
  public:
    /// What the caller calls a step (its command), handed back for "Undo ..." and "Redo ...".
    using StepLabel = int;
    /// For each entry, whether its local file is gone.
    using MissingTest = std::function<std::vector<bool>(const std::vector<PlaylistEntry>&)>;

    PlaylistDocument();
    ~PlaylistDocument();
    PlaylistDocument(const PlaylistDocument&) = delete;
    PlaylistDocument& operator=(const PlaylistDocument&) = delete;

    std::u16string path;   // the file opened or saved last; empty for a new playlist
    std::u16string title;  // the file name without folder and type

    void SetObserver(DocumentObserver* value) { observer = value; }
    DocumentObserver* Observer() const { return observer; }

    const std::vector<PlaylistEntry>& Entries() const { return entries; }
    std::size_t Size() const { return entries.size(); }
    const PlaylistEntry& Entry(std::size_t row) const { return entries[row]; }

    /// How many entries carry a title, a length or other details.
    std::size_t DetailedCount() const { return detailed; }
    /// Runs after a long list was freed on its own thread (to give the memory back).
    void SetAfterFreeing(std::function<void()> value) { afterFreeing = std::move(value); }

    /// True when the entries differ from the file's, as far as the history can tell: undoing
    /// back to the state last saved clears it.
    bool Modified() const { return position != savedPosition; }
    /// The entries are what the file holds now (after a save).
    void MarkSaved() { savedPosition = position; }
    /// The entries differ from the file's whatever the history says.
    void MarkModified() { savedPosition = Unreachable; }

    /// Replaces every entry and forgets the history (New, Open); not a step.
    void Replace(std::vector<PlaylistEntry> replacement, bool modified = false);

    /// Inserts entries before row (Size() appends) as one step; nothing when there are none.
    DocumentChange Insert(std::size_t row, std::vector<PlaylistEntry> added, StepLabel label);
    /// Removes the rows (each below Size()) as one step; nothing when there are none.
    DocumentChange Remove(const RowSet& rows, StepLabel label);
    /// Moves the rows so that they stand at `to` (as many, each below Size()), every other row
    /// keeping its order; one step, also when nothing moves.
    DocumentChange Move(const RowSet& rows, const RowSet& to, StepLabel label);
    /// Sorts by the key, stably (equal entries keep their order), as one step. Names, locations
    /// and titles compare as file managers order names (NaturalLess: ignoring case, numbers by
    /// their value); entries without a title or a length come after those with one.
    DocumentChange Sort(SortKey key, bool ascending, StepLabel label);
    /// Removes every entry equal to one above it ignoring letter case, as one step; the rows
    /// that went (none: no step).
    DocumentChange ClearDuplicates(StepLabel label);
    /// Removes the entries the test finds missing, as one step; the rows that went.
    DocumentChange ClearMissing(const MissingTest& missing, StepLabel label);
    /// Gives rows new locations, their other details kept, as one step.
    DocumentChange ChangeLocations(std::vector<std::pair<std::size_t, std::u16string>> changes,
                                   StepLabel label);

    /// The steps recorded until EndGroup become one step named label (a drop of several files
    /// and folders, say). Groups do not nest.
    void BeginGroup(StepLabel label);
    void EndGroup();

    bool CanUndo() const { return position > 0; }
    bool CanRedo() const { return position < steps.size(); }
    StepLabel UndoLabel() const;
    StepLabel RedoLabel() const;
    /// Takes back the last step, or does again the last step taken back; what changed.
    DocumentChange Undo();
    DocumentChange Redo();
    /// The bytes the history keeps, roughly (for benchmarks and tests of its size).
    std::size_t HistoryBytes() const;

  private:
    struct Step;
    static constexpr std::size_t Unreachable = static_cast<std::size_t>(-1);

    DocumentChange Record(std::unique_ptr<Step> step);
    void Push(std::unique_ptr<Step> step);
    DocumentChange Apply(Step& step, bool forward);
    void Notify(const DocumentChange& change,
                void (DocumentObserver::*event)(const DocumentChange&));

    std::vector<PlaylistEntry> entries;
    std::vector<std::unique_ptr<Step>> steps;
    std::size_t position = 0;  // steps before it are done, the others taken back
    std::size_t savedPosition = 0;
    DocumentObserver* observer = nullptr;
    std::unique_ptr<Step> group;  // the open group, while one is
    std::size_t detailed = 0;
    std::function<void()> afterFreeing;
    std::thread freeing;  // frees a replaced long list while the window goes on
};

/// Where rows go when they move up or down by one (rows at the edge stay, the others close up
/// to them), to the top or the bottom, or by delta (nullopt-like empty set when one would leave
/// the list).
RowSet RowsMovedBy(const RowSet& rows, long delta, std::size_t size);
RowSet RowsMovedUp(const RowSet& rows);
RowSet RowsMovedDown(const RowSet& rows, std::size_t size);
RowSet RowsAtTop(const RowSet& rows);
RowSet RowsAtBottom(const RowSet& rows, std::size_t size);
