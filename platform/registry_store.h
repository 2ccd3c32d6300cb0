#pragma once
// The device registry as one SQLite database: hives, keys by path, named typed values with raw
// data. Key paths and value names compare ignoring case. A missing, locked or damaged database
// behaves like a key that cannot be opened or created.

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

/// An open key; changes made through a key created for writing become durable, all together,
/// at Flush (or are dropped when the key closes unflushed).
class RegistryKey {
public:
    RegistryKey(RegistryKey&&) noexcept;
    RegistryKey& operator=(RegistryKey&&) noexcept;
    ~RegistryKey();

    std::optional<std::uint32_t> QueryValueSize(std::u16string_view name) const;
    std::optional<RegistryValue> QueryValue(std::u16string_view name) const;
    /// The value's data as text, up to its first NUL or the end of the data; nullopt if missing.
    std::optional<std::u16string> QueryString(std::u16string_view name) const;
    bool SetValue(std::u16string_view name, const RegistryValue& value);
    bool SetString(std::u16string_view name, std::u16string_view text);
    /// Deleting a value that does not exist is no error.
    bool DeleteValue(std::u16string_view name);
    bool Flush();
    void Close();

private:
    friend class RegistryStore;
    struct State;
    explicit RegistryKey(std::unique_ptr<State> state);
    std::unique_ptr<State> state;
};

class RegistryStore {
public:
    explicit RegistryStore(std::string databasePath);
    ~RegistryStore();
    /// $XDG_CONFIG_HOME/tunewright/registry.db (~/.config/tunewright/registry.db).
    static std::string DefaultPath();
    const std::string& DatabasePath() const { return path; }

    std::optional<RegistryKey> OpenKey(Hive hive, std::u16string_view keyPath);
    std::optional<RegistryKey> CreateKey(Hive hive, std::u16string_view keyPath);

private:
    std::string path;
};
