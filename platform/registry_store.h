#pragma once
// The device registry: hives, keys by path, named typed values with raw data. Key paths and value
// names compare ignoring case. The programs keep it in one SQLite database; a missing, locked or
// damaged database behaves like a key that cannot be opened or created, a damaged file or
// another program's database is never written to, and a store in a folder the user cannot write
// is still read.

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

/// What an open key does, in each kind of store. Closing the key destroys it, dropping what was
/// not flushed.
class RegistryKeyAccess {
  public:
    virtual ~RegistryKeyAccess() = default;
    virtual std::optional<RegistryValue> QueryValue(std::u16string_view name) const = 0;
    virtual bool SetValue(std::u16string_view name, const RegistryValue& value) = 0;
    virtual bool DeleteValue(std::u16string_view name) = 0;
    virtual bool Flush() = 0;
};

/// An open key. A key created for writing holds the store's write lock from CreateKey until
/// Flush: its changes, the key's own creation included, become durable all together at Flush,
/// or are dropped when the key closes unflushed. Writes after a Flush start a new transaction.
/// Keys opened for reading see only committed data and refuse every change.
class RegistryKey {
  public:
    explicit RegistryKey(std::unique_ptr<RegistryKeyAccess> access);
    RegistryKey(RegistryKey&&) noexcept;
    RegistryKey& operator=(RegistryKey&&) noexcept;
    ~RegistryKey();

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
    /// Drops unflushed changes and releases the store; every later call fails.
    void Close();

  private:
    std::unique_ptr<RegistryKeyAccess> access;
};

/// True for a key path the stores take: backslash-separated, with no empty part.
bool IsRegistryKeyPath(std::u16string_view keyPath);

/// The registry's keys and values: the SQLite database (SqliteRegistryStore) of the programs, or
/// memory (MemoryRegistryStore) for tests.
class RegistryStore {
  public:
    virtual ~RegistryStore() = default;
    /// nullopt when the key does not exist or the store cannot be read; a missing store is not
    /// created.
    virtual std::optional<RegistryKey> OpenKey(Hive hive, std::u16string_view keyPath) = 0;
    /// Creates the key and its missing parents, or opens it; creates the store when missing.
    /// nullopt when the store is locked or damaged, or the path no key path.
    virtual std::optional<RegistryKey> CreateKey(Hive hive, std::u16string_view keyPath) = 0;
};

/// Each key opens its own connection, so nothing stays open between operations. Two processes
/// may use one database at once: writers wait for each other (up to a few seconds), and readers
/// wait only for a last connection that is moving its log into the file.
/// \warning One process must not hold two keys created for writing at once: the second waits
/// for the first's write lock and then fails.
class SqliteRegistryStore final : public RegistryStore {
  public:
    explicit SqliteRegistryStore(std::string databasePath);
    /// $XDG_CONFIG_HOME/tunewright/registry.db (~/.config/tunewright/registry.db).
    static std::string DefaultPath();
    const std::string& DatabasePath() const { return path; }

    /// Also nullopt when the database is missing, locked or damaged.
    std::optional<RegistryKey> OpenKey(Hive hive, std::u16string_view keyPath) override;
    /// Creates the database and its folder when missing.
    std::optional<RegistryKey> CreateKey(Hive hive, std::u16string_view keyPath) override;

  private:
    std::string path;
};

/// Opens the key for reading, reads one string value and closes the key; nullopt when the key
/// or the value is missing.
std::optional<std::u16string> QueryKeyString(RegistryStore& store, Hive hive,
                                             std::u16string_view keyPath, std::u16string_view name);
