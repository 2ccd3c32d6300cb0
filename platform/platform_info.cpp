#include "platform/platform_info.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace {

std::u16string Wide(const QString& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<std::size_t>(text.size()));
}

QDateTime LocalTime(std::int64_t unixSeconds) {
    return QDateTime::fromSecsSinceEpoch(unixSeconds, Qt::LocalTime);
}

}  // namespace

std::u16string SystemLocaleClock::ShortDateText(std::int64_t unixSeconds) const {
    return Wide(QLocale::system().toString(LocalTime(unixSeconds).date(), QLocale::ShortFormat));
}

std::u16string SystemLocaleClock::DefaultTimeText(std::int64_t unixSeconds) const {
    // The locale's own default, not the user's customised format: a locale made from the
    // system locale's name carries only the locale data, without the platform's overrides.
    QLocale defaults(QLocale::system().name());
    return Wide(defaults.toString(LocalTime(unixSeconds).time(),
                                  defaults.timeFormat(QLocale::ShortFormat)));
}
