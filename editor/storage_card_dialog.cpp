#include "editor/storage_card_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/text.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/window_geometry.h"
#include "resources/resource_ids.h"

namespace {

// Like the platform's sorted drop-down list: each item goes before the first one that sorts
// after it ignoring letter case, so equal items keep the order in which they came.
void AddSorted(QComboBox& list, const std::u16string& text) {
    const std::u16string key = LowerCase(text);
    int at = 0;
    while (at < list.count() && LowerCase(FromQString(list.itemText(at))) <= key) {
        ++at;
    }
    list.insertItem(at, ToQString(text));
}

QComboBox* MakeList(int control, const std::vector<std::u16string>& items, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QStringLiteral("combo%1").arg(control));
    list->setEditable(false);
    for (const auto& item : items) {
        AddSorted(*list, item);
    }
    list->setCurrentIndex(list->count() > 0 ? 0 : -1);
    return list;
}

}  // namespace

StorageCardDialog::StorageCardDialog(const std::vector<std::u16string>& candidates,
                                     const std::vector<std::u16string>& cards, QWidget* parent)
    : QDialog(parent),
      oldList(MakeList(IDC_OLD_CARD, candidates, this)),
      newList(MakeList(IDC_NEW_CARD, cards, this)) {
    setObjectName(QStringLiteral("dialog%1").arg(IDD_STORAGE_CARD));
    setWindowTitle(QStringLiteral("Storage Card Location"));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("button%1").arg(IDOK));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("button%1").arg(IDCANCEL));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Original Storage Card Path:"), this));
    layout->addWidget(oldList);
    layout->addWidget(new QLabel(QStringLiteral("New Storage Card Path:"), this));
    layout->addWidget(newList);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    GiveCaptionRoom(*this);
}

bool StorageCardDialog::ClosesAtOnce() const {
    return oldList->count() == 0 || newList->count() == 0;
}

std::u16string StorageCardDialog::OldFolder() const {
    return FromQString(oldList->currentText());
}

std::u16string StorageCardDialog::NewFolder() const {
    return FromQString(newList->currentText());
}
