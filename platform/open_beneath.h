#pragma once
// Opening paths beneath a folder's descriptor so that no resolution leaves it: how everything on
// a storage card is opened, as its links and folders may change while they are used.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

/// An owned file descriptor, closed with it; -1 for none.
class FileDescriptor {
  public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(FileDescriptor&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            Close();
            fd = std::exchange(other.fd, -1);
        }
        return *this;
    }

    int Get() const { return fd; }
    explicit operator bool() const { return fd >= 0; }
    /// The descriptor, no longer closed here.
    int Release() { return std::exchange(fd, -1); }

  private:
    void Close();

    int fd = -1;
};

/// Opens path ("/"-separated and relative; empty for the top itself) beneath the folder open as
/// top, whose host path is topPath, with the open(2) flags. A link on the way (and the last
/// component, unless flags holds O_NOFOLLOW) is followed only while it stays beneath the top:
/// a relative target may climb no higher than the top, an absolute one must lie under topPath.
/// Anything else fails with EXDEV and opens nothing. The check and the open are one resolution:
/// the kernel's (openat2 with RESOLVE_BENEATH and RESOLVE_NO_MAGICLINKS), or, where it has none
/// or refuses an absolute link, a walk that opens one component at a time without following
/// links and follows each link itself.
FileDescriptor OpenBeneath(int top, std::string_view topPath, std::string_view path, int flags);

/// The target of the link `name` in the folder open as folder, or, for the name "", of the link
/// open as folder itself (an O_PATH descriptor); nullopt, with errno set, when it is no link.
std::optional<std::string> ReadLinkAt(int folder, const char* name);
