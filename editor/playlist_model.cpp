/*
 * Shows the document's entries to Qt's views as a read-only table and turns each document change
 * into the Qt notification that fits it. Cells are read from the document on demand, so the model
 * holds no rows of its own. The constructor registers it as the document's observer; AboutToChange
 * must then run before the rows change and Changed after. Both ask TellingOf how to report the
 * change, which keeps Qt's begin and end calls paired. Between the two calls of a layout change,
 * movingIndexes carries the persistent indexes.
 */
#include "editor/playlist_model.h"

#include <algorithm>

#include "core/entry_names.h"
#include "core/playlist_document.h"
#include "platform/ui/qt_text.h"

QString DurationText(int seconds) {
    if (seconds < 0) {
        return {};
    }
    // 3723 seconds gives 1 hour, 62 % 60 = 2 minutes and 3 seconds, so "1:02:03"; 187 gives "3:07"
    // and 0 gives "0:00". The leading part is not padded.
    const int hours = seconds / 3600, minutes = seconds / 60 % 60, rest = seconds % 60;
    return hours > 0 ? QStringLiteral("%1:%2:%3")
                           .arg(hours)
                           .arg(minutes, 2, 10, QLatin1Char('0'))
                           .arg(rest, 2, 10, QLatin1Char('0'))
                     : QStringLiteral("%1:%2").arg(minutes).arg(rest, 2, 10, QLatin1Char('0'));
}

PlaylistModel::PlaylistModel(PlaylistDocument& document, QObject* parent)
    : QAbstractTableModel(parent), document(document) {
    document.SetObserver(this);
}

PlaylistModel::~PlaylistModel() {
    // Unhooks only while this model is still the registered observer, so one set later keeps its
    // place. The document is held by reference and must outlive the model, since it is used here
    // too.
    if (document.Observer() == this) {
        document.SetObserver(nullptr);
    }
}

int PlaylistModel::rowCount(const QModelIndex& parent) const {
    // In a flat table only the invisible root has children; a valid parent is a cell, and it must
    // report none or views would take the model for a tree.
    return parent.isValid() ? 0 : static_cast<int>(document.Size());
}

int PlaylistModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : EntryColumnCount;
}

QVariant PlaylistModel::data(const QModelIndex& index, int role) const {
    // The row is checked against the present size because an index kept from before a removal can
    // point past the end.
    if (role != Qt::DisplayRole || !index.isValid() ||
        static_cast<std::size_t>(index.row()) >= document.Size()) {
        return {};
    }
    const PlaylistEntry& entry = document.Entry(static_cast<std::size_t>(index.row()));
    switch (index.column()) {
        case FilenameColumn: {
            // Stream entries have no file name: core/ names their kind in English.
            const std::u16string_view name = EntryDisplayNameView(entry.location).value_or(u"");
            // tr() needs its literal in the source for the text to be found for translation, so
            // the two kinds are compared and spelled out. An entry without a display name gives an
            // empty cell.
            return name == u"<Remote>"   ? tr("<Remote>")
                   : name == u"<Stream>" ? tr("<Stream>")
                                         : ToQString(name);
        }
        case LocationColumn:
            return ToQString(entry.location);
        case TitleColumn:
            return ToQString(entry.Title());
        case LengthColumn:
            return DurationText(entry.duration);
        default:
            return {};
    }
}

QVariant PlaylistModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        // Qt's default supplies the row numbers of the vertical header, counted from 1.
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (section) {
        case FilenameColumn:
            return tr("Filename");
        case LocationColumn:
            return tr("Location");
        case TitleColumn:
            return tr("Title");
        case LengthColumn:
            return tr("Length");
        default:
            return {};
    }
}

bool PlaylistModel::HasDetails() const {
    return document.DetailedCount() > 0;
}

// Depends on the change alone, so AboutToChange and Changed reach the same answer as long as they
// are given the same change. A different answer the second time would leave a Qt begin call
// without its end.
PlaylistModel::Telling PlaylistModel::TellingOf(const DocumentChange& change) {
    switch (change.kind) {
        case DocumentChange::Inserted:
        case DocumentChange::Removed:
            // Each run would be told (and laid out) on its own; many runs are cheaper as one.
            return change.rows.Runs().size() == 1 ? Telling::Rows : Telling::Reset;
        case DocumentChange::Moved:
            if (change.rows == change.to) {
                return Telling::Data;  // taken out and put back: nothing to lay out
            }
            // Qt's row move takes one unbroken block to one place. Rows 1 and 3 gathered at 4 and
            // 5 are two runs at the source, so they go as a layout change, which still keeps
            // selections.
            return change.rows.Runs().size() == 1 && change.to.Runs().size() == 1 ? Telling::Rows
                                                                                  : Telling::Layout;
        case DocumentChange::Reordered:
            return Telling::Layout;
        case DocumentChange::Changed:
            return Telling::Data;
        case DocumentChange::Reset:
            break;
    }
    return Telling::Reset;
}

void PlaylistModel::AboutToChange(const DocumentChange& change) {
    switch (TellingOf(change)) {
        case Telling::Reset:
            beginResetModel();
            break;
        case Telling::Rows: {
            // Both ends are inclusive, as Qt expects. For an insertion they are the numbers the
            // new rows will have afterwards.
            const auto first = static_cast<int>(change.rows.First());
            const auto last = static_cast<int>(change.rows.Last());
            if (change.kind == DocumentChange::Inserted) {
                beginInsertRows({}, first, last);
            } else if (change.kind == DocumentChange::Removed) {
                beginRemoveRows({}, first, last);
            } else {
                // Qt names the row before which the block lands, counted before the move.
                const auto target = static_cast<int>(change.to.First());
                // Rows 2 to 3 that end up at 5 to 6 land before old row 7: 5 + 3 - 2 + 1. Moving
                // up needs no correction, as no moved row lies before the target. Qt refuses a
                // move onto the block's own place, but TellingOf has already made that a data
                // change.
                beginMoveRows({}, first, last, {},
                              target < first ? target : target + last - first + 1);
            }
            break;
        }
        case Telling::Layout:
            emit layoutAboutToBeChanged();
            // Taken after the signal, because views and proxies may create persistent indexes in
            // answer to it, and those must be carried along too.
            movingIndexes = persistentIndexList();
            break;
        case Telling::Data:
            break;
    }
}

void PlaylistModel::Changed(const DocumentChange& change) {
    switch (TellingOf(change)) {
        case Telling::Reset:
            endResetModel();
            break;
        case Telling::Rows:
            if (change.kind == DocumentChange::Inserted) {
                endInsertRows();
            } else if (change.kind == DocumentChange::Removed) {
                endRemoveRows();
            } else {
                endMoveRows();
            }
            break;
        case Telling::Layout: {
            // Where each old row went: along the permutation, or the moved rows to their places
            // and the others closing up in order.
            std::vector<int> placeOf;  // left empty when no index is to be carried along
            if (!movingIndexes.isEmpty() && change.kind == DocumentChange::Reordered) {
                // change.from[i] is the old row now standing at i, so the loop inverts it: {2, 0,
                // 1} sends old row 2 to 0, row 0 to 1 and row 1 to 2. With no permutation given,
                // placeOf stays empty and the indexes are kept as they are.
                if (!change.from.empty()) {
                    placeOf.resize(change.from.size());
                    for (std::size_t i = 0; i < change.from.size(); ++i) {
                        placeOf[change.from[i]] = static_cast<int>(i);
                    }
                }
            } else if (!movingIndexes.isEmpty()) {
                // A move keeps the row count, so the new size also covers the old rows. Each row
                // starts out mapped to itself, which stays right for those outside low to high.
                placeOf.resize(document.Size());
                for (std::size_t row = 0; row < placeOf.size(); ++row) {
                    placeOf[row] = static_cast<int>(row);
                }
                const std::vector<std::size_t> moved = change.rows.Rows(), to = change.to.Rows();
                const std::size_t low = std::min(change.rows.First(), change.to.First());
                const std::size_t high = std::max(change.rows.Last(), change.to.Last()) + 1;
                std::size_t place = low;
                // Moving rows 1 and 3 to 4 and 5 gives low 1 and high 6. Rows 1 and 3 take 4 and
                // 5, while rows 2, 4 and 5 fill the free places 1, 2 and 3. The moved rows must be
                // in ascending order, since m only steps forward.
                for (std::size_t row = low, m = 0; row < high; ++row) {
                    if (m < moved.size() && moved[m] == row) {
                        placeOf[row] = static_cast<int>(to[m++]);
                        continue;
                    }
                    while (change.to.Contains(place)) {
                        ++place;
                    }
                    placeOf[row] = static_cast<int>(place++);
                }
            }
            QModelIndexList placed;
            placed.reserve(movingIndexes.size());
            // Qt pairs the two lists by position, so an index without a known new place is still
            // added, unchanged.
            for (const QModelIndex& index : movingIndexes) {
                const auto row = static_cast<std::size_t>(index.row());
                placed.push_back(row < placeOf.size() ? this->index(placeOf[row], index.column())
                                                      : index);
            }
            // The indexes must be corrected before layoutChanged, on which the views read their
            // selection and current row again.
            changePersistentIndexList(movingIndexes, placed);
            movingIndexes.clear();
            emit layoutChanged();
            break;
        }
        case Telling::Data:
            // Without rows there is no first or last to name. Otherwise one signal spans them all:
            // changes in rows 2 and 9 also repaint those between.
            if (!change.rows.Empty()) {
                emit dataChanged(index(static_cast<int>(change.rows.First()), 0),
                                 index(static_cast<int>(change.rows.Last()), EntryColumnCount - 1));
            }
            break;
    }
}
