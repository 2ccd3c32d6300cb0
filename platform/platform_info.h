#pragma once
// Platform version, local times and their texts.

#include <cstdint>
#include <memory>
#include <string>

struct PlatformVersion {
    int major = 5;
    int minor = 2;
    int build = 21139;
};

class LocaleClock {
  public:
    virtual ~LocaleClock() = default;
    /// The user's short date and the system's default time format for a Unix time, in local time.
    virtual std::u16string ShortDateText(std::int64_t unixSeconds) const = 0;
    virtual std::u16string DefaultTimeText(std::int64_t unixSeconds) const = 0;
};

/// QLocale-backed: the system locale's short date and its default short time format. The
/// locales, the time format and the time zone are looked up once, since a podcast folder asks
/// for thousands of texts in a row.
class SystemLocaleClock final : public LocaleClock {
  public:
    SystemLocaleClock();
    ~SystemLocaleClock() override;
    std::u16string ShortDateText(std::int64_t unixSeconds) const override;
    std::u16string DefaultTimeText(std::int64_t unixSeconds) const override;

  private:
    struct Formats;
    std::unique_ptr<Formats> formats;
};
