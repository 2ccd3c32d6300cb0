/*
 * Asks for one address and closes with OK only when its scheme is acceptable. The constructor
 * builds the edit box and the buttons; OK arrives in accept(), which either stores the trimmed
 * text in url and closes, or shows a message and leaves the dialog open. The caller reads the
 * address through Url() after acceptance; until then it is empty.
 */
#include "editor/add_url_dialog.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/entry_names.h"
#include "core/playlist.h"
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
    // Every stream the list shows (http and https as "<Remote>", mms, rtsp, rtmp and any other
    // scheme as "<Stream>"), and file addresses, which the list judges once added.
    const bool stream = AddressSchemeLength(trimmed) > 0 && EntryDisplayNameView(trimmed);
    if (stream || lower.starts_with(u"http://") || lower.starts_with(u"mms://") ||
        lower.starts_with(u"file://")) {
        // Set before the base accept() ends the dialog, so the address is in place for whoever
        // handles the acceptance.
        url = trimmed;
        QDialog::accept();
        return;
    }
    messages.Show(this,
                  FromQString(tr("Invalid URL entered. The URL should start with http://, "
                                 "https://, mms://, rtsp://, rtmp:// or the scheme of another "
                                 "stream, or with file://")),
                  MessageKind::Plain);
    edit->setFocus();
    edit->setSelection(0, static_cast<int>(trimmed.size()));
}
