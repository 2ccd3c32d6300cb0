#include "settings/file_association.h"

#include "core/file_chooser.h"
#include "core/text.h"
#include "platform/ui/services.h"
#include "resources/menus.h"

namespace {

// "M3U" for ".m3u". The playlist extensions are ASCII, so ASCII upper case is exact for them.
std::u16string TypeLetters(std::u16string_view extension) {
    if (extension.starts_with(u'.')) {
        extension.remove_prefix(1);
    }
    return AsciiUpperCase(extension);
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
    stored = key->Flush() && stored;
    key->Close();
    return stored;
}

}  // namespace

std::u16string ReadFileTypeName(RegistryStore& store, std::u16string_view extension) {
    return QueryKeyString(store, Hive::ClassesRoot, extension, u"").value_or(std::u16string());
}

std::u16string CreateFileTypeName(RegistryStore& store, std::u16string_view extension) {
    std::u16string typeName = TypeLetters(extension) + u"File";
    return StoreDefaultValue(store, extension, typeName) ? typeName : std::u16string();
}

std::u16string OpenCommandFor(std::u16string_view programPath) {
    if (programPath.find(u"wmplayer.exe", 1) != std::u16string_view::npos) {
        return u"wmplayer.exe \"%1\"";
    }
    return u"\"" + std::u16string(programPath) + u"\" %1";
}

bool WriteOpenCommand(RegistryStore& store, std::u16string_view programPath,
                      std::u16string_view typeName) {
    return StoreDefaultValue(store, std::u16string(typeName) + u"\\Shell\\Open\\Command",
                             OpenCommandFor(programPath));
}

void AssociateFileType(Services& services, QWidget* owner, std::u16string_view programPath,
                       std::u16string_view extension) {
    std::size_t lastBackslash = programPath.rfind(u'\\');
    if (lastBackslash == std::u16string_view::npos || lastBackslash == 0) {
        return;
    }
    std::u16string typeName = ReadFileTypeName(services.registry, extension);
    if (typeName.empty()) {
        typeName = CreateFileTypeName(services.registry, extension);
        if (typeName.empty()) {
            return;
        }
    }
    if (!WriteOpenCommand(services.registry, programPath, typeName)) {
        return;
    }
    services.messages.Show(owner,
                           TypeLetters(extension) + u" files are now associated with \"" +
                               FileNamePart(programPath) + u"\"",
                           MessageKind::Information);
}

void RunFileAssociation(Services& services, ChooserMemory& memory, QWidget* owner, int command) {
    for (const AssociationCommand& entry : AssociationCommands()) {
        if (entry.command != command) {
            continue;
        }
        std::u16string program =
            ChooseProgramFile(services.chooser, memory, static_cast<OwnerWindow>(owner));
        if (!program.empty()) {
            AssociateFileType(services, owner, program, u"." + std::u16string(entry.type));
        }
        return;
    }
}
