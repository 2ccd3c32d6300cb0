#pragma once
// Dialog 193 "HTC Playlist": choose an Audio Manager playlist to overwrite or type a new name.

#include <QDialog>
#include <string>

class QComboBox;
class QLineEdit;
struct Services;

class AudioManagerSaveDialog final : public QDialog {
    Q_OBJECT
  public:
    /// Offers the playlists of AudioManagerWindowFolder, sorted, after "<Enter new filename>";
    /// with none the drop-down list is disabled. The suggestion, when not empty, preselects the
    /// first item beginning with it ignoring case, else goes into the edit box.
    AudioManagerSaveDialog(Services& services, std::u16string_view suggestion,
                           QWidget* parent = nullptr);

    /// The chosen name once the dialog has been accepted.
    const std::u16string& SaveName() const { return saveName; }

    /// Save: the chosen item, else the typed name, which must be non-blank and hold no ".".
    void accept() override;

  private:
    void OnItemChosen();

    Services& services;
    QComboBox* names;
    QLineEdit* newName;
    std::u16string saveName;
};
