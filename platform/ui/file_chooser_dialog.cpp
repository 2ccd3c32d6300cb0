/*
 * Lets the user walk the device's folders and pick or type a path, then hands it back through the
 * request. OpenFolder is the way into a folder: it sets the current folder and has Relist rebuild
 * the rows from it and the chosen filter. Taps, keys and selection either open a folder or fill
 * the name box, and TryAccept turns the box's text into a path, checks it and closes the dialog. A
 * refusal leaves the dialog open with the text in place. QtFileChooser runs one dialog per call
 * and copies the path out only after acceptance.
 */
#include "platform/ui/file_chooser_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "core/playlist.h"
#include "core/shared_state.h"
#include "core/text.h"
#include "platform/device_file_system.h"
#include "platform/shell.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/qt_text.h"

namespace {

// A filter's patterns are separated by ";" ("*.asx;*.m3u").
bool MatchesAnyPattern(std::u16string_view name, std::u16string_view patterns) {
    // With "*.asx;*.m3u" the first round tests "*.asx" (0 to 5), the second "*.m3u" (6 to 11), and
    // start becomes 12, past the size of 11, which ends the loop. The "<=" gives an empty pattern
    // string one round too, with an empty pattern.
    for (std::size_t start = 0; start <= patterns.size();) {
        std::size_t end = patterns.find(u';', start);
        if (end == std::u16string_view::npos) {
            end = patterns.size();
        }
        if (MatchesPattern(name, patterns.substr(start, end - start))) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

// Rows and buttons large enough for a finger or a stylus.
constexpr int MinimumRowHeight = 40;
// Each row stores under this role whether it is a folder; its text is the bare name and does not
// tell.
constexpr int IsFolderRole = Qt::UserRole;

// The owner has to be a QWidget or null. The const is cast away because QDialog takes a non-const
// parent.
QWidget* OwnerWidget(OwnerWindow owner) {
    return const_cast<QWidget*>(static_cast<const QWidget*>(owner));
}

// Makes a folder path to which a name can be appended directly: "\Music" becomes "\Music\", while
// "\" stays as it is and an empty path becomes "\".
std::u16string WithTrailingBackslash(std::u16string path) {
    if (path.empty() || path.back() != u'\\') {
        path += u'\\';
    }
    return path;
}

// Every component after the leading "\" must be a name a file or folder can have.
bool IsValidPath(std::u16string_view path) {
    if (path.empty() || path[0] != u'\\') {
        return false;
    }
    std::size_t start = 1;
    // "\Music\mix.asx" is checked as "Music", then "mix.asx". For the last component end is npos,
    // and substr cuts the oversized count at the end of the path. A trailing backslash yields an
    // empty last component, which is put to IsValidDeviceName like the others.
    while (true) {
        std::size_t end = path.find(u'\\', start);
        if (!IsValidDeviceName(path.substr(start, end - start))) {
            return false;
        }
        if (end == std::u16string_view::npos) {
            return true;
        }
        start = end + 1;
    }
}

// The titles and filters that core/ and headless/ give the chooser, in English, here for the
// translation tools: the chooser translates them as it shows them. A new title or filter (a new
// playlist format's) gets its line here.
[[maybe_unused]] constexpr const char* ChooserTexts[] = {
    QT_TRANSLATE_NOOP("FileChooser", "Save Playlist"),
    QT_TRANSLATE_NOOP("FileChooser", "Select Playlist File"),
    QT_TRANSLATE_NOOP("FileChooser", "Select Media File"),
    QT_TRANSLATE_NOOP("FileChooser", "Select Executable File"),
    QT_TRANSLATE_NOOP("FileChooser", "Create Shortcut File"),
    QT_TRANSLATE_NOOP("FileChooser", "MPEG-1 Layer 3 Audio (*.mp3)"),
    QT_TRANSLATE_NOOP("FileChooser", "Windows Media Audio (*.wma)"),
    QT_TRANSLATE_NOOP("FileChooser", "Windows Media Video (*.wmv)"),
    QT_TRANSLATE_NOOP("FileChooser", "All Files (*.*)"),
    QT_TRANSLATE_NOOP("FileChooser", "Executable File (*.exe)"),
    QT_TRANSLATE_NOOP("FileChooser", "Audio Files"),
    QT_TRANSLATE_NOOP("FileChooser", "All Playlists"),
    QT_TRANSLATE_NOOP("FileChooser", "Shortcut File (*.desktop)"),
    QT_TRANSLATE_NOOP("FileChooser", "Windows Media Playlist (*.asx)"),
    QT_TRANSLATE_NOOP("FileChooser", "M3U Playlist (*.m3u)"),
    QT_TRANSLATE_NOOP("FileChooser", "PLS Playlist(*.pls)"),
    QT_TRANSLATE_NOOP("FileChooser", "M3U8 Playlist (*.m3u8)"),
    QT_TRANSLATE_NOOP("FileChooser", "Windows Media Audio Playlist (*.wax)"),
    QT_TRANSLATE_NOOP("FileChooser", "Windows Media Video Playlist (*.wvx)"),
    QT_TRANSLATE_NOOP("FileChooser", "Windows Media Playlist (*.wmx)"),
    QT_TRANSLATE_NOOP("FileChooser", "XSPF Playlist (*.xspf)"),
    QT_TRANSLATE_NOOP("FileChooser", "Windows Media Player Playlist (*.wpl)"),
    QT_TRANSLATE_NOOP("FileChooser", "CUE Sheet (*.cue)"),
    QT_TRANSLATE_NOOP("FileChooser", "RealAudio Playlist (*.ram)"),
};

}  // namespace

FileChooserDialog::FileChooserDialog(DeviceFileSystem& files, MessageBoxes& messages,
                                     const FileChooserRequest& request, Kind kind)
    : QDialog(OwnerWidget(request.owner)),
      files(files),
      messages(messages),
      request(request),
      kind(kind),
      folderLabel(new QLabel(this)),
      upButton(new QPushButton(tr("Up"), this)),
      list(new QListWidget(this)),
      filterBox(new QComboBox(this)),
      nameBox(new QLineEdit(this)) {
    setObjectName(QStringLiteral("file-chooser"));
    setWindowTitle(TranslatedText("FileChooser", request.title));
    // The chooser fills the screen as its owner does.
    resize(parentWidget() ? parentWidget()->size() : QSize(480, 640));

    folderLabel->setObjectName(QStringLiteral("chooser-folder"));
    upButton->setObjectName(QStringLiteral("chooser-up"));
    upButton->setMinimumHeight(MinimumRowHeight);
    // Buttons in a dialog are auto-default, so Up would otherwise take over Enter from OK while it
    // has the focus.
    upButton->setAutoDefault(false);
    upButton->setAccessibleDescription(tr("Opens the folder above"));
    list->setObjectName(QStringLiteral("chooser-list"));
    list->setIconSize(QSize(24, 24));
    list->setAccessibleName(tr("Files and folders"));
    filterBox->setObjectName(QStringLiteral("chooser-filter"));
    filterBox->setMinimumHeight(MinimumRowHeight);
    filterBox->setAccessibleName(tr("File type"));
    nameBox->setObjectName(QStringLiteral("chooser-name"));
    nameBox->setMinimumHeight(MinimumRowHeight);
    nameBox->setAccessibleName(tr("File name"));
    nameBox->setText(ToQString(request.file));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("chooser-ok"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("chooser-cancel"));
    for (QPushButton* button : {ok, cancel}) {
        button->setMinimumHeight(MinimumRowHeight);
    }

    auto* top = new QHBoxLayout;
    top->addWidget(folderLabel, 1);
    top->addWidget(upButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(list, 1);
    layout->addWidget(filterBox);
    layout->addWidget(nameBox);
    layout->addWidget(buttons);

    // The box is filled and its entry chosen before currentIndexChanged is connected below.
    // Connected earlier, the signal would run Relist while no folder is set yet.
    for (const FileFilter& filter : request.filters) {
        filterBox->addItem(TranslatedText("FileChooser", filter.description));
    }
    // An index out of range leaves the first filter selected, as a combo box selects the first
    // item it is given.
    if (request.filterIndex >= 0 && request.filterIndex < filterBox->count()) {
        filterBox->setCurrentIndex(request.filterIndex);
    }

    // From the name box Tab goes to the list, then on through the filter and the buttons.
    setTabOrder(nameBox, list);
    setTabOrder(list, filterBox);
    setTabOrder(filterBox, ok);
    setTabOrder(ok, cancel);
    setTabOrder(cancel, upButton);

    // Keys arrive at the list itself but mouse events at its viewport, so eventFilter has to watch
    // both.
    list->installEventFilter(this);
    list->viewport()->installEventFilter(this);
    connect(list, &QListWidget::itemSelectionChanged, this, &FileChooserDialog::SelectionChanged);
    connect(filterBox, &QComboBox::currentIndexChanged, this, &FileChooserDialog::Relist);
    connect(upButton, &QPushButton::clicked, this, &FileChooserDialog::GoUp);
    connect(list, &QListWidget::itemClicked, this, &FileChooserDialog::ItemTapped);
    connect(list, &QListWidget::itemDoubleClicked, this, &FileChooserDialog::ItemDoubleTapped);
    connect(buttons, &QDialogButtonBox::accepted, this, &FileChooserDialog::TryAccept);
    connect(buttons, &QDialogButtonBox::rejected, this, &FileChooserDialog::reject);

    std::u16string start = request.initialFolder;
    // An initial folder that is empty, relative or not an existing folder falls back to the device
    // root. The test for empty must come before start[0].
    OpenFolder(!start.empty() && start[0] == u'\\' && IsFolder(start) ? start : u"\\");
    // Typing goes straight into the name, as in a desktop's own file dialogs.
    nameBox->setFocus();
}

void FileChooserDialog::OpenFolder(std::u16string path) {
    // The current folder always ends with a backslash from here on. Relist, GoUp and TryAccept
    // rely on it when they append a name or cut the last character.
    folder = WithTrailingBackslash(std::move(path));
    Relist();
}

// False for a path without attributes as well as for a file, so callers need no separate test that
// the folder exists.
bool FileChooserDialog::IsFolder(std::u16string_view path) const {
    auto attributes = files.Attributes(path);
    return attributes && (*attributes & FileAttributeDirectory);
}

std::u16string FileChooserDialog::Pattern() const {
    int index = filterBox->currentIndex();
    // The box holds one entry per filter of the request, in the same order, so its index is also
    // the filter's. Without filters the index is -1 and every file is matched against "*.*".
    if (index < 0 || static_cast<std::size_t>(index) >= request.filters.size()) {
        return u"*.*";
    }
    return request.filters[static_cast<std::size_t>(index)].pattern;
}

void FileChooserDialog::Relist() {
    // Clearing deletes the row items, so an item pointer obtained before a call to Relist or
    // OpenFolder must not be used after it.
    list->clear();
    folderLabel->setText(ToQString(folder));
    upButton->setEnabled(folder != u"\\");

    std::vector<std::u16string> folders;
    std::vector<std::u16string> fileNames;
    const std::u16string pattern = Pattern();
    // Everything is fetched and the filter applied here, not in the search, because folders have
    // to show whatever the filter is. When the search gives no value, the list simply stays empty.
    for (const FindData& entry :
         files.FindFiles(folder + u"*.*").value_or(std::vector<FindData>{})) {
        if (entry.attributes & FileAttributeHidden) {
            continue;
        }
        if (entry.attributes & FileAttributeDirectory) {
            folders.push_back(entry.name);
        } else if (MatchesAnyPattern(entry.name, pattern)) {
            fileNames.push_back(entry.name);
        }
    }
    std::sort(folders.begin(), folders.end(), NaturalLess);
    std::sort(fileNames.begin(), fileNames.end(), NaturalLess);

    // Rows grow with the font but never fall below the minimum: a font height of 16 gives 40, one
    // of 25 gives 50.
    const int rowHeight = std::max(MinimumRowHeight, 2 * fontMetrics().height());
    auto add = [&](const std::u16string& name, bool isFolder) {
        auto* item = new QListWidgetItem(
            style()->standardIcon(isFolder ? QStyle::SP_DirIcon : QStyle::SP_FileIcon),
            ToQString(name), list);
        item->setData(IsFolderRole, isFolder);
        item->setSizeHint(QSize(0, rowHeight));
    };
    for (const auto& name : folders) {
        add(name, true);
    }
    for (const auto& name : fileNames) {
        add(name, false);
    }
}

bool FileChooserDialog::eventFilter(QObject* watched, QEvent* event) {
    // Returning true keeps the key from going further; Enter would otherwise also be handled by
    // the list or reach the dialog's default button.
    if (watched == list && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                EnterOnList();
                return true;
            case Qt::Key_Backspace:
                GoUp();
                return true;
            default:
                break;
        }
    } else if (event->type() == QEvent::MouseButtonPress) {
        // A new press starts a new tap and forgets the last one. Qt reports the second press of a
        // double tap as MouseButtonDblClick instead, so the flag that ItemTapped set after the
        // first tap is still there for the next branch.
        tapOpenedFolder = false;
    } else if (event->type() == QEvent::MouseButtonDblClick && tapOpenedFolder) {
        // The first tap of this double tap opened a folder; the second would otherwise land as a
        // fresh tap on whatever row of the new listing lies under it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FileChooserDialog::GoUp() {
    // The Up button is disabled at the root, but Backspace in the list still gets here.
    if (folder == u"\\") {
        return;
    }
    // From "\Music\Old\" the last backslash is cut, which leaves "Old" as the name to select again
    // and its parent as the folder to open. The view points into the current folder's string,
    // which OpenFolder replaces, so the name is copied out first.
    const std::u16string_view left = std::u16string_view(folder).substr(0, folder.size() - 1);
    const QString name = ToQString(FileNamePart(left));
    OpenFolder(FolderPart(left));
    // The folder just left stays at hand, as in a file manager.
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(IsFolderRole).toBool() && list->item(row)->text() == name) {
            // Selecting the row leaves the name box alone, since SelectionChanged ignores folders.
            list->setCurrentRow(row);
            break;
        }
    }
}

void FileChooserDialog::EnterOnList() {
    QListWidgetItem* item = list->currentItem();
    if (!item) {
        // Without a current row, as in an empty folder, Enter acts on the name box as OK does.
        TryAccept();
    } else if (item->data(IsFolderRole).toBool()) {
        OpenFolder(folder + FromQString(item->text()));
        if (list->count() > 0) {
            // Keeps the keyboard going from folder to folder. If the first row is a file,
            // selecting it also puts its name in the box through SelectionChanged.
            list->setCurrentRow(0);
        }
    } else {
        nameBox->setText(item->text());
        TryAccept();
    }
}

void FileChooserDialog::SelectionChanged() {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    // Only a single selected file changes the name. A selected folder or a selection emptied by
    // relisting keeps what was typed, so "mix.asx" survives a walk to the folder it is to be saved
    // in.
    if (selected.size() == 1 && !selected.front()->data(IsFolderRole).toBool()) {
        nameBox->setText(selected.front()->text());
    }
}

void FileChooserDialog::ItemTapped(QListWidgetItem* item) {
    if (item->data(IsFolderRole).toBool()) {
        // The path is built before OpenFolder deletes the item through Relist; after this call the
        // item is gone.
        OpenFolder(folder + FromQString(item->text()));
        tapOpenedFolder = true;
        nameBox->setFocus();  // what is typed next names the file in the opened folder
    } else {
        nameBox->setText(item->text());
    }
}

void FileChooserDialog::ItemDoubleTapped(QListWidgetItem* item) {
    // A folder needs nothing here, as a single tap has opened it already.
    if (!item->data(IsFolderRole).toBool()) {
        nameBox->setText(item->text());
        TryAccept();
    }
}

// Each return without accept() keeps the chooser open. The order matters: the path is completed
// first and checked afterwards, and the user is asked about replacing a file only when nothing
// else stands against the name.
void FileChooserDialog::TryAccept() {
    const std::u16string typed = Trim(FromQString(nameBox->text()));
    if (typed.empty()) {
        return;
    }
    // A leading backslash makes the text a full device path; otherwise it is taken from the shown
    // folder, so "mix" in "\Music\" means "\Music\mix".
    std::u16string path = typed[0] == u'\\' ? typed : folder + typed;
    // Comes before the other steps because they are meant for device paths, while this result is a
    // host path and is accepted as it is.
    if (auto program = TypedHostProgram(typed, path)) {
        chosenPath = *program;
        accept();
        return;
    }
    // A typed folder is opened rather than returned.
    if (IsFolder(path)) {
        // Left in the box, "Old" typed in "\Music\" would mean "\Music\Old\Old" at the next Enter.
        nameBox->clear();
        OpenFolder(path);
        return;
    }
    // Added before the checks below, so that validity, length and the question about replacing all
    // apply to the final name. Under the filter "*.asx", "Best of 2010.v2" becomes "Best of
    // 2010.v2.asx".
    if (kind == Kind::Save && !HasFilterType(FileNamePart(path))) {
        std::u16string extension = ExtensionForTypedName();
        if (!extension.empty()) {
            path += u'.' + extension;
        }
    }
    if (!IsValidPath(path)) {
        Refuse(FromQString(tr("The file name is not valid.")));
        return;
    }
    const std::u16string target = FolderPart(path);
    if ((request.flags & OFN_PATHMUSTEXIST) && !IsFolder(target)) {
        Refuse(target + u'\n' + FromQString(tr("The folder does not exist.")));
        return;
    }
    // One unit more than the path itself must fit: a capacity of 260 takes a path of up to 259
    // UTF-16 units.
    if (static_cast<long long>(path.size()) + 1 > request.fileCapacity) {
        Refuse(FromQString(tr("The file name is too long.")));
        return;
    }
    // The question appears only when the request asks for it and the file exists; any answer but
    // Yes returns to the chooser.
    if (kind == Kind::Save && (request.flags & OFN_OVERWRITEPROMPT) && files.Exists(path) &&
        messages.Show(this,
                      FromQString(tr("%1 already exists.\nDo you want to replace it?")
                                      .arg(ToQString(FileNamePart(path)))),
                      MessageKind::Question) != IDYES) {
        return;
    }
    // The caller's hook runs last, on a path that has passed the checks, and may replace it. They
    // are not repeated on its answer, so it has to return a complete path.
    if (request.confirm) {
        std::optional<std::u16string> confirmed = request.confirm(path);
        if (!confirmed) {
            return;  // the chooser stays for another choice
        }
        path = std::move(*confirmed);
    }
    // Set before the dialog closes, because Run reads it once the dialog has been accepted.
    chosenPath = path;
    accept();
}

// For the program chooser: a host program named by its absolute path, or by a bare command
// name that is no entry of the shown folder but is found on PATH.
std::optional<std::u16string> FileChooserDialog::TypedHostProgram(std::u16string_view typed,
                                                                  std::u16string_view path) const {
    if (!request.hostPrograms || kind != Kind::Open) {
        return std::nullopt;
    }
    const bool absolute = typed.starts_with(u'/');
    // A relative text with a separator, such as "tools\run", stays a device path. A bare name goes
    // to PATH only if the shown folder has no such entry, so the device's own file wins.
    if (!absolute &&
        (typed.find_first_of(u"\\/") != std::u16string_view::npos || files.Exists(path))) {
        return std::nullopt;
    }
    auto program = FindHostProgram(ToUtf8(typed));
    if (!program) {
        return std::nullopt;
    }
    return FromUtf8(*program);
}

// The request's default extension, else that of the selected filter when it names one type
// ("*.asx"), so that "mix" typed under the ASX filter is saved as mix.asx.
std::u16string FileChooserDialog::ExtensionForTypedName() const {
    if (!request.defaultExtension.empty()) {
        return request.defaultExtension;
    }
    // A filter of several types ("*.asx;*.m3u") gives its first.
    const std::u16string pattern = Pattern().substr(0, Pattern().find(u';'));
    if (!pattern.starts_with(u"*.")) {
        return {};
    }
    std::u16string extension = pattern.substr(2);
    // A remainder that is no plain type adds nothing: "*.*" leaves "*", and "*.tar.gz" leaves
    // "tar.gz" with its dot.
    return extension.find_first_of(u"*?.") == std::u16string::npos ? extension : std::u16string();
}

// A dot alone ("Best of 2010.v2") is no type: only one that a filter of the request names.
bool FileChooserDialog::HasFilterType(std::u16string_view name) const {
    const std::size_t dot = name.rfind(u'.');
    if (dot == std::u16string_view::npos) {
        return false;
    }
    const std::u16string_view type = name.substr(dot + 1);
    for (const FileFilter& filter : request.filters) {
        const std::u16string_view pattern = filter.pattern;
        // The whole rest of the pattern is compared, so a type is recognised through a filter of
        // its own: "*.asx" gives "asx", but "*.asx;*.m3u" gives "asx;*.m3u", which equals no type.
        // Case is ignored, so "MIX.ASX" gets no second extension.
        if (pattern.starts_with(u"*.") && EqualsIgnoreCase(pattern.substr(2), type)) {
            return true;
        }
    }
    // The default extension counts even when no filter names it, or a name that already ends in it
    // would get it twice.
    return !request.defaultExtension.empty() && EqualsIgnoreCase(request.defaultExtension, type);
}

void FileChooserDialog::Refuse(std::u16string_view text) {
    messages.Show(this, text, MessageKind::Plain);
}

QtFileChooser::QtFileChooser(DeviceFileSystem& files, MessageBoxes& messages, ModalRunner& modal)
    : files(files), messages(messages), modal(modal) {}

int QtFileChooser::GetOpenFileName(FileChooserRequest& request) {
    return Run(request, FileChooserDialog::Kind::Open);
}

int QtFileChooser::GetSaveFileName(FileChooserRequest& request) {
    return Run(request, FileChooserDialog::Kind::Save);
}

// Returns 1 with the path in request.file, or 0 on cancel with request.file as the caller set it.
// The dialog lives only for this call, so the path is copied out before it goes.
int QtFileChooser::Run(FileChooserRequest& request, FileChooserDialog::Kind kind) {
    FileChooserDialog dialog(files, messages, request, kind);
    if (modal.RunDialog(dialog) != QDialog::Accepted || dialog.ChosenPath().empty()) {
        return 0;
    }
    request.file = dialog.ChosenPath();
    return 1;
}
