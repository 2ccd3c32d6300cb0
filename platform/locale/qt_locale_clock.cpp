// The system locale's texts of dates and times, from Qt Core. Built as a module that the
// programs load when they first need a clock, so that the command-line tool starts without Qt.
#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>
#include <algorithm>
#include <ctime>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/platform_info.h"

namespace {

std::u16string Wide(const QString& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<std::size_t>(text.size()));
}

struct Formats {
    QLocale user = QLocale::system();
    // The locale's own default, not the user's customised format: a locale made from the
    // system locale's name carries only the locale data, without the platform's overrides.
    QLocale defaults{QLocale::system().name()};
    QString timeFormat = defaults.timeFormat(QLocale::ShortFormat);
    // Any "s" or "z", even in quoted text, counts: then each second has its own text.
    bool withSeconds = timeFormat.contains(u's') || timeFormat.contains(u'z');

    // The C library's local time, with the zone read once: Qt re-reads it for every conversion.
    // A QDateTime would look the zone up again to learn its offset, so plain parts are kept.
    static std::tm Local(std::int64_t unixSeconds) {
        std::time_t t = static_cast<std::time_t>(unixSeconds);
        std::tm parts{};
        localtime_r(&t, &parts);
        return parts;
    }
    static QDate Date(const std::tm& parts) {
        return QDate(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
    }
    static QTime Time(const std::tm& parts) {
        return QTime(parts.tm_hour, parts.tm_min, parts.tm_sec);
    }

    // Formatting is the costly part, and a folder of episodes shares few days and seconds of the
    // day, so each text is made once (at most one per second of the day and one per day seen).
    std::unordered_map<int, std::u16string> dates;  // by year and day of the year
    std::vector<std::u16string> times = std::vector<std::u16string>(24 * 3600 + 1);  // by second
};

class QtLocaleClock final : public LocaleClock {
  public:
    QtLocaleClock() { tzset(); }

    std::u16string ShortDateText(std::int64_t unixSeconds) const override {
        const std::tm parts = Formats::Local(unixSeconds);
        auto [text, made] = formats->dates.try_emplace(parts.tm_year * 400 + parts.tm_yday);
        if (made) {
            text->second = Wide(formats->user.toString(Formats::Date(parts), QLocale::ShortFormat));
        }
        return text->second;
    }

    std::u16string DefaultTimeText(std::int64_t unixSeconds) const override {
        const std::tm parts = Formats::Local(unixSeconds);
        // tm_sec reaches 60 in a leap second. A format without seconds has one text a minute.
        int second = formats->withSeconds ? std::min(parts.tm_sec, 60) : 0;
        std::u16string& text = formats->times[parts.tm_hour * 3600 + parts.tm_min * 60 + second];
        if (text.empty()) {
            text = Wide(formats->defaults.toString(Formats::Time(parts), formats->timeFormat));
        }
        return text;
    }

  private:
    std::unique_ptr<Formats> formats = std::make_unique<Formats>();
};

}  // namespace

extern "C" __attribute__((visibility("default"))) LocaleClock* TunewrightNewLocaleClock() {
    return new QtLocaleClock;
}
