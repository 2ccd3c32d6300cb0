#include "headless/podcast_scan.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "core/text.h"
#include "headless/media_scan.h"
#include "platform/device_file_system.h"
#include "platform/device_walk.h"
#include "platform/platform_info.h"

namespace {

struct FoundFile {
    std::int64_t time;
    std::u16string path;
    std::u16string name;
    std::u16string folder;
};

// Every podcast file below the folder, no folder left out, with the time of the listing's own
// status read: one per file.
class PodcastVisitor final : public WalkVisitor {
  public:
    explicit PodcastVisitor(std::vector<FoundFile>& found) : found(found) {}

    bool Enter(std::u16string_view) const override { return true; }
    bool Keep(std::u16string_view name) const override { return IsPodcastFileName(name); }
    void File(std::u16string_view folder, std::u16string_view name,
              std::int64_t lastWriteTime) override {
        std::u16string path(folder);
        path += name;
        found.push_back(
            {lastWriteTime, std::move(path), std::u16string(name), std::u16string(folder)});
    }

  private:
    std::vector<FoundFile>& found;
};

}  // namespace

bool IsPodcastFileName(std::u16string_view name) {
    return HasMediaType(name, PodcastExtensions);
}

std::u16string TimeText(const LocaleClock& clock, std::int64_t seconds) {
    if (seconds == OldestFileTime) {
        return {};
    }
    std::u16string timeOfDay = clock.DefaultTimeText(seconds);
    ReplaceAllInPlace(timeOfDay, u"Am", u"AM");
    ReplaceAllInPlace(timeOfDay, u"Pm", u"PM");
    std::u16string text = clock.ShortDateText(seconds);
    text += u' ';
    text += timeOfDay;
    return text;
}

void ScanPodcastFolder(const DeviceFileSystem& files, std::u16string_view folder, PodcastList& list,
                       std::vector<std::int64_t>* times) {
    std::vector<FoundFile> found;
    PodcastVisitor visitor(found);
    WalkFolder(files, folder, WalkDetail::Times, visitor);

    // Inserting each file before the first listed one that is not newer puts a later-found file
    // ahead of earlier ones with the same time: the order is by time, then by finding, both
    // descending.
    std::vector<std::size_t> order(found.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return found[a].time != found[b].time ? found[a].time > found[b].time : a > b;
    });

    list.Clear();
    list.paths.reserve(found.size());
    list.names.reserve(found.size());
    list.folders.reserve(found.size());
    if (times) {
        times->clear();
        times->reserve(found.size());
    }
    for (std::size_t index : order) {
        if (times) {
            times->push_back(found[index].time);
        }
        list.paths.push_back(std::move(found[index].path));
        list.names.push_back(std::move(found[index].name));
        list.folders.push_back(std::move(found[index].folder));
    }
}
