#include "platform/ui/dialog_controls.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

#include "resources/resource_ids.h"

QDialogButtonBox* MakeOkCancelButtons(QDialog& dialog, const QString& okText) {
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* ok = buttons->addButton(okText, QDialogButtonBox::AcceptRole);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    ok->setObjectName(ControlName(u"button", IDOK));
    cancel->setObjectName(ControlName(u"button", IDCANCEL));
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}
