/*
 * Decides by name alone whether a file is media and gathers such files from a folder in name
 * order. ScanMediaFolder hands a ScanVisitor to the walk, which asks Enter about folders and Keep
 * about names and passes accepted files to File, where the paths are appended to the caller's
 * list.
 */
#include "headless/media_scan.h"

#include <algorithm>

#include "core/folder_rules.h"
#include "core/media_types.h"
#include "core/text.h"
#include "platform/device_walk.h"

bool HasMediaType(std::u16string_view name, std::span<const std::u16string_view> extensions) {
    const std::size_t dot = name.rfind(u'.');
    if (dot == std::u16string_view::npos || dot == 0) {
        return false;
    }
    // Only the last dot counts and it stays in the type: "mix.v2.MP3" gives ".MP3", which matches
    // ".mp3".
    const std::u16string_view type = name.substr(dot);
    return std::any_of(extensions.begin(), extensions.end(), [&](std::u16string_view extension) {
        return EqualsIgnoreCase(type, extension);
    });
}

bool IsMediaFileName(std::u16string_view name) {
    return HasMediaType(name, MediaExtensions);
}

bool IsMediaFilePath(std::u16string_view devicePath) {
    const std::size_t slash = devicePath.rfind(u'\\');
    return IsMediaFileName(devicePath.substr(slash == std::u16string_view::npos ? 0 : slash + 1));
}

namespace {

class ScanVisitor final : public WalkVisitor {
  public:
    ScanVisitor(bool recurse, std::vector<std::u16string>& entries)
        : recurse(recurse), entries(entries) {}

    bool Enter(std::u16string_view folderPath) const override {
        // Without recurse every subfolder is refused here, which confines the walk to the starting
        // folder.
        return recurse && !IsExcludedFolder(folderPath) && !IsHiddenName(folderPath) &&
               !folderPath.starts_with(u"\\Conn Mgr");
    }
    bool Keep(std::u16string_view name) const override {
        return IsMediaFileName(name) && !IsHiddenName(name);
    }
    void File(std::u16string_view folder, std::u16string_view name, std::int64_t) override {
        std::u16string& path = entries.emplace_back(folder);
        path += name;
    }

  private:
    const bool recurse;
    std::vector<std::u16string>& entries;
};

}  // namespace

void ScanMediaFolder(const DeviceFileSystem& files, std::u16string_view folder, bool recurse,
                     std::vector<std::u16string>& entries) {
    // The starting folder is tested only against the excluded folders, not for a hidden name.
    if (IsExcludedFolder(folder)) {
        return;
    }
    ScanVisitor visitor(recurse, entries);
    WalkFolder(files, folder, WalkDetail::Names, visitor, WalkOrder::ByName);
}
