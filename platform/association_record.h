#pragma once
// A file type's association in HKEY_CLASSES_ROOT, in the shell's layout: the extension key's
// default value names a file type, and that type's "\Shell\Open\Command" default value is the
// command line that opens a file of the type (%1 standing for the file). File Association writes
// the record and the shell reads it, both through these functions.

#include <optional>
#include <string>
#include <string_view>

#include "platform/registry_store.h"

/// "M3U" for ".m3u": the extension without its dot in ASCII upper case (the playlist extensions
/// are ASCII, so that is exact for them).
std::u16string TypeLetters(std::u16string_view extension);
/// The default value of HKEY_CLASSES_ROOT\extension ("asxfile" for ".asx"), exactly as stored;
/// empty when the key or the value is missing.
std::u16string ReadFileTypeName(RegistryStore& store, std::u16string_view extension);
/// Makes the type name (".m3u" gives "M3UFile"), stores it as the default value of the
/// extension key and returns it; empty when it could not be stored.
std::u16string CreateFileTypeName(RegistryStore& store, std::u16string_view extension);
/// Records command as the open command of the extension's file type: the type the extension key
/// names as stored, or a new one (CreateFileTypeName) when it names none or the empty name. False
/// when any of it could not be committed; a type name made before a failed command stays.
bool WriteAssociationRecord(RegistryStore& store, std::u16string_view extension,
                            std::u16string_view command);
/// The open command recorded for the extension (".asx"); nullopt without a complete record: no
/// type name, an empty one, or no command or an empty one for the type.
std::optional<std::u16string> ReadAssociationRecord(RegistryStore& store,
                                                    std::u16string_view extension);
