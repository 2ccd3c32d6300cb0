/*
 * Shows a name read-only above an editable copy of it, with OK and Cancel; the caller sets the
 * name first and reads NewName afterwards, and nothing is checked or renamed here.
 */
#include "library/rename_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/ui/dialog_controls.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/window_geometry.h"
#include "resources/resource_ids.h"

RenameDialog::RenameDialog(QWidget* parent)
    : QDialog(parent), originalEdit(new QLineEdit(this)), newEdit(new QLineEdit(this)) {
    setObjectName(ControlName(u"dialog", IDD_RENAME));
    setWindowTitle(tr("Rename Playlist"));
    originalEdit->setObjectName(ControlName(u"edit", IDC_ORIGINAL_NAME));
    originalEdit->setReadOnly(true);
    newEdit->setObjectName(ControlName(u"edit", IDC_NEW_NAME));

    auto* layout = new QVBoxLayout(this);
    // The label's spelling is the resource's own.
    layout->addWidget(MakeLabel(tr("Original Fileame:"), *originalEdit, this));
    layout->addWidget(originalEdit);
    layout->addWidget(MakeLabel(tr("New Filename:"), *newEdit, this));
    layout->addWidget(newEdit);
    layout->addWidget(MakeOkCancelButtons(*this));
    GiveCaptionRoom(*this);
}

void RenameDialog::SetOriginalName(std::u16string_view name) {
    originalEdit->setText(ToQString(name));
    // The new name starts as the old one, so OK without typing returns the original; being
    // selected, it is replaced by the first character typed.
    newEdit->setText(ToQString(name));
    newEdit->selectAll();
    newEdit->setFocus(Qt::TabFocusReason);
}

// May be empty or equal to the original.
std::u16string RenameDialog::NewName() const {
    return FromQString(newEdit->text());
}
