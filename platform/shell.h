#pragma once
// Opening files with the desktop (or with an associated program) and writing launchers.

#include <optional>
#include <string>
#include <string_view>

class DeviceFileSystem;
class RegistryStore;

class Shell {
  public:
    virtual ~Shell() = default;
    /// Opens the file behind a device path with its default action; verb "Open" or empty.
    /// A playlist is handed over as a copy in host terms. False when the file is missing, no
    /// program could be started for it or the opener reported failure. Never executes the file.
    virtual bool OpenFile(std::u16string_view devicePath, std::u16string_view verb) = 0;
    /// Writes a desktop entry at a device path that runs commandLine, with the program's icon,
    /// marked executable.
    virtual bool CreateShortcut(std::u16string_view devicePath,
                                std::u16string_view commandLine) = 0;
};

/// The real shell: xdg-open (or the program associated in the registry store), started detached.
/// A playlist goes to them as an M3U8 copy with host paths, in the user's runtime (or cache)
/// folder, named after the original.
class DesktopShell final : public Shell {
  public:
    DesktopShell(DeviceFileSystem& files, RegistryStore* registry);
    bool OpenFile(std::u16string_view devicePath, std::u16string_view verb) override;
    bool CreateShortcut(std::u16string_view devicePath, std::u16string_view commandLine) override;

  private:
    DeviceFileSystem& files;
    RegistryStore* registry;
};

/// An executable host program: an absolute path, or a bare name found on PATH (absolute PATH
/// entries only).
std::optional<std::string> FindHostProgram(std::string_view nameOrPath);

/// The device folder of the desktop's applications ($XDG_DATA_HOME/applications, by default
/// ~/.local/share/applications), made when missing, with its trailing "\\"; nullopt when it lies
/// outside the device.
std::optional<std::u16string> ApplicationsFolder(const DeviceFileSystem& files);

/// Host path of the running program file.
std::string ProgramHostPath();
