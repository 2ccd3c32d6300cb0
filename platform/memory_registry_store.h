#pragma once
// A registry store in memory, for tests of what reads and writes settings: it keeps the rules of
// the database store (case-insensitive paths and names, parents made with a key, changes durable
// together at Flush, one writer at a time) without files or processes.

#include <map>
#include <string>
#include <utility>

#include "platform/registry_store.h"

class MemoryRegistryStore final : public RegistryStore {
  public:
    /// While true the store behaves as a damaged database: no key opens or is created.
    bool unavailable = false;

    std::optional<RegistryKey> OpenKey(Hive hive, std::u16string_view keyPath) override;
    /// Also nullopt while another key created for writing is open.
    std::optional<RegistryKey> CreateKey(Hive hive, std::u16string_view keyPath) override;

  private:
    friend class MemoryRegistryKey;
    using KeyName = std::pair<Hive, std::u16string>;         // the path folded to lower case
    using Values = std::map<std::u16string, RegistryValue>;  // by the name folded to lower case
    std::map<KeyName, Values> keys;
    bool writing = false;
};
