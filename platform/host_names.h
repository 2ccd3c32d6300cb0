#pragma once
// What the device file system and the walk both decide about host names and host paths: which
// host names can be device names, and whether a host path (links resolved) lies inside a folder,
// which keeps a card's links on the card. Internal to platform/.

#include <optional>
#include <string>
#include <string_view>

/// The device name of a host entry's name, when it can be one: well-formed UTF-8 without a NUL
/// that makes a valid device name (IsValidDeviceName). Other entries are not listed.
std::optional<std::u16string> DeviceNameOfHost(std::string_view hostName);
/// The same, appended to names (a walk keeps a folder's names in one text); false, with names as
/// it was, when the host name can be no device name.
bool AppendDeviceNameOfHost(std::string_view hostName, std::u16string& names);
/// The part of path below top ("" for top itself) when path lies inside top; nullopt elsewhere.
/// Both are absolute host paths without a "/" at the end, unless top is the root "/":
/// "/media/card/x" lies inside "/media/card", "/media/cards" does not.
std::optional<std::string_view> HostPathBelow(std::string_view path, std::string_view top);
