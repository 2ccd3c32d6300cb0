#pragma once
// The open playlist as the editor's list shows it: one row per entry of the document, read
// where it lies (nothing is copied per row), told of each change by the document so that only
// the rows it touched are laid out again.

#include <QAbstractTableModel>

#include "core/playlist_document.h"

/// The list's columns: the name shown, the entry as the playlist holds it, and what the file
/// said of it.
enum EntryColumn { FilenameColumn, LocationColumn, TitleColumn, LengthColumn, EntryColumnCount };

/// "3:07", "1:02:03": a length as players show it; empty when unknown.
QString DurationText(int seconds);

class PlaylistModel final : public QAbstractTableModel, public DocumentObserver {
    Q_OBJECT
  public:
    PlaylistModel(PlaylistDocument& document, QObject* parent);
    ~PlaylistModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const PlaylistDocument& Document() const { return document; }
    /// True when some entry has a title or a length to show.
    bool HasDetails() const;

  private:
    void AboutToChange(const DocumentChange& change) override;
    void Changed(const DocumentChange& change) override;

    // How the change under way is told to the views.
    enum class Telling { Reset, Rows, Layout, Data };
    static Telling TellingOf(const DocumentChange& change);

    PlaylistDocument& document;
    QModelIndexList movingIndexes;  // the persistent indexes while a layout changes
};
