#include "folderimport/import_media_folder.h"

// Placeholder until the folder picker is built.
void ImportMediaFolder(EditorDialog&) {}
