#pragma once
// The program's real platform services over one device and one registry database. A caller
// that answers the user itself (the screenshot tool, the benchmarks) passes its own screen,
// messages or modal runner; the rest are the desktop's.

#include <string>

#include "platform/device_file_system.h"
#include "platform/platform_info.h"
#include "platform/registry_store.h"
#include "platform/shell.h"
#include "platform/ui/file_chooser_dialog.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/screen.h"
#include "platform/ui/services.h"

struct ServiceOverrides {
    Screen* screen = nullptr;
    MessageBoxes* messages = nullptr;
    ModalRunner* modal = nullptr;
};

/// The cards of the file system are remembered in the settings store as they are seen mounted
/// (SaveSeenCards), so that one taken out later is still known as a card.
class DesktopServices final {
  public:
    DesktopServices(DeviceFileSystem files, const std::string& registryPath,
                    ServiceOverrides overrides = {});
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    Services& Get() { return services; }

  private:
    SqliteRegistryStore registry;
    DeviceFileSystem files;
    DesktopShell shell;
    SystemLocaleClock clock;
    QtScreen qtScreen;
    QtMessageBoxes qtMessages;
    QtModalRunner qtModal;
    QtFileChooser chooser;
    Services services;
};
