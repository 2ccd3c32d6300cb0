/*
 * Turns Unix times into local date and time texts, and counts usable processors. SystemLocaleClock
 * picks its backing clock once, when constructed, and forwards both text calls to it. That clock
 * comes from the loaded module's factory function or, failing that, is a CLibraryClock, which
 * formats through strftime.
 */
#include "platform/platform_info.h"

#include <dlfcn.h>
#include <sched.h>

#include <algorithm>
#include <clocale>
#include <ctime>
#include <string>

#include "core/text.h"
#include "platform/shell.h"

namespace {

// The texts of the environment's C locale, for a program installed without its module.
class CLibraryClock final : public LocaleClock {
  public:
    CLibraryClock() {
        std::setlocale(LC_TIME, "");
        // localtime_r, unlike localtime, need not read the time zone itself, so it is set up
        // before the first conversion.
        tzset();
    }
    std::u16string ShortDateText(std::int64_t unixSeconds) const override {
        return Text("%x", unixSeconds);
    }
    std::u16string DefaultTimeText(std::int64_t unixSeconds) const override {
        return Text("%X", unixSeconds);
    }

  private:
    static std::u16string Text(const char* format, std::int64_t unixSeconds) {
        std::time_t t = static_cast<std::time_t>(unixSeconds);
        std::tm parts{};
        localtime_r(&t, &parts);
        char text[128];
        // Yields 0 when the text and its terminator do not fit in the buffer, so the result is
        // then empty.
        std::size_t length = std::strftime(text, sizeof text, format, &parts);
        return FromUtf8(std::string_view(text, length));
    }
};

// The module lies at TUNEWRIGHT_LOCALE_MODULE relative to the program's own folder, both in the
// build tree and where it is installed.
std::unique_ptr<LocaleClock> LoadClock() {
    if (std::string path = ProgramHostPath(); !path.empty()) {
        // Keeps the slash: "/opt/bin/app" gives "/opt/bin/" before the module's path is added.
        path = path.substr(0, path.rfind('/') + 1) + TUNEWRIGHT_LOCALE_MODULE;
        // The handle stays open, because the returned clock runs code inside the module.
        if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            using Make = LocaleClock* (*)();
            if (auto make = reinterpret_cast<Make>(dlsym(module, "TunewrightNewLocaleClock"))) {
                return std::unique_ptr<LocaleClock>(make());
            }
        }
    }
    return std::make_unique<CLibraryClock>();
}

}  // namespace

SystemLocaleClock::SystemLocaleClock() : clock(LoadClock()) {}
SystemLocaleClock::~SystemLocaleClock() = default;

std::u16string SystemLocaleClock::ShortDateText(std::int64_t unixSeconds) const {
    return clock->ShortDateText(unixSeconds);
}

std::u16string SystemLocaleClock::DefaultTimeText(std::int64_t unixSeconds) const {
    return clock->DefaultTimeText(unixSeconds);
}

std::size_t AvailableProcessorCount() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // Fails, for one, when the kernel's processor mask is larger than the set.
    if (sched_getaffinity(0, sizeof set, &set) != 0) {
        return 1;
    }
    return static_cast<std::size_t>(std::max(CPU_COUNT(&set), 1));
}
