#pragma once
// Everything a window reaches of the platform, passed in so tests can replace what a person
// would answer (messages, the chooser, modal runs) and the shell.

#include <string>

#include "core/file_chooser.h"
#include "platform/device_file_system.h"
#include "platform/platform_info.h"
#include "platform/registry_store.h"
#include "platform/shell.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/screen.h"

struct Services {
    DeviceFileSystem& files;
    RegistryStore& registry;
    Shell& shell;
    LocaleClock& clock;
    Screen& screen;
    MessageBoxes& messages;
    FileChooser& chooser;
    ModalRunner& modal;
    PlatformVersion version;
    std::string programPath;  // host path of the running program
};
