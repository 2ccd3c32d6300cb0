/*
 * Writes playlist entries as WPL text and reads such text back into entries. The writer builds
 * everything up to the opening seq tag as a head, then hands BytesInParts that head, a function
 * that writes one media element and the closing tail. The reader goes from tag to tag without
 * checking how they nest, so a media element counts wherever it stands, and it gathers the entries
 * and the number of left-out ones in one PlaylistReading.
 */
#include "core/wpl.h"

#include <array>
#include <utility>

#include "core/byte_sink.h"
#include "core/entry_details.h"
#include "core/markup.h"

namespace {

using namespace markup;

// The attributes of a media element as they are written, and in lower case for reading.
constexpr std::array<std::string_view, 5> Attributes = {"src", "trackTitle", "trackArtist",
                                                        "albumTitle", "duration"};
// Keeps the order of Attributes, because an index found here picks the slot in ReadWpl: 0 is the
// location, 1 to 3 the tags, 4 the duration. EqualsAsciiIgnoreCase takes its second argument in
// lower case, so the mixed-case names cannot serve for reading.
constexpr std::array<std::string_view, 5> LowerAttributes = {"src", "tracktitle", "trackartist",
                                                             "albumtitle", "duration"};

}  // namespace

std::string WplBytes(const std::vector<PlaylistEntry>& entries, const PlaylistPlace& place) {
    std::string head = "<?wpl version=\"1.0\"?>\n<smil>\n    <head>\n";
    head += "        <meta name=\"Generator\" content=\"Tunewright\"/>\n";
    head +=
        "        <meta name=\"ItemCount\" content=\"" + std::to_string(entries.size()) + "\"/>\n";
    if (const std::u16string title = PlaylistTitleOf(place); !title.empty()) {
        head += "        <title>" + XmlTextBytes(title) + "</title>\n";
    }
    head += "    </head>\n    <body>\n        <seq>\n";
    const DesktopNames names(place, DesktopForm::Slashes);
    return BytesInParts(
        std::move(head), entries.size(),
        [&](ByteSink& out, std::size_t i) {
            // Reads entry i and the shared names and writes to the given sink alone, so no element
            // depends on another.
            const PlaylistEntry& entry = entries[i];
            out.Append("            <media src=\"");
            AppendXmlText(out, names(entry.location));
            out.Append("\"");
            for (const auto& [attribute, text] : {std::pair{Attributes[1], entry.Title()},
                                                  std::pair{Attributes[2], entry.Creator()},
                                                  std::pair{Attributes[3], entry.Album()}}) {
                if (!text.empty()) {
                    out.Append(" ");
                    out.Append(attribute);
                    out.Append("=\"");
                    AppendXmlText(out, text);
                    out.Append("\"");
                }
            }
            // The duration is in seconds, and the three zeros after its digits make milliseconds:
            // 215 is written as 215000, with no multiplication that could overflow. Zero and
            // negative values get no attribute, which also keeps negative ones away from the
            // unsigned cast.
            if (entry.duration > 0) {
                out.Append(" duration=\"");
                out.AppendDecimal(static_cast<std::size_t>(entry.duration));
                out.Append("000\"");
            }
            out.Append("/>\n");
        },
        "        </seq>\n    </body>\n</smil>\n");
}

std::optional<PlaylistReading> ReadWpl(const PlaylistText& text, std::u16string_view) {
    const std::string_view bytes(text.bytes);
    TagScanner scanner(bytes);
    PlaylistReading reading;
    bool wpl = false;
    for (std::size_t at = 0; (at = bytes.find('<', at)) != npos;) {
        Tag tag;
        std::array<std::optional<std::string_view>, Attributes.size()> values;
        at = scanner.Scan(at, tag, [&](const Attribute& attribute) {
            for (std::size_t i = 0; i < Attributes.size(); ++i) {
                // When an attribute is repeated within a tag, the first one counts.
                if (!values[i] && EqualsAsciiIgnoreCase(attribute.name, LowerAttributes[i])) {
                    values[i] = attribute.value;
                }
            }
        });
        // A closing media tag carries no src, so without this skip it would be counted as a
        // left-out entry.
        if (tag.closing) {
            continue;
        }
        if (EqualsAsciiIgnoreCase(tag.name, "smil")) {
            wpl = true;
        } else if (EqualsAsciiIgnoreCase(tag.name, "media")) {
            // An absent attribute gives an empty text, so a missing src and an empty one both end
            // in the left-out branch below.
            const auto value = [&](std::size_t i) {
                return values[i] ? ElementText(*values[i], text.charset, i == 0) : std::u16string();
            };
            PlaylistEntry entry(value(0));
            if (entry.location.empty()) {
                ++reading.leftOut;
                continue;
            }
            entry.SetTags({value(1), value(2), value(3)});
            entry.duration =
                values[4] ? ParseMilliseconds(TrimBlanksAndTabs(*values[4])) : UnknownDuration;
            reading.entries.push_back(std::move(entry));
        }
    }
    // One media element without a src is enough to accept the text: the result then has no entries
    // and a leftOut of 1.
    if (!wpl && reading.entries.empty() && reading.leftOut == 0) {
        return std::nullopt;
    }
    return reading;
}
