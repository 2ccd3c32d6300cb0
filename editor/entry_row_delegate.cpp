/*
 * Tests a row's entry against the device's files each time a cell is painted or a tooltip is
 * requested. Both paths go through IsMissing, which reads the location column of the cell's own
 * row, so every column of a row gets the same answer. The softened colour is worked out from the
 * palette of the cell being painted.
 */
#include "editor/entry_row_delegate.h"

#include <QHelpEvent>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "editor/entry_rules.h"
#include "platform/device_file_system.h"
#include "platform/ui/qt_text.h"

namespace {

double Luminance(const QColor& color) {
    // The channels are made linear before weighting; the weights add up to 1, so black gives 0 and
    // white 1.
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
           0.0722 * linear(color.blueF());
}

QColor Mixed(const QColor& from, const QColor& to, double share) {
    return QColor::fromRgbF(
        static_cast<float>(from.redF() + (to.redF() - from.redF()) * share),
        static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * share),
        static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * share));
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double first = Luminance(a), second = Luminance(b);
    // The lighter colour goes on top, so argument order does not matter. White on black gives 1.05
    // / 0.05 = 21.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor MissingTextColor(const QPalette& palette) {
    constexpr double Legible = 4.5;
    const QColor text = palette.color(QPalette::Text);
    const QColor base = palette.color(QPalette::Base);
    const QColor alternate = palette.color(QPalette::AlternateBase);
    const auto legible = [&](const QColor& color) {
        return std::min(ContrastRatio(color, base), ContrastRatio(color, alternate)) >= Legible;
    };
    // The contrast falls as the text nears the background: the furthest mix that stays legible.
    double low = 0, high = 1;
    // Bisection: low moves only to shares that passed, high to ones that failed. For black on
    // white, 0.5 fails (about 4:1) and 0.25 passes, so the search goes on between them. If no
    // share passes, low stays 0 and the plain text colour is returned.
    for (int step = 0; step < 20; ++step) {
        const double middle = (low + high) / 2;
        (legible(Mixed(text, base, middle)) ? low : high) = middle;
    }
    return Mixed(text, base, low);
}

EntryRowDelegate::EntryRowDelegate(const DeviceFileSystem& files, int locationColumn,
                                   QObject* parent)
    : TallRowDelegate(parent), files(files), locationColumn(locationColumn) {}

bool EntryRowDelegate::IsMissing(const QModelIndex& index) const {
    const QString location = index.sibling(index.row(), locationColumn).data().toString();
    // A stream yields no path, so the file system is not asked about it.
    const auto path = PlayablePath(FromQString(location));
    return path && !files.Exists(*path);
}

bool EntryRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                 const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() == QEvent::ToolTip && index.isValid() && IsMissing(index)) {
        QToolTip::showText(event->globalPos(), tr("File not found"), view);
        return true;
    }
    return TallRowDelegate::helpEvent(event, view, option, index);
}

void EntryRowDelegate::initStyleOption(QStyleOptionViewItem* option,
                                       const QModelIndex& index) const {
    // The base call fills the palette from the model, so it must run before the text colour is
    // replaced.
    QStyledItemDelegate::initStyleOption(option, index);
    if (IsMissing(index)) {
        option->palette.setColor(QPalette::Text, MissingTextColor(option->palette));
    }
}
