#pragma once
// Pieces every small dialog shares: the object names its controls are found by (tests, the
// screenshots), and the row of OK and Cancel at its foot.

#include <QString>
#include <QStringView>

class QDialog;
class QDialogButtonBox;
class QLabel;
class QWidget;

/// A control's object name: its kind and its resource number, as "edit1025" or "dialog157".
inline QString ControlName(QStringView kind, int id) {
    return kind.toString() + QString::number(id);
}

/// A label naming control: its buddy, and the control's accessible name (the text without its
/// colon), which a screen reader reads.
QLabel* MakeLabel(const QString& text, QWidget& control, QWidget* parent);

/// The OK (labelled okText, else "OK") and Cancel buttons, named button1 and button2 after IDOK and
/// IDCANCEL, the first the default; they accept and reject the dialog. The caller places the row.
QDialogButtonBox* MakeOkCancelButtons(QDialog& dialog, const QString& okText = {});
