#pragma once
// Device paths ("\"-separated, absolute) over the host: the root is a home folder, each mounted
// card a top-level folder. Names resolve case-insensitively and keep their case; unsafe paths
// are refused as if missing.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_access.h"
#include "platform/open_beneath.h"

inline constexpr std::uint32_t FileAttributeReadOnly = 0x01;
inline constexpr std::uint32_t FileAttributeHidden = 0x02;
inline constexpr std::uint32_t FileAttributeDirectory = 0x10;
inline constexpr std::uint32_t FileAttributeNormal = 0x80;

struct CardMount {
    std::u16string name;          // the card's top-level folder name on the device
    std::string hostPath;         // its mount point
    std::string fileSystem = {};  // its type in the mount table ("vfat", "exfat"); may be empty
};

struct FindData {
    std::u16string name;
    std::uint32_t attributes = 0;
    std::int64_t lastWriteTime = 0;  // whole Unix seconds; only with FindDetail::All

    bool operator==(const FindData&) const = default;
};

using CardList = std::shared_ptr<const std::vector<CardMount>>;
/// The cards mounted now. Asked before every operation, so it must be cheap while nothing
/// changes.
using CardSource = std::function<CardList()>;

/// Constructing one makes the process ignore SIGXFSZ, so that a save past the file-size limit
/// fails instead of killing the program.
class DeviceFileSystem final : public FileAccess {
  public:
    /// A fixed card list.
    DeviceFileSystem(std::string rootHostPath, std::vector<CardMount> cards);
    /// A card list asked for again at each operation.
    static DeviceFileSystem WithCardSource(std::string rootHostPath, CardSource cards);
    /// $HOME with the volumes mounted under /media/<user>, /run/media/<user> and /media, as the
    /// mount table has them at each operation.
    static DeviceFileSystem ForCurrentUser();
    /// The cards in this process's mount table, read again only after the kernel reported a
    /// change of the table (a mount or an unmount).
    static CardSource MountTableCards();
    /// The cards in a mount table (the text of /proc/self/mounts): every mount point directly
    /// under /media/<user>, /run/media/<user> or /media, in table order, named by its folder's
    /// name, with its file system type. Names that are not valid device names are skipped; of names
    /// equal ignoring case the first stays.
    static std::vector<CardMount> CardsFromMountTable(std::string_view mounts,
                                                      std::string_view user);

    const std::string& RootHostPath() const { return root; }
    /// The cards mounted now.
    CardList Cards() const;

    /// The host path of an existing entry. Each component resolves by its exact spelling first,
    /// else to the first entry equal ignoring case; a path ending in "\" must name a folder.
    /// A link on a card whose target lies off that card resolves to nothing.
    std::optional<std::string> HostPath(std::u16string_view devicePath) const;
    /// The host path to create or replace: an existing entry equal ignoring case, else the new
    /// name in an existing folder.
    std::optional<std::string> HostPathForWrite(std::u16string_view devicePath) const;
    /// The host path a device path names, whether it exists or not: the existing part resolved
    /// as HostPath does, the missing rest as spelled ("\\Gone\\x.mp3" gives "HOME/Gone/x.mp3").
    /// nullopt for an unsafe path, or when a component that exists cannot be passed through.
    std::optional<std::string> HostPathAsNamed(std::u16string_view devicePath) const;
    /// An existing entry opened with the open(2) flags, as every operation opens what it acts
    /// on: on a card beneath the card's root (OpenBeneath), so that no link, however it changes
    /// meanwhile, leads off the card. Invalid when the entry cannot be opened.
    FileDescriptor OpenEntry(std::u16string_view devicePath, int flags) const;
    /// The device path of an absolute host path inside the root or a card, after lexical
    /// normalisation and, failing that, after resolving links; no trailing "\" (the root is
    /// "\"). nullopt outside, for a home entry hidden by a card, or for a component that is
    /// not a valid device name.
    std::optional<std::u16string> DevicePathOf(std::string_view hostPath) const;

    /// Find-first semantics: true when an entry (file or folder) is found at the exact path.
    bool Exists(std::u16string_view devicePath) const;
    /// Exists for each of many paths, at less than the cost of one stat each: every spelling of
    /// a folder is resolved once, from the folder above it, opened once and listed at most once,
    /// and each name is looked at in its open folder.
    std::vector<bool> ExistAll(const std::vector<std::u16string>& devicePaths) const;
    std::optional<std::uint32_t> Attributes(std::u16string_view devicePath) const;
    /// Last-write time in whole Unix seconds.
    std::optional<std::int64_t> LastWriteTime(std::u16string_view devicePath) const;

    /// What FindFiles reports. `All` sets every attribute bit and the last-write time, which costs
    /// a stat per entry; `FromListing` leaves the read-only bit out and takes the directory bit
    /// from the folder listing itself (a stat only for links), for walks that look at nothing else.
    enum class FindDetail { All, FromListing };

    /// Find-first/find-next over a folder and a name pattern ("\Music\*.*", "\Music\*.mp3");
    /// entries come in the host's order, "." and ".." are never reported, links are followed and
    /// dangling links left out. At the root the cards follow the home entries. nullopt when the
    /// folder cannot be enumerated, also when a folder on its path, or the folder itself, is one
    /// of its own ancestors (a symbolic-link loop), so recursive walks always end.
    std::optional<std::vector<FindData>> FindFiles(std::u16string_view patternPath,
                                                   FindDetail detail = FindDetail::All) const;

    std::optional<std::uint64_t> FileSize(std::u16string_view path) override;
    /// At most the size the file had when it was opened: one that another program keeps
    /// growing is not read without end.
    std::optional<std::string> ReadFile(std::u16string_view path) override;
    /// Writes a temporary file beside the target (unnamed until complete where the file system
    /// allows), flushes it and renames it over the target, keeping an existing target's
    /// owner, group and permission bits where the file system and the saver's rights allow; a
    /// link to a file is followed, so the link stays. On any failure the temporary file is removed
    /// and the previous file stays whole; the temporaries of saves killed earlier in the folder are
    /// removed. Never replaces a folder, a path ending in "\" or a read-only file (no owner write
    /// bit, or no write permission).
    WriteResult ReplaceFile(std::u16string_view path, std::string_view bytes) override;
    std::optional<std::u16string> DevicePathOfHost(std::string_view hostPath) const override {
        return DevicePathOf(hostPath);
    }
    std::optional<std::string> HostPathOfDevice(std::u16string_view devicePath) const override {
        return HostPathAsNamed(devicePath);
    }
    /// The mounted card named by the path's first component, else the home folder.
    std::u16string VolumeOf(std::u16string_view devicePath) const override;
    /// Files only.
    bool DeleteFile(std::u16string_view devicePath);
    /// Moves a file or folder to a valid name in an existing folder. Fails when another entry
    /// has the target name ignoring case; a change of letter case alone renames the entry
    /// itself. The root and the cards are never renamed.
    bool RenameFile(std::u16string_view from, std::u16string_view to);
    /// Fails when an entry of that name, ignoring case, exists.
    bool CreateFolder(std::u16string_view devicePath);

  private:
    DeviceFileSystem(CardSource cards, std::string rootHostPath);

    std::string root;
    CardSource cardSource;
};

/// True when name can be a device name: not empty, not "." or "..", no control character (C0,
/// DEL or C1), no unpaired surrogate and none of \ / : * ? " < > |.
bool IsValidDeviceName(std::u16string_view name);
/// Find-first pattern match: "*" and "?" wildcards, ignoring case; "*.*" matches every name.
bool MatchesPattern(std::u16string_view name, std::u16string_view pattern);
