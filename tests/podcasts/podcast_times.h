#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>
#include <string_view>

#include "tests/support/temporary_device.h"

/// Writes a file at a device path with an explicit last-write time (Unix seconds).
inline void WriteAt(TemporaryDevice& device, std::u16string_view path, std::int64_t seconds,
                    std::string_view bytes = "x") {
    auto host = device.Write(path, bytes);
    timespec times[2] = {{static_cast<time_t>(seconds), 0}, {static_cast<time_t>(seconds), 0}};
    utimensat(AT_FDCWD, host.c_str(), times, 0);
}

inline constexpr std::int64_t Day = 1'700'000'000;  // 2023-11-14 22:13:20 UTC
