#pragma once
// Device paths ("\"-separated, absolute) over the host: the root is a home folder, each mounted
// card a top-level folder. Names resolve case-insensitively and keep their case; unsafe paths
// are refused as if missing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_access.h"

inline constexpr std::uint32_t FileAttributeReadOnly = 0x01;
inline constexpr std::uint32_t FileAttributeHidden = 0x02;
inline constexpr std::uint32_t FileAttributeDirectory = 0x10;
inline constexpr std::uint32_t FileAttributeNormal = 0x80;

struct CardMount {
    std::u16string name;   // the card's top-level folder name on the device
    std::string hostPath;  // its mount point
};

struct FindData {
    std::u16string name;
    std::uint32_t attributes = 0;

    bool operator==(const FindData&) const = default;
};

class DeviceFileSystem final : public FileAccess {
  public:
    DeviceFileSystem(std::string rootHostPath, std::vector<CardMount> cards);
    /// $HOME with the volumes mounted under /media/<user>, /run/media/<user> and /media.
    static DeviceFileSystem ForCurrentUser();
    static std::vector<CardMount> MountedCards();

    const std::string& RootHostPath() const { return root; }
    const std::vector<CardMount>& Cards() const { return cards; }

    /// The host path of an existing entry.
    std::optional<std::string> HostPath(std::u16string_view devicePath) const;
    /// The host path to create or replace: an existing entry equal ignoring case, else the new
    /// name in an existing folder.
    std::optional<std::string> HostPathForWrite(std::u16string_view devicePath) const;
    /// The device path of a host path inside the root or a card (an absolute host path).
    std::optional<std::u16string> DevicePathOf(std::string_view hostPath) const;

    /// Find-first semantics: true when an entry (file or folder) is found at the exact path.
    bool Exists(std::u16string_view devicePath) const;
    std::optional<std::uint32_t> Attributes(std::u16string_view devicePath) const;
    /// Last-write time in whole Unix seconds.
    std::optional<std::int64_t> LastWriteTime(std::u16string_view devicePath) const;

    /// Find-first/find-next over a folder and a name pattern ("\Music\*.*", "\Music\*.mp3");
    /// "." and ".." are never reported. nullopt when the folder cannot be enumerated, also when
    /// entering it would close a symbolic-link loop.
    std::optional<std::vector<FindData>> FindFiles(std::u16string_view patternPath) const;

    std::optional<std::uint64_t> FileSize(std::u16string_view path) override;
    std::optional<std::string> ReadFile(std::u16string_view path) override;
    bool ReplaceFile(std::u16string_view path, std::string_view bytes) override;
    bool DeleteFile(std::u16string_view devicePath);
    /// Fails when the target exists (other than as the source itself) or its name is not valid.
    bool RenameFile(std::u16string_view from, std::u16string_view to);
    bool CreateFolder(std::u16string_view devicePath);

  private:
    std::string root;
    std::vector<CardMount> cards;
};

/// True when name can be a device name: not empty, not "." or "..", no control character and
/// none of \ / : * ? " < > |.
bool IsValidDeviceName(std::u16string_view name);
/// Find-first pattern match: "*" and "?" wildcards, ignoring case; "*.*" matches every name.
bool MatchesPattern(std::u16string_view name, std::u16string_view pattern);
