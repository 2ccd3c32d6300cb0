#pragma once
// The program's settings, string values under HKEY_LOCAL_MACHINE\Software\Apps\Harnwick Tunewright.

#include <string>
#include <utility>

#include "core/playlist.h"
#include "platform/registry_store.h"

bool LoadSoftkeyMode(RegistryStore& store);
void SaveSoftkeyMode(RegistryStore& store, bool softkeys);
void LoadRecentPlaylists(RegistryStore& store, RecentPlaylists& recent);
void SaveRecentPlaylists(RegistryStore& store, const RecentPlaylists& recent);
/// Replaces folder with the stored "Folder" text when that text is non-empty.
void LoadPodcastFolder(RegistryStore& store, std::u16string& folder);
void SavePodcastFolder(RegistryStore& store, const std::u16string& folder);
/// ("Recent" text, "Index" number); (empty, -1) when missing.
std::pair<std::u16string, int> LoadPodcastRecent(RegistryStore& store);
void SavePodcastRecent(RegistryStore& store, const std::u16string& path, int index);
