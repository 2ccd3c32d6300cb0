#include "app/desktop_services.h"

DesktopServices::DesktopServices(DeviceFileSystem deviceFiles, const std::string& registryPath,
                                 ServiceOverrides overrides)
    : files(std::move(deviceFiles)),
      registry(registryPath),
      shell(files, &registry),
      chooser(files, overrides.messages ? *overrides.messages : qtMessages,
              overrides.modal ? *overrides.modal : qtModal),
      services{files,
               registry,
               shell,
               clock,
               overrides.screen ? *overrides.screen : qtScreen,
               overrides.messages ? *overrides.messages : qtMessages,
               chooser,
               overrides.modal ? *overrides.modal : qtModal,
               PlatformVersion{},
               ProgramHostPath()} {}
