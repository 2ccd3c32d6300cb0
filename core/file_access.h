#pragma once
// The only file access the core uses. The platform's device file system implements it;
// MemoryFileAccess lets formats be tested on bytes alone.

#include <cerrno>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

/// Whether a write landed, and else the system's reason (an errno value, such as ENOSPC).
struct WriteResult {
    int error = 0;  // 0 when written

    /// A failure for the reason error; EIO when none is known.
    static WriteResult Failed(int error) { return {error != 0 ? error : EIO}; }
    explicit operator bool() const { return error == 0; }
};

class FileAccess {
  public:
    virtual ~FileAccess() = default;
    /// Size in bytes, or nullopt when the file cannot be opened.
    virtual std::optional<std::uint64_t> FileSize(std::u16string_view path) = 0;
    /// The whole file, or nullopt when it cannot be opened.
    virtual std::optional<std::string> ReadFile(std::u16string_view path) = 0;
    /// Replaces the file with bytes in one atomic step.
    /// \warning Fails, with the reason, when the file could not be written; the previous file
    /// then stays whole.
    virtual WriteResult ReplaceFile(std::u16string_view path, std::string_view bytes) = 0;
    /// The device path of an absolute host path that lies on the device; nullopt elsewhere. Called
    /// from several threads at once.
    virtual std::optional<std::u16string> DevicePathOfHost(std::string_view /*hostPath*/) const {
        return std::nullopt;
    }
    /// The absolute host path a device path names, whether the file exists or not; nullopt
    /// where it has none. Called from several threads at once.
    virtual std::optional<std::string> HostPathOfDevice(std::u16string_view /*devicePath*/) const {
        return std::nullopt;
    }
    /// The device folder of the volume that holds a device path: "\" for the home folder, a
    /// card's folder ("\Storage Card\") for what lies on that card.
    virtual std::u16string VolumeOf(std::u16string_view /*devicePath*/) const { return u"\\"; }
};

/// Files kept in memory by exact path; a path in failingPaths refuses every write (EACCES).
class MemoryFileAccess final : public FileAccess {
  public:
    std::map<std::u16string, std::string> files;
    std::map<std::u16string, bool> failingPaths;

    std::optional<std::uint64_t> FileSize(std::u16string_view path) override;
    std::optional<std::string> ReadFile(std::u16string_view path) override;
    WriteResult ReplaceFile(std::u16string_view path, std::string_view bytes) override;
};
