#pragma once
// The device registry as one SQLite database: hives, keys by path, named typed values with raw
// data. Key paths and value names compare ignoring case. A missing, locked or damaged database
// behaves like a key that cannot be opened or created; a damaged file, or another program's
// database, is never written to. A store in a folder the user cannot write is still read.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

enum class Hive { LocalMachine, ClassesRoot };

inline constexpr std::uint32_t REG_SZ = 1;

struct RegistryValue {
    std::uint32_t type = REG_SZ;
    std::string data;  // raw bytes; a string is UTF-16LE with one terminating NUL
};

class RegistryStore;

/// An open key. A key created for writing holds the database's write lock from CreateKey until
/// Flush: its changes, the key's own creation included, become durable all together at Flush,
/// or are dropped when the key closes unflushed. Writes after a Flush start a new transaction.
/// Keys opened for reading see only committed data and refuse every change.
class RegistryKey {
  public:
    RegistryKey(RegistryKey&&) noexcept;
    RegistryKey& operator=(RegistryKey&&) noexcept;
    ~RegistryKey();

    /// Size of the value's data in bytes; nullopt if missing.
    std::optional<std::uint32_t> QueryValueSize(std::u16string_view name) const;
    std::optional<RegistryValue> QueryValue(std::u16string_view name) const;
    /// The value's data as text, up to its first NUL or the end of the data, whatever the stored
    /// type (an odd last byte is dropped); nullopt if missing.
    std::optional<std::u16string> QueryString(std::u16string_view name) const;
    bool SetValue(std::u16string_view name, const RegistryValue& value);
    /// Stores REG_SZ: the text and one NUL as UTF-16LE, 2 x (characters + 1) bytes.
    bool SetString(std::u16string_view name, std::u16string_view text);
    /// Deleting a value that does not exist is no error.
    bool DeleteValue(std::u16string_view name);
    /// Commits the pending changes durably; false when they could not be committed (then none
    /// of them is kept).
    bool Flush();
    /// Drops unflushed changes and releases the database; every later call fails.
    void Close();

  private:
    friend class RegistryStore;
    struct State;
    explicit RegistryKey(std::unique_ptr<State> state);
    std::unique_ptr<State> state;
};

/// Each key opens its own connection, so nothing stays open between operations. Two processes
/// may use one database at once: writers wait for each other (up to a few seconds) and readers
/// never wait for writers.
/// \warning One process must not hold two keys created for writing at once: the second waits
/// for the first's write lock and then fails.
class RegistryStore {
  public:
    explicit RegistryStore(std::string databasePath);
    ~RegistryStore();
    /// $XDG_CONFIG_HOME/tunewright/registry.db (~/.config/tunewright/registry.db).
    static std::string DefaultPath();
    const std::string& DatabasePath() const { return path; }

    /// nullopt when the key does not exist or the database is missing, locked or damaged; a
    /// missing database is not created. A key path is backslash-separated with no empty part.
    std::optional<RegistryKey> OpenKey(Hive hive, std::u16string_view keyPath);
    /// Creates the key and its missing parents, or opens it; creates the database and its
    /// folder when missing. nullopt when the database is locked or damaged.
    std::optional<RegistryKey> CreateKey(Hive hive, std::u16string_view keyPath);

  private:
    std::string path;
};

/// Opens the key for reading, reads one string value and closes the key; nullopt when the key
/// or the value is missing.
std::optional<std::u16string> QueryKeyString(RegistryStore& store, Hive hive,
                                             std::u16string_view keyPath, std::u16string_view name);
