#pragma once
// Platform version, local times and their texts.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

/// The processors this process may run on (its affinity), at least one.
std::size_t AvailableProcessorCount();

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

/// The system locale's short date and its default short time format, from Qt Core's locale
/// data in a module (platform/locale) loaded when the first clock is made, so that a program
/// that never asks for a time starts without Qt; with it each distinct text is formatted once.
/// Without the module, the C library's "%x" and "%X" of the environment's locale.
class SystemLocaleClock final : public LocaleClock {
  public:
    SystemLocaleClock();
    ~SystemLocaleClock() override;
    std::u16string ShortDateText(std::int64_t unixSeconds) const override;
    std::u16string DefaultTimeText(std::int64_t unixSeconds) const override;

  private:
    std::unique_ptr<LocaleClock> clock;
};
