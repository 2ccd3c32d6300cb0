#pragma once
// The process's memory as the kernel counts it.

#include <cstdio>
#include <cstdlib>
#include <cstring>

/// A field of /proc/self/status counted in kB ("VmRSS", "VmHWM"), in KiB; 0 when it is not
/// there.
inline long ProcStatusKiB(const char* field) {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) {
        return 0;
    }
    const std::size_t length = std::strlen(field);
    long kib = 0;
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, field, length) == 0 && line[length] == ':') {
            kib = std::strtol(line + length + 1, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return kib;
}
