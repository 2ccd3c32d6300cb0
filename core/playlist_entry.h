#pragma once
// One entry of a playlist and what a file may say about it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

/// What a playlist format may say about an entry besides where it is.
struct EntryTags {
    std::u16string title;
    std::u16string creator;
    std::u16string album;
    bool operator==(const EntryTags&) const = default;
};

inline constexpr std::int32_t UnknownDuration = -1;

/// One entry of a playlist: its location (an absolute device path beginning with "\" or a stream
/// address, stored exactly as read or added) and what the file said about it. Most entries carry
/// no tags, so they cost one pointer; tags are shared between copies and never changed in place.
struct PlaylistEntry {
    std::u16string location;
    std::int32_t duration = UnknownDuration;  // seconds
    std::shared_ptr<const EntryTags> tags;    // null when the file said nothing

    PlaylistEntry() = default;
    // An entry of a location alone, as added from a file or an address.
    PlaylistEntry(std::u16string location) : location(std::move(location)) {}  // NOLINT
    PlaylistEntry(const char16_t* location) : location(location) {}            // NOLINT

    /// The title the file gave; empty when it gave none.
    std::u16string_view Title() const { return tags ? std::u16string_view(tags->title) : u""; }
    std::u16string_view Creator() const { return tags ? std::u16string_view(tags->creator) : u""; }
    std::u16string_view Album() const { return tags ? std::u16string_view(tags->album) : u""; }
    /// True when the entry carries anything beyond its location.
    bool HasDetails() const {
        return duration != UnknownDuration || (tags && *tags != EntryTags{});
    }
    /// Sets the tags; all empty gives none.
    void SetTags(EntryTags value) {
        tags = value == EntryTags{} ? nullptr : std::make_shared<const EntryTags>(std::move(value));
    }

    friend bool operator==(const PlaylistEntry& a, const PlaylistEntry& b) {
        return a.location == b.location && a.duration == b.duration &&
               (a.tags == b.tags ||
                (a.tags ? *a.tags : EntryTags{}) == (b.tags ? *b.tags : EntryTags{}));
    }
};
