/*
 * Holds the committed values in the store's map and gives out keys that refer back to it, so the
 * store must outlive its keys. A key from OpenKey looks in the map at each read and so sees later
 * flushes; one from CreateKey works on its own copy, which Flush writes back whole. The writable
 * key raises the store's writing flag when made and lowers it when destroyed, and until then
 * CreateKey refuses another.
 */
#include "platform/memory_registry_store.h"

#include <memory>
#include <optional>
#include <vector>

#include "core/text.h"

// A key reads the committed values; one created for writing keeps its changes (and the keys it
// made) aside until Flush.
class MemoryRegistryKey final : public RegistryKeyAccess {
  public:
    using KeyName = MemoryRegistryStore::KeyName;
    using Values = MemoryRegistryStore::Values;

    MemoryRegistryKey(MemoryRegistryStore& store, KeyName name, std::vector<KeyName> made)
        : store(store), name(std::move(name)), made(std::move(made)), writable(true) {
        store.writing = true;
        // Starts from the committed values because Flush replaces the key's whole map; values left
        // untouched would otherwise vanish.
        pending = Committed();
    }
    MemoryRegistryKey(MemoryRegistryStore& store, KeyName name)
        : store(store), name(std::move(name)) {}
    ~MemoryRegistryKey() override {
        if (writable) {
            store.writing = false;
        }
    }

    std::optional<RegistryValue> QueryValue(std::u16string_view valueName) const override {
        const Values& values = writable ? pending : Committed();
        const auto found = values.find(LowerCase(valueName));
        return found == values.end() ? std::nullopt : std::optional(found->second);
    }

    bool SetValue(std::u16string_view valueName, const RegistryValue& value) override {
        if (!writable || store.unavailable) {
            return false;
        }
        pending[LowerCase(valueName)] = value;
        return true;
    }

    bool DeleteValue(std::u16string_view valueName) override {
        if (!writable || store.unavailable) {
            return false;
        }
        // A name that has no value counts as deleted too.
        pending.erase(LowerCase(valueName));
        return true;
    }

    bool Flush() override {
        if (!writable) {
            return true;
        }
        if (store.unavailable) {
            // As a failed commit: none of the changes is kept.
            pending = Committed();
            return false;
        }
        for (const KeyName& key : made) {
            // The parents get empty entries here, so that OpenKey finds them; try_emplace leaves a
            // key that exists by now with its values.
            store.keys.try_emplace(key);
        }
        made.clear();
        store.keys[name] = pending;
        return true;
    }

  private:
    MemoryRegistryStore& store;
    const KeyName name;
    std::vector<KeyName> made;  // the key and the parents it made, until Flush
    const bool writable = false;
    Values pending;

    // A newly created key is not in the map until its first Flush and reads as empty.
    const Values& Committed() const {
        static const Values none;
        const auto found = store.keys.find(name);
        return found == store.keys.end() ? none : found->second;
    }
};

std::optional<RegistryKey> MemoryRegistryStore::OpenKey(Hive hive, std::u16string_view keyPath) {
    KeyName name{hive, LowerCase(keyPath)};
    if (unavailable || !IsRegistryKeyPath(keyPath) || !keys.contains(name)) {
        return std::nullopt;
    }
    return RegistryKey(std::make_unique<MemoryRegistryKey>(*this, std::move(name)));
}

std::optional<RegistryKey> MemoryRegistryStore::CreateKey(Hive hive, std::u16string_view keyPath) {
    if (unavailable || writing || !IsRegistryKeyPath(keyPath)) {
        return std::nullopt;
    }
    const std::u16string folded = LowerCase(keyPath);
    std::vector<KeyName> made;
    // For "software\app" the first turn takes "software" and the second, with end at npos, the
    // whole path. The end is tested after the key is looked up, so the key itself is among those
    // made.
    for (std::size_t end = folded.find(u'\\');; end = folded.find(u'\\', end + 1)) {
        KeyName parent{hive, folded.substr(0, end)};
        if (!keys.contains(parent)) {
            made.push_back(std::move(parent));
        }
        if (end == std::u16string::npos) {
            break;
        }
    }
    return RegistryKey(
        std::make_unique<MemoryRegistryKey>(*this, KeyName{hive, folded}, std::move(made)));
}
