#pragma once
// What the parts of the device file system share of device names: which names are valid, how a
// device path splits into them, and how a name is found in a host folder ignoring case. Only the
// device file system's own files include it; callers use platform/device_file_system.h.

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/text.h"
#include "platform/device_file_system.h"
#include "platform/host_names.h"
#include "platform/open_beneath.h"

namespace device_files {

// A device path split into its components, each a valid device name. `trailing` says that the
// path ended in "\", so it must name a folder. The root "\" has no components.
struct DevicePath {
    std::vector<std::u16string_view> components;
    bool trailing = false;
};

/// A valid device name; with `wildcards`, "*" and "?" may stand in it too.
bool IsValidName(std::u16string_view name, bool wildcards);
/// The components of a device path, or nullopt for an unsafe one.
std::optional<DevicePath> Split(std::u16string_view path, bool pattern = false);
/// The card of that name ignoring case, or null.
const CardMount* CardNamed(const std::vector<CardMount>& cards, std::u16string_view name);
/// The host name of the first entry of the folder equal to name ignoring case.
std::optional<std::string> ScanFor(FileDescriptor folder, std::u16string_view name,
                                   const std::vector<CardMount>* hidingCards);

inline bool IsDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// A folder's listing, from the descriptor it was opened as.
class Directory {
  public:
    explicit Directory(FileDescriptor folder) {
        if (folder && (dir = fdopendir(folder.Get()))) {
            folder.Release();
        }
    }
    ~Directory() {
        if (dir) {
            closedir(dir);
        }
    }
    Directory(const Directory&) = delete;
    Directory& operator=(const Directory&) = delete;

    explicit operator bool() const { return dir != nullptr; }
    dirent* Next() { return readdir(dir); }
    int Fd() const { return dirfd(dir); }

  private:
    DIR* dir = nullptr;
};

// The folders listed during one batch of lookups, each once: for each folder, the host name of
// the first entry equal to a case-folded name, as ScanFor would find it.
class FolderIndex {
  public:
    /// open() opens the folder for listing, when it has not been listed yet.
    template <typename Open>
    std::optional<std::string> Find(const std::string& folder, Open&& open,
                                    std::u16string_view name,
                                    const std::vector<CardMount>* hidingCards) {
        if (!last || last->first != folder) {
            auto [listing, added] = folders.try_emplace(folder);
            last = &*listing;
            if (added) {
                List(open(), hidingCards, listing->second);
            }
        }
        Fold(name, key);
        auto found = last->second.find(key);
        if (found == last->second.end()) {
            return std::nullopt;
        }
        return found->second;
    }

  private:
    // Keys are folded names in UTF-8: most names are short ASCII, which needs no allocation.
    using Listing = std::unordered_map<std::string, std::string>;

    static void Fold(std::u16string_view name, std::string& folded) {
        folded.clear();
        for (char16_t c : name) {
            if (c >= 0x80) {
                folded = ToUtf8(LowerCase(name));
                return;
            }
            folded.push_back(static_cast<char>(FoldCase(c)));
        }
    }

    void List(FileDescriptor folder, const std::vector<CardMount>* hidingCards, Listing& listing) {
        Directory dir(std::move(folder));
        // A folder's size in bytes is about 32 per entry on the usual file systems: reserving for
        // that spares the table its growth.
        struct stat status {};
        if (dir && fstat(dir.Fd(), &status) == 0 && status.st_size > 0) {
            listing.reserve(
                std::min<std::size_t>(static_cast<std::size_t>(status.st_size) / 32, 1u << 20));
        }
        std::string folded;
        while (dirent* entry = dir ? dir.Next() : nullptr) {
            if (IsDotOrDotDot(entry->d_name)) {
                continue;
            }
            std::string_view hostName(entry->d_name);
            const bool plain = std::all_of(hostName.begin(), hostName.end(), [](char c) {
                const auto byte = static_cast<unsigned char>(c);
                return byte >= 0x20 && byte < 0x7F;
            });
            if (plain && !hidingCards) {
                // A name with a character a device name may not hold matches no valid name.
                folded.clear();
                for (char c : hostName) {
                    folded.push_back(static_cast<char>(FoldCase(static_cast<char16_t>(c))));
                }
            } else {
                auto deviceName = DeviceNameOfHost(hostName);
                if (!deviceName || (hidingCards && CardNamed(*hidingCards, *deviceName))) {
                    continue;
                }
                Fold(*deviceName, folded);
            }
            listing.try_emplace(folded, hostName);
        }
    }

    std::unordered_map<std::string, Listing> folders;
    const std::pair<const std::string, Listing>* last = nullptr;
    std::string key;
};

}  // namespace device_files
