#pragma once
// Copying one device file to another place whole or not at all, and what a copy asks of the
// folder it goes to.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

class DeviceFileSystem;

enum class CopyStatus { Copied, Stopped, Failed };

struct CopyOutcome {
    CopyStatus status = CopyStatus::Failed;
    int error = 0;  // the errno of a failure: ENOSPC, EFBIG, EIO for a card pulled out...
};

/// Copies the regular file source to target, whose folder exists: into a temporary of that folder
/// (platform/temporary_files.h), flushed, with the source's modification time, then renamed over
/// the target (an existing file equal ignoring case keeps its spelling). The bytes move in the
/// kernel where it can (copy_file_range, else sendfile). progress is told the bytes copied so
/// far after each part; false from it stops the copy. Stopped or failed, nothing stays: no
/// temporary and the previous target as it was. A folder or a read-only file is never replaced.
CopyOutcome CopyDeviceFile(const DeviceFileSystem& files, std::u16string_view source,
                           std::u16string_view target,
                           const std::function<bool(std::uint64_t copied)>& progress);
/// The bytes that an unprivileged writer may still write to the file system of a folder.
std::optional<std::uint64_t> FreeSpace(const DeviceFileSystem& files, std::u16string_view folder);
/// True when a writer may make files in the folder.
bool IsWritableFolder(const DeviceFileSystem& files, std::u16string_view folder);
/// Removes the temporaries that copies and saves killed earlier left in the folder.
void RemoveStaleTemporaries(const DeviceFileSystem& files, std::u16string_view folder);
