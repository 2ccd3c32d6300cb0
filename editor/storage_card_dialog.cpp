/*
 * Lets the user pick an original storage card folder and a new one from two drop-down lists. Both
 * are filled and sorted in the constructor, and the accessors read the current choices straight
 * from the widgets. The caller should ask ClosesAtOnce before running the dialog.
 */
#include "editor/storage_card_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "core/text.h"
#include "platform/ui/dialog_controls.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/window_geometry.h"
#include "resources/resource_ids.h"

namespace {

// Like the platform's sorted drop-down list: each item goes before the first one that sorts
// after it ignoring letter case, so equal items keep the order in which they came.
void AddSorted(QComboBox& list, const std::u16string& text) {
    const std::u16string key = LowerCase(text);
    int at = 0;
    // Passing over equal keys is what keeps their order: "b", "A", "B" added in turn end up as
    // "A", "b", "B".
    while (at < list.count() && LowerCase(FromQString(list.itemText(at))) <= key) {
        ++at;
    }
    list.insertItem(at, ToQString(text));
}

QComboBox* MakeList(int control, const std::vector<std::u16string>& items, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(ControlName(u"combo", control));
    list->setEditable(false);
    for (const auto& item : items) {
        AddSorted(*list, item);
    }
    // Qt selects the first item added to an empty list and keeps following it as others go in
    // before it. After "B" and then "A", "B" would still be current, so the top item is chosen
    // explicitly.
    list->setCurrentIndex(list->count() > 0 ? 0 : -1);
    return list;
}

}  // namespace

StorageCardDialog::StorageCardDialog(const std::vector<std::u16string>& candidates,
                                     const std::vector<std::u16string>& cards, QWidget* parent)
    : QDialog(parent),
      oldList(MakeList(IDC_OLD_CARD, candidates, this)),
      newList(MakeList(IDC_NEW_CARD, cards, this)) {
    setObjectName(ControlName(u"dialog", IDD_STORAGE_CARD));
    setWindowTitle(tr("Storage Card Location"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeLabel(tr("Original Storage Card Path:"), *oldList, this));
    layout->addWidget(oldList);
    layout->addWidget(MakeLabel(tr("New Storage Card Path:"), *newList, this));
    layout->addWidget(newList);
    layout->addWidget(MakeOkCancelButtons(*this));
    // Ties the dialog to its layout's size hint, so the user can't resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    GiveCaptionRoom(*this);
}

bool StorageCardDialog::ClosesAtOnce() const {
    return oldList->count() == 0 || newList->count() == 0;
}

std::u16string StorageCardDialog::OldFolder() const {
    // An empty list yields an empty string.
    return FromQString(oldList->currentText());
}

std::u16string StorageCardDialog::NewFolder() const {
    return FromQString(newList->currentText());
}
