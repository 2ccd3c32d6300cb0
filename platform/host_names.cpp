#include "platform/host_names.h"

#include "core/text.h"
#include "platform/device_file_system.h"

std::optional<std::u16string> DeviceNameOfHost(std::string_view hostName) {
    if (!IsWellFormedUtf8(hostName) || hostName.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    std::u16string name = FromUtf8(hostName);
    if (!IsValidDeviceName(name)) {
        return std::nullopt;
    }
    return name;
}

std::optional<std::string_view> HostPathBelow(std::string_view path, std::string_view top) {
    if (top == "/") {
        return path.starts_with('/') ? std::optional(path.substr(1)) : std::nullopt;
    }
    if (!path.starts_with(top)) {
        return std::nullopt;
    }
    if (path.size() == top.size()) {
        return std::string_view();
    }
    if (path[top.size()] != '/') {
        return std::nullopt;
    }
    return path.substr(top.size() + 1);
}
