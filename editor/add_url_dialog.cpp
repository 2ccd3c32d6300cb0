#include "editor/add_url_dialog.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/text.h"
#include "platform/ui/dialog_controls.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/window_geometry.h"
#include "resources/resource_ids.h"

AddUrlDialog::AddUrlDialog(MessageBoxes& messages, QWidget* parent)
    : QDialog(parent), messages(messages), edit(new QLineEdit(this)) {
    setObjectName(ControlName(u"dialog", IDD_ADD_URL));
    setWindowTitle(tr("Add URL"));
    edit->setObjectName(ControlName(u"edit", IDC_URL));
    edit->setPlaceholderText(tr("http://"));
    edit->setAccessibleName(tr("URL"));
    edit->setInputMethodHints(Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(edit);
    layout->addWidget(MakeOkCancelButtons(*this));  // accept() is virtual: OK runs the check
    setMinimumWidth(320);
    GiveCaptionRoom(*this);
    edit->setFocus();
}

void AddUrlDialog::accept() {
    const std::u16string trimmed = Trim(FromQString(edit->text()));
    const std::u16string lower = LowerCase(trimmed);
    for (std::u16string_view scheme : {u"http://", u"mms://", u"file://"}) {
        if (lower.starts_with(scheme)) {
            url = trimmed;
            QDialog::accept();
            return;
        }
    }
    messages.Show(
        this,
        FromQString(
            tr("Invalid URL entered. The URL should start with http:// or mms:// or file://")),
        MessageKind::Plain);
    edit->setFocus();
    edit->setSelection(0, static_cast<int>(trimmed.size()));
}
