/*
 * Reads and writes the open command of a file type in two steps: the extension's key gives a type
 * name, and that name leads to the key with the command. Writing keeps a type name that is already
 * there and makes one only when it is empty. An empty type name stands for a missing one
 * throughout.
 */
#include "platform/association_record.h"

#include "core/text.h"

namespace {

// The key whose default value is a file type's open command.
std::u16string OpenCommandKey(std::u16string_view typeName) {
    return std::u16string(typeName) + u"\\Shell\\Open\\Command";
}

// One key, one default value, committed; false when any of it failed, since an uncommitted
// value is lost.
bool StoreDefaultValue(RegistryStore& store, std::u16string_view keyPath,
                       std::u16string_view text) {
    auto key = store.CreateKey(Hive::ClassesRoot, keyPath);
    if (!key) {
        return false;
    }
    bool stored = key->SetString(u"", text);
    // Flush stands first so that it runs even after a failed SetString; both must succeed.
    stored = key->Flush() && stored;
    key->Close();
    return stored;
}

}  // namespace

std::u16string TypeLetters(std::u16string_view extension) {
    if (extension.starts_with(u'.')) {
        extension.remove_prefix(1);
    }
    return AsciiUpperCase(extension);
}

std::u16string ReadFileTypeName(RegistryStore& store, std::u16string_view extension) {
    return QueryKeyString(store, Hive::ClassesRoot, extension, u"").value_or(std::u16string());
}

// Overwrites the extension's default value, so WriteAssociationRecord calls it only after reading
// an empty name.
std::u16string CreateFileTypeName(RegistryStore& store, std::u16string_view extension) {
    std::u16string typeName = TypeLetters(extension) + u"File";
    return StoreDefaultValue(store, extension, typeName) ? typeName : std::u16string();
}

bool WriteAssociationRecord(RegistryStore& store, std::u16string_view extension,
                            std::u16string_view command) {
    std::u16string typeName = ReadFileTypeName(store, extension);
    if (typeName.empty()) {
        typeName = CreateFileTypeName(store, extension);
    }
    // The command belongs to the type, so other extensions naming the same type get it too. A type
    // name still empty here could not be stored, and no command is written.
    return !typeName.empty() && StoreDefaultValue(store, OpenCommandKey(typeName), command);
}

std::optional<std::u16string> ReadAssociationRecord(RegistryStore& store,
                                                    std::u16string_view extension) {
    const std::u16string typeName = ReadFileTypeName(store, extension);
    if (typeName.empty()) {
        return std::nullopt;
    }
    auto command = QueryKeyString(store, Hive::ClassesRoot, OpenCommandKey(typeName), u"");
    if (!command || command->empty()) {
        return std::nullopt;
    }
    return command;
}
