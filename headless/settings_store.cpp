/*
 * Keeps the settings as string values under one registry key. The loaders open that key and fall
 * back to a default when the key or value is missing. The savers create the key when needed, give
 * up silently if that fails, and flush before closing. The editor layout and the card names are
 * packed into a single text each, so a writer and its reader have to agree on separator and field
 * order. Nothing is cached here: a load reads the store again.
 */
#include "headless/settings_store.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "core/playlist_formats.h"
#include "core/shared_state.h"
#include "core/text.h"

namespace {

std::optional<RegistryKey> OpenSettings(RegistryStore& store) {
    return store.OpenKey(Hive::LocalMachine, SettingsStoreKey);
}

std::optional<RegistryKey> CreateSettings(RegistryStore& store) {
    return store.CreateKey(Hive::LocalMachine, SettingsStoreKey);
}

// The value numbers start at 1 while the slots start at 0, so slot 0 is stored as "Playlist 1".
std::u16string PlaylistValueName(int n) {
    return u"Playlist " + DecimalText(n);
}

// Only "%d" output is ever written; anything else (blanks, a plus sign, a number that does not
// fit) counts as no position.
int ParseIndex(std::u16string_view text) {
    bool negative = !text.empty() && text.front() == u'-';
    std::u16string_view digits = negative ? text.substr(1) : text;
    // Covers an empty text as well as a lone minus sign.
    if (digits.empty()) {
        return -1;
    }
    long long value = 0;
    for (char16_t c : digits) {
        if (c < u'0' || c > u'9') {
            return -1;
        }
        value = value * 10 + (c - u'0');
        // Checking after each digit stops a long digit string before value can overflow. The extra
        // 1 admits the magnitude of the smallest int: with a 32-bit int, "-2147483648" passes here
        // and in the range check below, while "2147483648" passes here but is turned into -1
        // there.
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) {
            return -1;
        }
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) {
        return -1;
    }
    return static_cast<int>(value);
}

// Card names are device names, which never hold "|".
constexpr char16_t CardSeparator = u'|';

void FlushAndClose(RegistryKey& key) {
    key.Flush();
    key.Close();
}

}  // namespace

bool LoadSoftkeyMode(RegistryStore& store) {
    auto key = OpenSettings(store);
    // A missing key, a missing value and any text other than "1" all mean off.
    return key && key->QueryString(u"Softkey") == std::u16string(u"1");
}

void SaveSoftkeyMode(RegistryStore& store, bool softkeys) {
    auto key = CreateSettings(store);
    if (!key) {
        return;
    }
    key->SetString(u"Softkey", softkeys ? u"1" : u"0");
    FlushAndClose(*key);
}

void LoadRecentPlaylists(RegistryStore& store, RecentPlaylists& recent) {
    // Clearing first means that an early return or break leaves the remaining slots empty and not
    // holding the caller's old paths.
    recent.fill(std::u16string());
    auto key = OpenSettings(store);
    if (!key) {
        return;
    }
    for (int n = 1; n <= static_cast<int>(recent.size()); ++n) {
        auto path = key->QueryString(PlaylistValueName(n));
        // The first value that is missing, empty or not named like a playlist ends the list. Later
        // values are ignored even when they are good, so the loaded list has no gaps.
        if (!path || path->empty() || !HasPlaylistExtension(*path)) {
            break;
        }
        recent[n - 1] = *path;
    }
}

void SaveRecentPlaylists(RegistryStore& store, const RecentPlaylists& recent) {
    auto key = CreateSettings(store);
    if (!key) {
        return;
    }
    for (int n = 1; n <= static_cast<int>(recent.size()); ++n) {
        const std::u16string& path = recent[n - 1];
        // Deleting the value of an empty slot keeps a shortened list short. If the list shrank
        // from three entries to two and "Playlist 3" stayed behind, the next load would bring it
        // back.
        if (path.empty()) {
            key->DeleteValue(PlaylistValueName(n));
        } else {
            key->SetString(PlaylistValueName(n), path);
        }
    }
    FlushAndClose(*key);
}

void LoadPodcastFolder(RegistryStore& store, std::u16string& folder) {
    auto key = OpenSettings(store);
    if (!key) {
        return;
    }
    auto text = key->QueryString(u"Folder");
    if (text && !text->empty()) {
        folder = *text;
    }
}

void SavePodcastFolder(RegistryStore& store, const std::u16string& folder) {
    // An empty folder is not written, so a folder stored earlier stays in force.
    if (folder.empty()) {
        return;
    }
    auto key = CreateSettings(store);
    if (!key) {
        return;
    }
    key->SetString(u"Folder", folder);
    FlushAndClose(*key);
}

std::pair<std::u16string, int> LoadPodcastRecent(RegistryStore& store) {
    std::pair<std::u16string, int> result{std::u16string(), -1};
    auto key = OpenSettings(store);
    if (!key) {
        return result;
    }
    // The two values are read independently, so a path can come back with index -1 and an index
    // with an empty path.
    if (auto index = key->QueryString(u"Index"); index && !index->empty()) {
        result.second = ParseIndex(*index);
    }
    if (auto text = key->QueryString(u"Recent")) {
        result.first = *text;
    }
    return result;
}

void SavePodcastRecent(RegistryStore& store, const std::u16string& path, int index) {
    auto key = CreateSettings(store);
    if (!key) {
        return;
    }
    // The path is written even when it is empty, which replaces the one stored before.
    key->SetString(u"Recent", path);
    key->SetString(u"Index", DecimalText(index));
    FlushAndClose(*key);
}

// "Layout" holds "width,height,w0,w1,w2,w3,shown" in decimal; shown is -1 until the user chose.
EditorLayout LoadEditorLayout(RegistryStore& store) {
    EditorLayout layout;
    auto key = OpenSettings(store);
    const auto text = key ? key->QueryString(u"Layout") : std::nullopt;
    if (!text) {
        return layout;
    }
    std::vector<int> numbers;
    // The loop also runs with at equal to the size, so a trailing comma counts as one more, empty
    // field. "240,320," gives 240, 320 and -1, since ParseIndex turns the empty piece into -1.
    for (std::size_t at = 0; at <= text->size();) {
        const std::size_t comma = std::min(text->find(u',', at), text->size());
        numbers.push_back(ParseIndex(std::u16string_view(*text).substr(at, comma - at)));
        at = comma + 1;
    }
    constexpr int Largest = 100000;  // pixels; anything else is not a size this program wrote
    // Only the six sizes are checked, because the seventh number may rightly be -1. Taking the
    // smaller count keeps the range inside numbers when fewer fields were read.
    const bool sizes =
        std::all_of(numbers.begin(), numbers.begin() + std::min<std::size_t>(numbers.size(), 6),
                    [](int n) { return n >= 0 && n <= Largest; });
    // layout is still untouched here, so a damaged text gives the defaults and not a mixture of
    // stored and default sizes.
    if (numbers.size() != 7 || !sizes) {
        return layout;
    }
    layout.width = numbers[0];
    layout.height = numbers[1];
    std::copy(numbers.begin() + 2, numbers.begin() + 6, layout.columnWidths.begin());
    // Four columns make masks from 0 to 15; 5, for example, shows columns 0 and 2. Any other
    // number leaves shownColumns unset without rejecting the sizes.
    if (numbers[6] >= 0 && numbers[6] < 16) {
        layout.shownColumns = static_cast<unsigned>(numbers[6]);
    }
    return layout;
}

void SaveEditorLayout(RegistryStore& store, const EditorLayout& layout) {
    auto key = CreateSettings(store);
    if (!key) {
        return;
    }
    std::u16string text = DecimalText(layout.width) + u',' + DecimalText(layout.height);
    for (int width : layout.columnWidths) {
        text += u',' + DecimalText(width);
    }
    // Writing -1 for an unset choice keeps it apart from 0, which means that the user hid all four
    // columns.
    text +=
        u',' + DecimalText(layout.shownColumns ? static_cast<long long>(*layout.shownColumns) : -1);
    key->SetString(u"Layout", text);
    FlushAndClose(*key);
}

std::vector<std::u16string> LoadSeenCards(RegistryStore& store) {
    std::vector<std::u16string> names;
    auto key = OpenSettings(store);
    auto text = key ? key->QueryString(u"Cards") : std::nullopt;
    if (!text) {
        return names;
    }
    for (std::size_t start = 0; start < text->size();) {
        std::size_t end = std::min(text->find(CardSeparator, start), text->size());
        // Empty pieces are skipped, so "A||B" gives just "A" and "B".
        if (end > start) {
            names.push_back(text->substr(start, end - start));
        }
        start = end + 1;
    }
    return names;
}

void SaveSeenCards(RegistryStore& store, const std::vector<CardMount>& cards) {
    std::vector<std::u16string> names = LoadSeenCards(store);
    const std::size_t known = names.size();
    for (const CardMount& card : cards) {
        // names already includes the cards added earlier in this loop, so two mounts whose names
        // differ only in case are stored once.
        if (std::none_of(names.begin(), names.end(), [&](const std::u16string& name) {
                return EqualsIgnoreCase(name, card.name);
            })) {
            names.push_back(card.name);
        }
    }
    // Names are only ever appended, so an equal count proves that nothing new was found and the
    // key need not be created or written.
    if (names.size() == known) {
        return;
    }
    auto key = CreateSettings(store);
    if (!key) {
        return;
    }
    std::u16string text;
    for (const std::u16string& name : names) {
        text += (text.empty() ? u"" : std::u16string(1, CardSeparator)) + name;
    }
    key->SetString(u"Cards", text);
    FlushAndClose(*key);
}

bool IsKnownCard(RegistryStore& store, std::u16string_view name) {
    // The stored names are read afresh on each call, so a card saved a moment ago is recognised.
    const std::vector<std::u16string> names = LoadSeenCards(store);
    return std::any_of(names.begin(), names.end(),
                       [&](const std::u16string& seen) { return EqualsIgnoreCase(seen, name); });
}
