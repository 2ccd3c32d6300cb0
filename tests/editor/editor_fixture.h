#pragma once
// An editor window over a temporary device with scripted answers, and helpers to read its rows
// and menus.

#include <gmock/gmock.h>

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/editor_companions.h"
#include "editor/editor_dialog.h"
#include "editor/entry_list_ctrl.h"
#include "platform/ui/menu_bar.h"
#include "platform/ui/qt_text.h"
#include "resources/resource_ids.h"
#include "tests/support/fakes.h"

/// Records which companion windows the editor opened and answers as told.
class RecordingCompanions final : public EditorCompanions {
  public:
    std::vector<std::string> calls;
    PlaylistBrowserOutcome browserOutcome;
    bool podcastPlayed = false;
    bool quickLaunchPlayed = false;

    PlaylistBrowserOutcome RunPlaylistBrowser(PlaylistEditor&) override {
        calls.push_back("browser");
        return browserOutcome;
    }
    void SearchAudioManagerPlaylists(PlaylistEditor&) override { calls.push_back("am-search"); }
    void SaveAudioManagerPlaylist(PlaylistEditor&) override { calls.push_back("am-save"); }
    void ImportMediaFolder(PlaylistEditor&) override { calls.push_back("folder"); }
    void AddDroppedFolder(PlaylistEditor&, const std::u16string& folder) override {
        calls.push_back("dropped folder " + Narrow(folder));
    }
    bool RunPodcastManager(PlaylistEditor&) override {
        calls.push_back("podcast");
        return podcastPlayed;
    }
    bool RunPodcastQuickLaunch(PlaylistEditor&) override {
        calls.push_back("quick-launch");
        return quickLaunchPlayed;
    }
};

class EditorTest : public ::testing::Test {
  public:
    TestDevice device;
    RecordingCompanions companions;
    std::unique_ptr<EditorDialog> editor;

    /// A fresh editor through its whole start-up.
    bool Start(StartMode mode = StartNormal, std::u16string path = {}) {
        editor = std::make_unique<EditorDialog>(*device.services, device.state, companions);
        editor->SetStartMode(mode, std::move(path));
        return editor->StartUp();
    }

    /// Adds rows as the file or the user would have them, without marking the list modified
    /// or leaving a step to undo; the last row becomes the selected one.
    void AddRows(const std::vector<std::u16string>& entries) {
        const bool modified = editor->Modified();
        std::vector<PlaylistEntry> rows(entries.begin(), entries.end());
        std::vector<PlaylistEntry> all = editor->Entries();
        all.insert(all.end(), rows.begin(), rows.end());
        ASSERT_EQ(editor->ReplaceEntries(std::move(all)), 0);
        editor->SetModified(modified);
    }

    EntryListCtrl& List() { return editor->List(); }
    QRect RowRect(int row) { return List().visualRect(List().model()->index(row, 0)); }
    bool RowInView(int row) { return List().viewport()->rect().contains(RowRect(row).center()); }

    std::vector<std::u16string> Column(int column) {
        std::vector<std::u16string> texts;
        for (int row = 0; row < List().RowCount(); ++row) {
            texts.push_back(List().Text(row, column));
        }
        return texts;
    }
    std::vector<std::u16string> Locations() { return Column(LocationColumn); }
    std::vector<std::u16string> Names() { return Column(FilenameColumn); }

    QMenu* Popup(int button) { return editor->Bar().ButtonMenu(button); }
    QAction* RecentItem() { return ActionFor(Popup(ID_MENUBAR_FILE), ID_SUBMENU_RECENT); }
    std::vector<QString> Texts(QMenu* menu) {
        std::vector<QString> texts;
        for (QAction* action : menu->actions()) {
            texts.push_back(action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        return texts;
    }
    /// The recent submenu's items, top first, as "text=command".
    std::vector<std::string> RecentItems() {
        std::vector<std::string> items;
        for (QAction* action : RecentItem()->menu()->actions()) {
            items.push_back(action->text().toStdString() + "=" + std::to_string(CommandOf(action)));
        }
        return items;
    }

    std::vector<std::u16string> MessageTexts() { return device.messages.Texts(); }

    /// A script for the Add URL dialog: types text and presses OK; the run ends with whatever
    /// the dialog's result is then (it stays rejected while the dialog refuses the text).
    static std::function<int(QDialog&)> TypeUrl(const QString& text, QString* selected = nullptr) {
        return [text, selected](QDialog& dialog) {
            auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("edit1024"));
            edit->setText(text);
            dialog.findChild<QPushButton*>(QStringLiteral("button1"))->click();
            if (selected != nullptr) {
                *selected = edit->selectedText();
            }
            return dialog.result();
        };
    }
};

inline std::vector<std::u16string> U(std::initializer_list<const char16_t*> texts) {
    return {texts.begin(), texts.end()};
}
