/*
 * Turns host names into device names, appending to the caller's text so that many names can share
 * one buffer, and tests whether a host path lies below a folder by comparing text alone.
 */
#include "platform/host_names.h"

#include <algorithm>

#include "core/text.h"
#include "platform/device_file_system.h"

std::optional<std::u16string> DeviceNameOfHost(std::string_view hostName) {
    std::u16string name;
    if (!AppendDeviceNameOfHost(hostName, name)) {
        return std::nullopt;
    }
    return name;
}

bool AppendDeviceNameOfHost(std::string_view hostName, std::u16string& names) {
    if (hostName.find('\0') != std::string_view::npos) {
        return false;
    }
    const std::size_t start = names.size();
    if (std::all_of(hostName.begin(), hostName.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        names.append(hostName.begin(), hostName.end());  // most names: no decoding
    } else if (IsWellFormedUtf8(hostName)) {
        names += FromUtf8(hostName);
    } else {
        return false;
    }
    // Only the part from start on is checked, as earlier names may stand before it; on failure the
    // text is cut back to them.
    if (!IsValidDeviceName(std::u16string_view(names).substr(start))) {
        names.resize(start);
        return false;
    }
    return true;
}

std::optional<std::string_view> HostPathBelow(std::string_view path, std::string_view top) {
    // The root already ends in its slash, so the general rule would cut a letter too many:
    // "/media" must give "media".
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
