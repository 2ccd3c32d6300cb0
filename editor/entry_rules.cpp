#include "editor/entry_rules.h"

#include "resources/resource_ids.h"

int ToolbarImageSet(const ScreenMetrics& screen) {
    if (screen.width >= 480 && screen.height >= 480) {
        return screen.dpiX == 192 ? IDB_TOOLBAR_32 : IDB_TOOLBAR_16;
    }
    if (screen.width == 320 && screen.height == 320) {
        return screen.dpiX == 128 ? IDB_TOOLBAR_24 : IDB_TOOLBAR_16;
    }
    return IDB_TOOLBAR_16;
}
