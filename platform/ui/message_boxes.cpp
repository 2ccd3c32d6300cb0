#include "platform/ui/message_boxes.h"

#include <QMessageBox>

#include "platform/ui/qt_text.h"
#include "resources/resource_ids.h"

int QtMessageBoxes::Show(QWidget* parent, std::u16string_view text, MessageKind kind) {
    QMessageBox box(parent);
    box.setWindowTitle(QStringLiteral("Tunewright"));
    box.setText(ToQString(text));
    switch (kind) {
        case MessageKind::Plain:
            box.setIcon(QMessageBox::NoIcon);
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MessageKind::Information:
            box.setIcon(QMessageBox::Information);
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MessageKind::Question:
            box.setIcon(QMessageBox::Question);
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            // There is no Cancel: closing the question by Escape or the title bar answers No.
            box.setEscapeButton(QMessageBox::No);
            return box.exec() == QMessageBox::Yes ? IDYES : IDNO;
        case MessageKind::SaveQuestion:
            box.setIcon(QMessageBox::Question);
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Yes);
            // Dismissing the question is no answer: the command that asked stops.
            box.setEscapeButton(QMessageBox::Cancel);
            switch (box.exec()) {
                case QMessageBox::Yes:
                    return IDYES;
                case QMessageBox::No:
                    return IDNO;
                default:
                    return IDCANCEL;
            }
    }
    box.exec();
    return IDOK;
}
