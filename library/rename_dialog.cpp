#include "library/rename_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/qt_text.h"
#include "platform/ui/window_geometry.h"
#include "resources/resource_ids.h"

RenameDialog::RenameDialog(QWidget* parent)
    : QDialog(parent), originalEdit(new QLineEdit(this)), newEdit(new QLineEdit(this)) {
    setObjectName(QStringLiteral("dialog157"));
    setWindowTitle(QStringLiteral("Rename Playlist"));
    originalEdit->setObjectName(QStringLiteral("edit1025"));
    originalEdit->setReadOnly(true);
    newEdit->setObjectName(QStringLiteral("edit1027"));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    ok->setObjectName(QStringLiteral("button%1").arg(IDOK));
    cancel->setObjectName(QStringLiteral("button%1").arg(IDCANCEL));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    // The label's spelling is the resource's own.
    layout->addWidget(new QLabel(QStringLiteral("Original Fileame:"), this));
    layout->addWidget(originalEdit);
    layout->addWidget(new QLabel(QStringLiteral("New Filename:"), this));
    layout->addWidget(newEdit);
    layout->addWidget(buttons);
    GiveCaptionRoom(*this);
}

void RenameDialog::SetOriginalName(std::u16string_view name) {
    originalName = name;
    originalEdit->setText(ToQString(name));
    newEdit->setText(ToQString(name));
    newEdit->selectAll();
    newEdit->setFocus(Qt::TabFocusReason);
}

std::u16string RenameDialog::NewName() const {
    return FromQString(newEdit->text());
}
