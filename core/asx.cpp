#include "core/asx.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "core/byte_sink.h"
#include "core/entry_details.h"
#include "core/markup.h"
#include "core/parallel.h"

namespace {

using namespace markup;

std::optional<std::u16string> Address(const Attribute& href, Charset charset,
                                      const AsxRelativeRefs& relative) {
    std::optional<std::u16string> address =
        relative.Resolve(DecodeEntities(DecodeText(href.value, charset)), href.afterEqualsQuote);
    // A folder's "/" is dropped; a stream address keeps it, as the server may need it.
    if (address && address->ends_with(u'/') &&
        (AddressSchemeLength(*address) == 0 || StartsWithIgnoreCase(*address, u"file:"))) {
        address->pop_back();
    }
    return address;
}

// hh:mm:ss, the hours as long as they need.
void AppendClockTime(ByteSink& out, std::int32_t seconds) {
    const auto twoDigits = [&](std::int32_t value) {
        const char digits[] = {static_cast<char>('0' + value / 10),
                               static_cast<char>('0' + value % 10)};
        out.Append(std::string_view(digits, 2));
    };
    if (seconds / 3600 < 10) {
        out.Append("0");
    }
    out.AppendDecimal(static_cast<std::size_t>(seconds / 3600));
    out.Append(":");
    twoDigits(seconds / 60 % 60);
    out.Append(":");
    twoDigits(seconds % 60);
}

}  // namespace

std::string AsxBytes(const std::vector<PlaylistEntry>& entries) {
    return BytesInParts(
        "<ASX version = \"3.0\">\n"
        "        <PARAM NAME = \"Encoding\" VALUE = \"UTF-8\" />\n",
        entries.size(),
        [&](ByteSink& out, std::size_t i) {
            const PlaylistEntry& entry = entries[i];
            out.Append("    <ENTRY>\n\t    <ref href = \"");
            out.Append(entry.location, Charset::Utf8);
            out.Append("\" />\n");
            for (const auto& [element, text] :
                 {std::pair{"TITLE", entry.Title()}, std::pair{"AUTHOR", entry.Creator()}}) {
                if (!text.empty()) {
                    out.Append("\t    <");
                    out.Append(element);
                    out.Append(">");
                    AppendEscaped(out, text);
                    out.Append("</");
                    out.Append(element);
                    out.Append(">\n");
                }
            }
            if (entry.duration > 0) {
                out.Append("\t    <DURATION VALUE = \"");
                AppendClockTime(out, entry.duration);
                out.Append("\" />\n");
            }
            out.Append("    </ENTRY>\n");
        },
        "</ASX>");
}

AsxRelativeRefs::AsxRelativeRefs(std::u16string_view playlistPath)
    : base(FolderPart(playlistPath)) {
    if (base.empty()) {
        base = u"\\";
    }
    for (std::size_t i = 0; i + 1 < base.size(); ++i) {
        if (base[i] == u'\\') {
            ancestorEnds.push_back(i + 1);
        }
    }
}

std::optional<std::u16string> AsxRelativeRefs::Resolve(std::u16string reference,
                                                       bool afterEqualsQuote) const {
    constexpr std::u16string_view Up = u"..\\";
    const std::size_t levels = ancestorEnds.size();
    std::u16string out;
    std::size_t copied = 0;  // reference[0, copied) is in out
    // Occurrences of "..\" never overlap, so one scan finds every run. Each run may add the whole
    // folder, so the result is checked against its bound after each one: runs between names
    // would otherwise grow it by the folder's length again and again.
    for (std::size_t at = 0; levels > 0 && at < reference.size();) {
        const std::size_t next = reference.find(Up, at);
        if (next == std::u16string_view::npos) {
            break;
        }
        at = next;
        const std::size_t runStart = at;
        std::size_t run = 0;
        for (; std::u16string_view(reference).substr(at).starts_with(Up); at += Up.size()) {
            ++run;
        }
        out.append(reference, copied, runStart - copied);
        for (std::size_t whole = run / levels; whole > 0; --whole) {
            out.append(base, 0, ancestorEnds[0]);
        }
        if (run % levels != 0) {
            out.append(base, 0, ancestorEnds[levels - run % levels]);
        }
        if (out.size() > LongestEntry) {
            return std::nullopt;
        }
        copied = at;
    }
    // Without a run the reference itself is the answer, and is not copied.
    if (copied == 0) {
        out = std::move(reference);
    } else {
        out.append(reference, copied);
    }
    if (afterEqualsQuote && out.starts_with(u".\\")) {
        out.replace(0, 2, base);
    }
    return out.size() > LongestEntry ? std::nullopt : std::optional(std::move(out));
}

namespace {

// Where the entry elements stand between tags: the entry being read, and the text element whose
// content the next tag may close.
struct EntryState {
    bool inEntry = false, referenced = false, unusable = false;
    PlaylistEntry entry;  // its reference and duration once found
    EntryTags tags;
    std::string_view textElement;  // "title" or "author" after its start tag, else empty
    std::size_t textStart = 0;     // where that element's content begins
};

// The tag that an entry's text element fills.
std::u16string& TextOf(EntryTags& tags, std::string_view element) {
    return element == "title" ? tags.title : tags.creator;
}

// Ends the entry being read, if any: a referenced one is taken, one without a reference left out.
void EndEntry(EntryState& state, std::vector<PlaylistEntry>& entries, std::size_t& leftOut) {
    if (state.inEntry && state.referenced && !state.unusable) {
        state.entry.SetTags(std::move(state.tags));
        entries.push_back(std::move(state.entry));
    } else if (state.inEntry) {
        ++leftOut;
    }
    state = EntryState();
}

// What the scan of a stretch of the text finds.
struct Stretch {
    std::vector<PlaylistEntry> entries;
    std::size_t leftOut = 0;
    bool found = false, asx = false;
    EntryState state;         // after the stretch
    std::size_t stop = npos;  // the first tag at or after the limit; npos at the text's end
};

// Scans the tags from `from`, in `state`, until the first tag that starts at or after `limit`;
// each address and text is decoded as it is found.
Stretch ScanStretch(const PlaylistText& text, std::u16string_view playlistPath, std::size_t from,
                    std::size_t limit, EntryState state) {
    const std::string_view bytes(text.bytes);
    const AsxRelativeRefs relative(playlistPath);  // its count of units is its own
    TagScanner scanner(bytes);
    Stretch stretch;
    stretch.state = std::move(state);
    EntryState& now = stretch.state;
    auto reference = [&](const Attribute& href) {
        // An address too long for any device path leaves its entry out.
        if (auto address = Address(href, text.charset, relative)) {
            now.entry.location = std::move(*address);
        } else {
            now.unusable = true;
        }
        now.referenced = true;
    };
    for (std::size_t at = from; (at = bytes.find('<', at)) != npos;) {
        if (at >= limit) {
            stretch.stop = at;
            break;
        }
        const std::size_t tagStart = at;
        Tag tag;
        std::optional<Attribute> href, value;
        at = scanner.Scan(at, tag, [&](const Attribute& attribute) {
            if (!href && EqualsAsciiIgnoreCase(attribute.name, "href")) {
                href = attribute;
            } else if (!value && EqualsAsciiIgnoreCase(attribute.name, "value")) {
                value = attribute;
            }
        });
        // An element's text is what stands between its start tag and its end tag.
        const std::string_view textElement = std::exchange(now.textElement, {});
        if (!textElement.empty() && tag.closing && EqualsAsciiIgnoreCase(tag.name, textElement)) {
            const std::string_view content = bytes.substr(now.textStart, tagStart - now.textStart);
            TextOf(now.tags, textElement) = Trim(DecodeEntities(DecodeText(content, text.charset)));
        }
        if (EqualsAsciiIgnoreCase(tag.name, "entry")) {
            EndEntry(now, stretch.entries, stretch.leftOut);
            if (!tag.closing) {
                stretch.found = now.inEntry = true;
                if (tag.selfClosing) {
                    EndEntry(now, stretch.entries, stretch.leftOut);
                }
            }
        } else if (tag.closing) {
            continue;
        } else if (EqualsAsciiIgnoreCase(tag.name, "asx")) {
            stretch.asx = true;
        } else if (EqualsAsciiIgnoreCase(tag.name, "ref")) {
            // Only the first reference of an entry counts; one outside any entry is no entry.
            if (now.inEntry && !now.referenced && href) {
                reference(*href);
            }
        } else if (EqualsAsciiIgnoreCase(tag.name, "entryref")) {
            stretch.found = true;
            if (now.inEntry) {
                if (!now.referenced && href) {
                    reference(*href);
                }
            } else if (auto address =
                           href ? Address(*href, text.charset, relative) : std::nullopt) {
                stretch.entries.push_back(std::move(*address));
            } else {
                ++stretch.leftOut;
            }
        } else if (!now.inEntry) {
            continue;  // the playlist's own title, author and duration are not an entry's
        } else if (EqualsAsciiIgnoreCase(tag.name, "duration")) {
            if (now.entry.duration == UnknownDuration && value) {
                now.entry.duration = ParseDuration(TrimBlanksAndTabs(value->value));
            }
        } else if (!tag.selfClosing) {
            // The first title and the first author of an entry count.
            for (std::string_view element : {"title", "author"}) {
                if (EqualsAsciiIgnoreCase(tag.name, element) && TextOf(now.tags, element).empty()) {
                    now.textElement = element;
                    now.textStart = at;
                }
            }
        }
    }
    return stretch;
}

// Where the stretches of a long text start: the text's start, then for each further part the
// first "<entry" (any case, not "<entryref") at or after the part's share of the text.
std::vector<std::size_t> StretchStarts(std::string_view bytes, std::size_t stretchBytes) {
    const std::size_t parts = PartCount(bytes.size(), stretchBytes);
    std::vector<std::size_t> starts{0};
    for (std::size_t part = 1; part < parts; ++part) {
        std::size_t at = std::max(starts.back() + 1, part * bytes.size() / parts);
        while ((at = bytes.find('<', at)) != npos &&
               !(EqualsAsciiIgnoreCase(bytes.substr(at + 1, 5), "entry") &&
                 (at + 6 == bytes.size() || !Is(bytes[at + 6], NameByte)))) {
            ++at;
        }
        if (at == npos) {
            break;
        }
        starts.push_back(at);
    }
    return starts;
}

}  // namespace

std::optional<PlaylistReading> ReadAsx(const PlaylistText& text, std::u16string_view playlistPath,
                                       std::size_t stretchBytes) {
    // A long text is scanned in stretches on several threads, each from an <ENTRY> tag as if
    // nothing came before it. A stretch holds when the scan before it stops at its first tag: a
    // "<entry" inside a comment or a quoted value is no tag, and then the scan before it goes on
    // through it instead.
    const std::vector<std::size_t> starts = StretchStarts(text.bytes, stretchBytes);
    const auto limit = [&](std::size_t i) { return i < starts.size() ? starts[i] : npos; };
    std::vector<Stretch> stretches(starts.size());
    ForEachIndex(starts.size(), [&](std::size_t i) {
        stretches[i] = ScanStretch(text, playlistPath, starts[i], limit(i + 1), EntryState());
    });
    PlaylistReading reading;
    bool found = false, asx = false;
    EntryState state;
    std::vector<std::vector<PlaylistEntry>> entries;
    auto take = [&](Stretch&& stretch) {
        reading.leftOut += stretch.leftOut;
        found = found || stretch.found;
        asx = asx || stretch.asx;
        state = std::move(stretch.state);
        entries.push_back(std::move(stretch.entries));
        return stretch.stop;
    };
    std::size_t stop = take(std::move(stretches[0]));
    for (std::size_t next = 1; next < starts.size() && stop != npos; ++next) {
        if (stop == starts[next]) {
            // Its first tag is the <ENTRY> that ends the entry before it.
            EndEntry(state, entries.back(), reading.leftOut);
            stop = take(std::move(stretches[next]));
        } else {
            stop = take(ScanStretch(text, playlistPath, stop, limit(next + 1), std::move(state)));
        }
        stretches[next] = {};
    }
    EndEntry(state, entries.back(), reading.leftOut);
    if (!found) {
        return asx ? std::optional<PlaylistReading>(PlaylistReading{{}, 0, true}) : std::nullopt;
    }
    reading.entries = Concatenated(std::move(entries));
    return reading;
}

std::optional<PlaylistReading> ReadAsx(const PlaylistText& text, std::u16string_view playlistPath) {
    return ReadAsx(text, playlistPath, 1 << 18);
}
