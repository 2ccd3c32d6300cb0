/*
 * Builds the label and button row for small dialogs, wiring buddies, accessible names, object
 * names and the accept and reject signals, and leaves the placing to the caller.
 */
#include "platform/ui/dialog_controls.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

#include "resources/resource_ids.h"

QLabel* MakeLabel(const QString& text, QWidget& control, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(&control);
    QString name = text.trimmed();
    // Strips colon and no-break space in whatever order they end the text: "Nom", a no-break space
    // and ":" loses the colon first, then the space, leaving "Nom".
    while (name.endsWith(QLatin1Char(':')) || name.endsWith(QChar(0x00a0))) {
        name.chop(1);
    }
    control.setAccessibleName(name);
    return label;
}

QDialogButtonBox* MakeOkCancelButtons(QDialog& dialog, const QString& okText) {
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* ok = buttons->addButton(
        okText.isEmpty() ? QCoreApplication::translate("DialogControls", "OK") : okText,
        QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(
        QCoreApplication::translate("DialogControls", "Cancel"), QDialogButtonBox::RejectRole);
    ok->setObjectName(ControlName(u"button", IDOK));
    cancel->setObjectName(ControlName(u"button", IDCANCEL));
    // Enter pressed in a field of the dialog then acts as OK.
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}
