#include "app/desktop_services.h"

#include <memory>
#include <mutex>

#include "headless/settings_store.h"

namespace {

// The device's own card source, which remembers each new card list it gives. A list stays the
// same object while the mount table does not change, so the store is written only after a
// mount.
CardSource RememberingSeenCards(DeviceFileSystem device, RegistryStore& registry) {
    struct Seen {
        std::mutex mutex;
        CardList last;
    };
    auto seen = std::make_shared<Seen>();
    return [device = std::move(device), &registry, seen] {
        CardList cards = device.Cards();
        std::lock_guard lock(seen->mutex);
        if (cards != seen->last) {
            seen->last = cards;
            if (cards) {
                SaveSeenCards(registry, *cards);
            }
        }
        return cards;
    };
}

}  // namespace

DesktopServices::DesktopServices(DeviceFileSystem deviceFiles, const std::string& registryPath,
                                 ServiceOverrides overrides)
    : registry(registryPath),
      files(DeviceFileSystem::WithCardSource(deviceFiles.RootHostPath(),
                                             RememberingSeenCards(deviceFiles, registry))),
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
