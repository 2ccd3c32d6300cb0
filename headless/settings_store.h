#pragma once
// The program's settings, string values under HKEY_LOCAL_MACHINE\Software\Apps\Harnwick Tunewright.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/shared_state.h"
#include "platform/device_file_system.h"
#include "platform/registry_store.h"

/// The key below which the program keeps its settings.
inline constexpr std::u16string_view SettingsStoreKey = u"Software\\Apps\\Harnwick Tunewright";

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

/// The editor window as the user left it: its size, the widths of its columns (0 for a hidden or
/// never sized one) and, once the user showed or hid one, which columns are shown (bit n for
/// column n). Zero sizes mean none was stored.
struct EditorLayout {
    int width = 0;
    int height = 0;
    std::array<int, 4> columnWidths{};
    std::optional<unsigned> shownColumns;
    bool operator==(const EditorLayout&) const = default;
};
/// A missing or damaged "Layout" value gives the empty layout.
EditorLayout LoadEditorLayout(RegistryStore& store);
void SaveEditorLayout(RegistryStore& store, const EditorLayout& layout);
/// The names of the storage cards this program has seen mounted ("Cards"), first seen first.
std::vector<std::u16string> LoadSeenCards(RegistryStore& store);
/// Adds the names of the cards that are not among the seen ones yet, ignoring case; writes only
/// when there is a new one.
void SaveSeenCards(RegistryStore& store, const std::vector<CardMount>& cards);
/// Whether a top-level folder name ("Storage Card") is that of a card seen mounted, ignoring
/// case: a missing folder of that name is a card that is not inserted.
bool IsKnownCard(RegistryStore& store, std::u16string_view name);
