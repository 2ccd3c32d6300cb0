#pragma once
// Pieces every small dialog shares: the object names its controls are found by (tests, the
// screenshots), and the row of OK and Cancel at its foot.

#include <QString>
#include <QStringView>

class QDialog;
class QDialogButtonBox;

/// A control's object name: its kind and its resource number, as "edit1025" or "dialog157".
inline QString ControlName(QStringView kind, int id) {
    return kind.toString() + QString::number(id);
}

/// The OK (labelled okText) and Cancel buttons, named button1 and button2 after IDOK and
/// IDCANCEL, the first the default; they accept and reject the dialog. The caller places the row.
QDialogButtonBox* MakeOkCancelButtons(QDialog& dialog,
                                      const QString& okText = QStringLiteral("OK"));
