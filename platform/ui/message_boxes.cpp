#include "platform/ui/message_boxes.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <algorithm>

#include "platform/ui/qt_text.h"
#include "platform/ui/screen.h"
#include "platform/ui/window_geometry.h"
#include "resources/resource_ids.h"

namespace {

// One word too wide for the line cut into lines that are not: after a "\" or "/" where the
// word is a path, else between characters.
QString BrokenWord(const QString& word, const QFontMetrics& metrics, int width) {
    QStringList lines;
    qsizetype start = 0;
    qsizetype cut = -1;  // after the last separator of the current line
    for (qsizetype at = 0; at < word.size(); ++at) {
        if (at > start && metrics.horizontalAdvance(word.mid(start, at - start + 1)) > width) {
            const qsizetype end = cut > start ? cut : at;
            lines.append(word.mid(start, end - start));
            start = end;
            cut = -1;
        }
        if (word[at] == QLatin1Char('\\') || word[at] == QLatin1Char('/')) {
            cut = at + 1;
        }
    }
    lines.append(word.mid(start));
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

QString FitMessageText(const QString& text, const QFontMetrics& metrics, int width) {
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        QStringList words = line.split(QLatin1Char(' '));
        for (QString& word : words) {
            if (metrics.horizontalAdvance(word) > width) {
                word = BrokenWord(word, metrics, width);
            }
        }
        line = words.join(QLatin1Char(' '));
    }
    return lines.join(QLatin1Char('\n'));
}

int QtMessageBoxes::Show(QWidget* parent, std::u16string_view text, MessageKind kind) {
    QMessageBox box(parent);
    box.setWindowTitle(QStringLiteral("Tunewright"));
    // The box wraps its text between words; a long path has none, so it is broken here into
    // lines that leave the box inside the screen. Half the screen's width, as the box itself
    // keeps prose, is room enough beside its icon and margins.
    const int width = std::min(AvailableArea(QtScreen().Metrics(parent)).width() / 2, 500);
    box.setTextFormat(Qt::PlainText);
    box.setText(FitMessageText(ToQString(text), box.fontMetrics(), std::max(width, 100)));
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
        case MessageKind::CharactersQuestion: {
            box.setIcon(QMessageBox::Question);
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            box.setEscapeButton(QMessageBox::No);
            QPushButton* asM3u8 =
                box.addButton(QCoreApplication::translate("MessageBoxes", "Save as M3U8"),
                              QMessageBox::AcceptRole);
            asM3u8->setObjectName(QStringLiteral("saveAsM3u8"));
            const int answer = box.exec();
            return box.clickedButton() == asM3u8 ? IDSAVEASM3U8
                   : answer == QMessageBox::Yes  ? IDYES
                                                 : IDNO;
        }
    }
    box.exec();
    return IDOK;
}
