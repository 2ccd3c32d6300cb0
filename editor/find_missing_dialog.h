#pragma once
// "Find Missing Files" (dialog 195): each missing entry that has candidates, with its match or
// a choice of its candidates (the best first), checked when the match is certain; "Relink"
// gives the checked entries their new places.

#include <QDialog>
#include <string>
#include <utility>
#include <vector>

#include "headless/find_moved.h"

class QTreeWidget;

class FindMissingDialog final : public QDialog {
    Q_OBJECT
  public:
    /// missing: the playlist's missing entries with their verdicts (those without a candidate
    /// only count in the line that says how many were not found).
    FindMissingDialog(const std::vector<PlaylistEntry>& entries, std::vector<MissingEntry> missing,
                      QWidget* parent);

    /// The checked entries as (row, new location), the candidate chosen for each.
    std::vector<std::pair<std::size_t, std::u16string>> Relinked() const;

  private:
    const std::vector<PlaylistEntry>& entries;
    std::vector<MissingEntry> listed;  // one per row of the list
    QTreeWidget* list;
};
