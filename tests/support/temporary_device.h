#pragma once
// A temporary device with a real file system and a real registry store, and stand-ins for the
// shell and the clock: what tests of every tier use, without Qt.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/device_file_system.h"
#include "platform/platform_info.h"
#include "platform/registry_store.h"
#include "platform/shell.h"

struct ShellCall {
    std::u16string path;
    std::u16string verb;
};

class FakeShell final : public Shell {
  public:
    std::vector<ShellCall> opened;
    std::vector<std::pair<std::u16string, std::u16string>> shortcuts;
    bool accept = true;
    bool shortcutSucceeds = true;
    bool OpenFile(std::u16string_view devicePath, std::u16string_view verb) override;
    bool CreateShortcut(std::u16string_view devicePath, std::u16string_view commandLine) override;
};

/// Formats times in UTC as "YYYY-MM-DD" and "H:MM Am/Pm" style texts given by the test.
class FakeLocaleClock final : public LocaleClock {
  public:
    std::u16string ShortDateText(std::int64_t unixSeconds) const override;
    std::u16string DefaultTimeText(std::int64_t unixSeconds) const override;
};

/// A device root and a card folder under a temporary folder, with a registry store beside them.
class TemporaryDevice {
  public:
    TemporaryDevice();
    ~TemporaryDevice();
    TemporaryDevice(const TemporaryDevice&) = delete;
    TemporaryDevice& operator=(const TemporaryDevice&) = delete;

    std::filesystem::path root;      // the device's "\"
    std::filesystem::path cardRoot;  // holds the card mounts
    /// XDG_DATA_HOME (data/applications holds the user's desktop entries), XDG_DATA_DIRS
    /// (system) and XDG_RUNTIME_DIR (run) while the device lives.
    std::filesystem::path desktop;
    std::unique_ptr<DeviceFileSystem> files;
    std::unique_ptr<SqliteRegistryStore> registry;

    /// Mounts a card folder named name (made under cardRoot) as a file system of that type; the
    /// file system sees it at its next operation, as it sees the mount table.
    void AddCard(const std::u16string& name, const std::string& fileSystem = "ext4");
    /// Unmounts it; its folder stays.
    void RemoveCard(const std::u16string& name);
    /// Writes a file at a device path (folders made as needed), returns its host path.
    std::filesystem::path Write(std::u16string_view devicePath, std::string_view bytes = "x");
    void MakeFolder(std::u16string_view devicePath);
    std::string Read(std::u16string_view devicePath) const;
    std::filesystem::path Host(std::u16string_view devicePath) const;

  private:
    std::filesystem::path base;
    std::vector<CardMount> cards;
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnvironment;
};

/// UTF-8 copy of wide text (device paths, names in test messages).
std::string Narrow(std::u16string_view text);
