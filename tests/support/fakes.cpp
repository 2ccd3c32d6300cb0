/*
 * Plays back answers a test has queued and records what it was asked. Each call stores its record
 * before it looks for an answer, so a request is logged even when nothing is queued. Answers leave
 * their queues from the front, and an empty queue gives a default: IDYES for a question, 0 from
 * the chooser, Rejected for a dialog, no action for a menu. TestDevice gathers the fakes and hands
 * them to one Services.
 */
#include "tests/support/fakes.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QString>

#include "platform/ui/menu_bar.h"

int FakeMessageBoxes::Show(QWidget* parent, std::u16string_view text, MessageKind kind) {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    // overrideCursor gives null when no override is set, so the shape is read only after that
    // check.
    shown.push_back(
        {std::u16string(text), kind, cursor && cursor->shape() == Qt::WaitCursor, parent});
    // Other kinds return 1 and leave the queue alone: a test queues answers for these three kinds
    // only.
    if (kind != MessageKind::Question && kind != MessageKind::SaveQuestion &&
        kind != MessageKind::CharactersQuestion) {
        return 1;
    }
    if (answers.empty()) {
        return IDYES;
    }
    int answer = answers.front();
    answers.pop_front();
    return answer;
}

std::vector<std::u16string> FakeMessageBoxes::Texts() const {
    std::vector<std::u16string> texts;
    for (const auto& m : shown) {
        texts.push_back(m.text);
    }
    return texts;
}

int FakeFileChooser::Answer(FileChooserRequest& request, bool save) {
    requests.push_back(request);
    wasSave.push_back(save);
    // A choice the caller does not confirm leaves the chooser open: the next answer is chosen.
    while (!answers.empty() && !answers.front().empty()) {
        std::u16string chosen = answers.front();
        // Popped before confirm runs, so a refused path is not tried again. With "a" and "b"
        // queued and "a" refused, "b" is tried next, and request.file gets the text confirm
        // returns, which may differ from "b".
        answers.pop_front();
        if (!request.confirm) {
            request.file = std::move(chosen);
            return 1;
        }
        if (std::optional<std::u16string> confirmed = request.confirm(chosen)) {
            request.file = std::move(*confirmed);
            return 1;
        }
    }
    // The loop stopped at an empty answer. It stands for one cancel and is used up here, so the
    // next request starts with the answer behind it.
    if (!answers.empty()) {
        answers.pop_front();
    }
    return 0;
}

int FakeFileChooser::GetOpenFileName(FileChooserRequest& request) {
    return Answer(request, false);
}
int FakeFileChooser::GetSaveFileName(FileChooserRequest& request) {
    return Answer(request, true);
}

int FakeModalRunner::RunDialog(QDialog& dialog) {
    dialogsRun.push_back(dialog.objectName());
    if (dialogScripts.empty()) {
        return QDialog::Rejected;
    }
    auto script = std::move(dialogScripts.front());
    // Taken off the queue before it runs, so a script that opens another dialog gets the next
    // script, not itself.
    dialogScripts.pop_front();
    return script(dialog);
}

QAction* FakeModalRunner::RunMenu(QMenu& menu, const QPoint&) {
    std::vector<QString> texts;
    for (QAction* action : menu.actions()) {
        texts.push_back(action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    menusShown.push_back(texts);
    std::vector<QString> keys;
    for (QAction* action : menu.actions()) {
        keys.push_back(action->shortcut().toString());
    }
    menuKeysShown.push_back(keys);
    int wanted = 0;
    if (!menuAnswers.empty()) {
        wanted = menuAnswers.front();
        menuAnswers.pop_front();
    }
    for (QAction* action : menu.actions()) {
        // A wanted of 0 picks nothing, whatever the commands are. A number the menu lacks also
        // ends in nullptr, and its answer is still used up.
        if (wanted != 0 && CommandOf(action) == wanted) {
            return action;
        }
    }
    return nullptr;
}

// The base class is built first, so files and registry can be dereferenced here. services is
// declared after the fakes, so they exist before it and outlive it.
TestDevice::TestDevice()
    : services(std::make_unique<Services>(Services{*files, *registry, shell, clock, screen,
                                                   messages, chooser, modal, PlatformVersion{},
                                                   "/opt/tunewright/bin/tunewright"})) {}
