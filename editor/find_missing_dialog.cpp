/*
 * Builds a checkable row for each missing entry that has a match, then reads the user's checks and
 * choices back as new locations. The constructor fills the tree and `listed` in step, and Relinked
 * pairs them by row number, so the rows must not be sorted or removed in between. The playlist's
 * entries are held by reference: they must outlive the dialog and keep their positions while it is
 * open. Nothing is changed here; the caller gets the new locations as a result.
 */
#include "editor/find_missing_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/text.h"
#include "platform/ui/dialog_controls.h"
#include "platform/ui/qt_text.h"
#include "resources/resource_ids.h"

namespace {

enum MissingColumn { MissingEntryColumn, FoundColumn };

QString NotFoundText(std::size_t count) {
    // The count is passed as an int because translate uses it both to fill in %n and to pick the
    // plural form.
    const int n = static_cast<int>(count);
    return QCoreApplication::translate(
        "FindMissingDialog", "%n missing files were not found on the device.", nullptr, n);
}

}  // namespace

FindMissingDialog::FindMissingDialog(const std::vector<PlaylistEntry>& entries,
                                     std::vector<MissingEntry> missing, QWidget* parent)
    : QDialog(parent), entries(entries), list(new QTreeWidget(this)) {
    setObjectName(ControlName(u"dialog", IDD_FIND_MISSING));
    setWindowTitle(tr("Find Missing Files"));
    list->setObjectName(ControlName(u"list", IDC_MISSING_LIST));
    list->setRootIsDecorated(false);
    list->setHeaderLabels({tr("Missing File"), tr("Found At")});
    list->setAccessibleName(tr("Missing files and where they were found"));

    std::size_t notFound = 0;
    for (MissingEntry& entry : missing) {
        // Skipped entries reach neither the tree nor `listed`, so the two stay aligned. With A and
        // C found but B between them not, C is row 1 and listed[1].
        if (entry.moved.kind == MovedFile::NotFound) {
            ++notFound;
            continue;
        }
        auto* item = new QTreeWidgetItem(list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setText(MissingEntryColumn, ToQString(entries[entry.row].location));
        // A match is certain only when one candidate keeps more of the folders than any other.
        item->setCheckState(MissingEntryColumn,
                            entry.moved.kind == MovedFile::Found ? Qt::Checked : Qt::Unchecked);
        if (entry.moved.candidates.size() == 1) {
            item->setText(FoundColumn, ToQString(entry.moved.candidates.front()));
        } else {
            auto* choice = new QComboBox(list);
            // The first item added to an empty box becomes its current one, so the first candidate
            // is what Relinked returns unless the user picks another.
            for (const std::u16string& candidate : entry.moved.candidates) {
                choice->addItem(ToQString(candidate));
            }
            choice->setAccessibleName(tr("Found at"));
            // The tree takes ownership of the box. The activated signal comes only from the user's
            // choice, so filling the box above does not check the row.
            list->setItemWidget(item, FoundColumn, choice);
            // Choosing a candidate is choosing to relink the entry.
            connect(choice, &QComboBox::activated, this,
                    [item] { item->setCheckState(MissingEntryColumn, Qt::Checked); });
        }
        // The entry is moved away last, since the row's text and candidates are read from it
        // above.
        listed.push_back(std::move(entry));
    }
    list->header()->setSectionResizeMode(MissingEntryColumn, QHeaderView::ResizeToContents);
    if (list->topLevelItemCount() > 0) {
        list->setCurrentItem(list->topLevelItem(0));
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list, 1);
    if (notFound > 0) {
        auto* label = new QLabel(NotFoundText(notFound), this);
        label->setObjectName(ControlName(u"label", IDC_NOT_FOUND));
        layout->addWidget(label);
    }
    layout->addWidget(MakeOkCancelButtons(*this, tr("Relink")));
    resize(640, 360);
}

// The number in each pair is the entry's row in the playlist, not in this list: a checked row 1
// made from playlist row 7 gives 7.
std::vector<std::pair<std::size_t, std::u16string>> FindMissingDialog::Relinked() const {
    std::vector<std::pair<std::size_t, std::u16string>> relinked;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        if (item->checkState(MissingEntryColumn) != Qt::Checked) {
            continue;
        }
        const MissingEntry& entry = listed[static_cast<std::size_t>(row)];
        // A row with a single candidate has no widget, so the cast gives null and the candidate is
        // taken from `listed`.
        const auto* choice = qobject_cast<const QComboBox*>(list->itemWidget(item, FoundColumn));
        const std::u16string path =
            choice ? FromQString(choice->currentText()) : entry.moved.candidates.front();
        relinked.emplace_back(entry.row, RelinkedLocation(entries[entry.row].location, path));
    }
    return relinked;
}
