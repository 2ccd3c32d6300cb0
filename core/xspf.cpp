/*
 * Writes playlist entries as XSPF tracks and reads such text back. The reader is a small state
 * machine over the tags: inTrack tells whether a track is open, field and fieldStart which child
 * element's content is being passed, and values what the track has given so far. When a track
 * ends, endTrack turns the values into an entry or counts the track as left out.
 */
#include "core/xspf.h"

#include <array>
#include <utility>

#include "core/byte_sink.h"
#include "core/desktop_paths.h"
#include "core/entry_details.h"
#include "core/markup.h"

namespace {

using namespace markup;

// A location as the loader places it: a path reference (no scheme) percent-decoded.
std::u16string LocationOf(std::u16string uri) {
    // A location with a scheme stays percent-encoded here; only a path reference is decoded.
    if (!IsPathReference(uri)) {
        return uri;
    }
    // Percent escapes stand for bytes, so decoding is done on UTF-8 and the result converted back
    // as a whole: %C3%A9 is two bytes that together make one "é". If decoding gives no result, the
    // text is kept as it was written.
    if (std::optional<std::string> decoded = PercentDecoded(ToUtf8(uri))) {
        return FromUtf8(*decoded);
    }
    return uri;
}

// The index of a name is also its slot in values, and endTrack relies on this order. The names
// must stay in lower case for EqualsAsciiIgnoreCase.
constexpr std::array<std::string_view, 5> Fields = {"location", "title", "creator", "album",
                                                    "duration"};

}  // namespace

std::string XspfBytes(const std::vector<PlaylistEntry>& entries, const PlaylistPlace& place) {
    std::string head =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\">\n";
    if (const std::u16string title = PlaylistTitleOf(place); !title.empty()) {
        head += "  <title>" + XmlTextBytes(title) + "</title>\n";
    }
    head += "  <trackList>\n";
    const DesktopNames names(place, DesktopForm::FileUri);
    return BytesInParts(
        std::move(head), entries.size(),
        [&](ByteSink& out, std::size_t i) {
            const PlaylistEntry& entry = entries[i];
            out.Append("    <track>\n      <location>");
            AppendXmlText(out, names(entry.location));
            out.Append("</location>\n");
            for (const auto& [element, text] :
                 {std::pair{"title", entry.Title()}, std::pair{"creator", entry.Creator()},
                  std::pair{"album", entry.Album()}}) {
                if (!text.empty()) {
                    out.Append("      <");
                    out.Append(element);
                    out.Append(">");
                    AppendXmlText(out, text);
                    out.Append("</");
                    out.Append(element);
                    out.Append(">\n");
                }
            }
            // Whole seconds become milliseconds by the zeros after the digits, so 90 is written as
            // 90000; a duration of zero or less gets no element.
            if (entry.duration > 0) {
                out.Append("      <duration>");
                out.AppendDecimal(static_cast<std::size_t>(entry.duration));
                out.Append("000</duration>\n");
            }
            out.Append("    </track>\n");
        },
        "  </trackList>\n</playlist>\n");
}

std::optional<PlaylistReading> ReadXspf(const PlaylistText& text, std::u16string_view) {
    const std::string_view bytes(text.bytes);
    TagScanner scanner(bytes);
    PlaylistReading reading;
    bool xspf = false, inTrack = false;
    std::array<std::optional<std::u16string>, Fields.size()> values;
    std::size_t field = Fields.size(), fieldStart = 0;  // the field whose content is open
    // Does nothing while no track is open, so it can be called at every track tag and once more
    // after the last tag.
    auto endTrack = [&] {
        if (!inTrack) {
            return;
        }
        inTrack = false;
        if (!values[0] || values[0]->empty()) {
            ++reading.leftOut;
            return;
        }
        // This moves the location out of values, which is why the next track has to start with
        // fresh ones.
        PlaylistEntry entry(LocationOf(std::move(*values[0])));
        entry.SetTags({values[1].value_or(u""), values[2].value_or(u""), values[3].value_or(u"")});
        // Trim also removes line breaks, so a number on a line of its own within the element is
        // still read.
        entry.duration = ParseMilliseconds(ToUtf8(Trim(values[4].value_or(u""))));
        reading.entries.push_back(std::move(entry));
    };
    for (std::size_t at = 0; (at = bytes.find('<', at)) != npos;) {
        const std::size_t tagStart = at;
        Tag tag;
        at = scanner.Scan(at, tag, [](const Attribute&) {});
        // Any tag ends the open field. Its content is kept only if that tag is the field's own
        // closing tag; with another element inside a title, the title gets no value.
        const std::size_t open = std::exchange(field, Fields.size());
        if (open < Fields.size() && tag.closing && EqualsAsciiIgnoreCase(tag.name, Fields[open])) {
            values[open] = ElementText(bytes.substr(fieldStart, tagStart - fieldStart),
                                       text.charset, open == 0);
        }
        if (EqualsAsciiIgnoreCase(tag.name, "track")) {
            // An opening track tag also ends the track before it, so a track that lacks its
            // closing tag still gives its entry.
            endTrack();
            if (!tag.closing && !tag.selfClosing) {
                inTrack = true;
                values = {};
            } else if (!tag.closing) {
                ++reading.leftOut;  // a track without any location
            }
        } else if (EqualsAsciiIgnoreCase(tag.name, "playlist")) {
            xspf = true;
        } else if (inTrack && !tag.closing && !tag.selfClosing) {
            // Children count only within a track, which keeps the playlist's own title out of the
            // entries. Once a field has a value, later elements of the same name are ignored, so
            // the first of several locations is used.
            for (std::size_t i = 0; i < Fields.size(); ++i) {
                if (EqualsAsciiIgnoreCase(tag.name, Fields[i]) && !values[i]) {
                    field = i;
                    fieldStart = at;
                }
            }
        }
    }
    // Completes a track still open where the text breaks off.
    endTrack();
    if (!xspf && reading.entries.empty() && reading.leftOut == 0) {
        return std::nullopt;
    }
    return reading;
}
