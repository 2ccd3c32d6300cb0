/*
 * Collects the full paths of playlist files below a folder. SearchPlaylists checks the starting
 * folder itself and leaves the rest to SearchVisitor, which chooses folders and names during the
 * walk and appends to the caller's results.
 */
#include "headless/playlist_search.h"

#include "core/folder_rules.h"
#include "core/playlist_formats.h"
#include "core/text.h"
#include "platform/device_walk.h"

namespace {

class SearchVisitor final : public WalkVisitor {
  public:
    explicit SearchVisitor(std::vector<std::u16string>& results) : results(results) {}

    bool Enter(std::u16string_view folderPath) const override {
        return !IsExcludedFolder(folderPath, true) && !IsHiddenName(folderPath);
    }
    bool Keep(std::u16string_view name) const override {
        return HasPlaylistExtension(name) && !IsHiddenName(name);
    }
    void File(std::u16string_view folder, std::u16string_view name, std::int64_t) override {
        std::u16string& path = results.emplace_back(folder);
        path += name;
    }

  private:
    std::vector<std::u16string>& results;
};

}  // namespace

void SearchPlaylists(const DeviceFileSystem& files, std::u16string_view folder,
                     std::vector<std::u16string>& results) {
    // The flag is false here and true in Enter: that is how the "\Temp" rule applies to subfolders
    // but not to the starting folder.
    if (IsExcludedFolder(folder, false)) {
        return;
    }
    SearchVisitor visitor(results);
    WalkFolder(files, folder, WalkDetail::Names, visitor);
}
