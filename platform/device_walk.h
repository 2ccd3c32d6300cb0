#pragma once
// Depth-first walks of a device folder and its subfolders. Folders are listed relative to their
// open parent, with at most one status read per entry, by several threads at once; the caller
// hears of them in the order of a plain recursive walk: each folder's entries in the host's
// order, an entered subfolder's contents where the subfolder stands. Every real folder (told
// apart by device and inode) is reported at most once, where the walk meets it first, so no
// link structure makes a walk longer than the folders that exist; each folder is opened by its
// name in the one it was found in, so no depth of links loses one. On a card a name is opened
// without following it and a link only beneath the card's root, so that a link changed during
// the walk still leads nowhere off the card.

#include <cstddef>
#include <cstdint>
#include <string_view>

class DeviceFileSystem;

/// Enter and Keep run on the walk's threads, in any order, so they may look only at their
/// argument; the rest runs on the calling thread, in walk order.
class WalkVisitor {
  public:
    virtual ~WalkVisitor() = default;
    /// Whether the walk enters the subfolder folderPath (a device path ending in "\").
    virtual bool Enter(std::u16string_view folderPath) const = 0;
    /// Whether File hears of the file name.
    virtual bool Keep(std::u16string_view name) const = 0;
    /// A kept file of folder (a path ending in "\"); lastWriteTime is 0 unless the walk reads
    /// times.
    virtual void File(std::u16string_view folder, std::u16string_view name,
                      std::int64_t lastWriteTime) = 0;
    /// An entered subfolder, before its entries; Leave follows them. A folder met before on the
    /// walk, or one that cannot be listed, has no entries.
    virtual void Folder(std::u16string_view /*folderPath*/, std::u16string_view /*name*/) {}
    virtual void Leave() {}
};

enum class WalkDetail { Names, Times };
/// The order of each folder's entries: the host's, or by name as file managers show them
/// (NaturalLess), files and subfolders together.
enum class WalkOrder { Host, ByName };

/// Walks folder (a device path ending in "\") and every subfolder the visitor enters. The
/// folders above folder count as met, so a link back up is not followed. Returns how many
/// folders the walk visited (reported the entries of), 0 when folder cannot be listed. A folder
/// is listed at most twice: once where a thread meets it first, once more where the walk
/// order meets it, if that is elsewhere.
std::size_t WalkFolder(const DeviceFileSystem& files, std::u16string_view folder, WalkDetail detail,
                       WalkVisitor& visitor, WalkOrder order = WalkOrder::Host);
