/*
 * Asks for the name to save a playlist under, offering the existing ones in a drop-down list and
 * an edit box for a new one. An item chosen in the drop-down list wins over typed text; the edit
 * box counts only while the list is empty or on its first, placeholder item. The result is kept in
 * saveName, which starts as the suggestion and is overwritten by each attempt to accept. Writing
 * the file, and checking the name further, is left to the caller.
 */
#include "library/audio_manager_save_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "core/text.h"
#include "headless/audio_manager_playlists.h"
#include "platform/ui/dialog_controls.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/services.h"
#include "platform/ui/window_geometry.h"
#include "resources/resource_ids.h"

AudioManagerSaveDialog::AudioManagerSaveDialog(Services& services, std::u16string_view suggestion,
                                               QWidget* parent)
    : QDialog(parent),
      services(services),
      names(new QComboBox(this)),
      newName(new QLineEdit(this)),
      saveName(suggestion) {
    setObjectName(ControlName(u"dialog", IDD_AUDIO_MANAGER_SAVE));
    setWindowTitle(tr("HTC Playlist"));
    names->setObjectName(ControlName(u"combo", IDC_SAVE_NAMES));
    newName->setObjectName(ControlName(u"edit", IDC_NEW_NAME));

    // activated is emitted for choices made by the user and not for setCurrentIndex, so the
    // preselection below does not run OnItemChosen.
    connect(names, &QComboBox::activated, this, &AudioManagerSaveDialog::OnItemChosen);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeLabel(tr("Select a file to overwrite:"), *names, this));
    layout->addWidget(names);
    layout->addWidget(MakeLabel(tr("Or enter a new filename:"), *newName, this));
    layout->addWidget(newName);
    layout->addWidget(MakeOkCancelButtons(*this, tr("Save")));
    GiveCaptionRoom(*this);

    std::vector<std::u16string> found =
        AudioManagerPlaylistNames(services.files, AudioManagerWindowFolder(services.files));
    // The drop-down list keeps its items in the order of names.
    std::sort(found.begin(), found.end(), NaturalLess);
    if (found.empty()) {
        names->setEnabled(false);
    } else {
        names->addItem(tr("<Enter new filename>"));
        for (const std::u16string& name : found) {
            names->addItem(ToQString(name));
        }
    }
    // Index 0 is the placeholder; without playlists there is no item at all and the index is -1.
    names->setCurrentIndex(names->count() > 0 ? 0 : -1);
    if (saveName.empty()) {
        return;
    }
    for (int i = 0; i < names->count(); ++i) {
        // The suggestion only has to be the beginning of an item: "Road" selects "Road Trip", and
        // the edit box then stays empty.
        if (StartsWithIgnoreCase(FromQString(names->itemText(i)), saveName)) {
            names->setCurrentIndex(i);
            return;
        }
    }
    newName->setText(ToQString(saveName));
}

void AudioManagerSaveDialog::OnItemChosen() {
    newName->clear();
}

void AudioManagerSaveDialog::accept() {
    // Both -1 and 0 fail this test and lead to the typed name. A chosen item returns before the
    // dot test below, which applies to typed names alone.
    if (names->currentIndex() > 0) {
        saveName = Trim(FromQString(names->currentText()));
        if (!saveName.empty()) {
            QDialog::accept();
            return;
        }
    }
    saveName = Trim(FromQString(newName->text()));
    if (saveName.empty()) {
        // Returning without QDialog::accept keeps the dialog open, so the user can correct the
        // name.
        services.messages.Show(this, FromQString(tr("Please fill in the filename")),
                               MessageKind::Plain);
        return;
    }
    if (saveName.find(u'.') != std::u16string::npos) {
        services.messages.Show(this, FromQString(tr("Dot symbol is not allowed in the filename")),
                               MessageKind::Plain);
        return;
    }
    QDialog::accept();
}
