/*
 * Writes entries as numbered PLS lines and reads such lines back. Reading goes in two rounds:
 * parts of the text are first scanned separately into file, title and length values, then these
 * are joined in part order, sorted by number and matched up to fill the entries. Equal numbers
 * must stay in line order throughout, because the last title or length of a number is the one that
 * counts.
 */
#include "core/pls.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/byte_sink.h"
#include "core/entry_details.h"
#include "core/parallel.h"

std::string PlsBytes(const std::vector<PlaylistEntry>& entries) {
    return BytesInParts("[playlist]\nnumberofentries=" + std::to_string(entries.size()) + "\n",
                        entries.size(), [&](ByteSink& out, std::size_t i) {
                            const PlaylistEntry& entry = entries[i];
                            out.Append("File");
                            out.AppendDecimal(i + 1);
                            out.Append("=");
                            // A line break in a location would split this line; SavePlaylistFile
                            // turns away entries that are not storable before it calls the writer.
                            out.Append(entry.location, Charset::Ansi);
                            out.Append("\nTitle");
                            out.AppendDecimal(i + 1);
                            out.Append("=");
                            AppendTitle(out, entry, Charset::Ansi);
                            out.Append("\n");
                            // Tags alone are enough for this, so an entry with a title but no
                            // duration gets a Length line too.
                            if (entry.HasDetails()) {
                                out.Append("Length");
                                out.AppendDecimal(i + 1);
                                out.Append("=");
                                AppendSeconds(out, entry);
                                out.Append("\n");
                            }
                        });
}

namespace {

// The value is a view into the text being read, so it must not outlive that text; ReadPls decodes
// what it keeps before it returns.
struct NumberedValue {
    std::uint64_t number;
    std::string_view value;
};

// The number of a key named `lower` and a number ("file12" for "file"); nullopt when the key is
// not one. Numbers too large to hold all sort last, in line order.
std::optional<std::uint64_t> KeyNumber(std::string_view key, std::string_view lower) {
    if (key.size() <= lower.size() || !EqualsAsciiIgnoreCase(key.substr(0, lower.size()), lower)) {
        return std::nullopt;
    }
    constexpr std::uint64_t Largest = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t number = 0;
    for (char c : key.substr(lower.size())) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        // Stops at the largest value instead of wrapping around. Up to (Largest - 9) / 10 another
        // digit, even a 9, still fits; once number is Largest it is above that bound and stays
        // there.
        number = number > (Largest - 9) / 10 ? Largest : number * 10 + (c - '0');
    }
    return number;
}

bool ByNumber(const NumberedValue& a, const NumberedValue& b) {
    return a.number < b.number;
}

// The values in the order of their numbers, equal numbers in line order.
std::vector<NumberedValue> SortedByNumber(std::vector<std::vector<NumberedValue>>&& parts) {
    std::vector<NumberedValue> values = Concatenated(std::move(parts));
    // Numbers usually ascend already, and then the check saves the sort. The sort has to be
    // stable, or LastOf could return a title from an earlier line.
    if (!std::is_sorted(values.begin(), values.end(), ByNumber)) {
        std::stable_sort(values.begin(), values.end(), ByNumber);
    }
    return values;
}

// Looks up the values of ascending numbers among values sorted by number, each value looked at
// about once.
class NumberedLookup {
  public:
    NumberedLookup(const std::vector<NumberedValue>& values, std::uint64_t first)
        : values(values),
          at(static_cast<std::size_t>(
              std::lower_bound(values.begin(), values.end(), NumberedValue{first, {}}, ByNumber) -
              values.begin())) {}

    // The value of the last line of the number, not below the one asked before; empty when
    // there is none.
    std::string_view LastOf(std::uint64_t number) {
        while (at < values.size() && values[at].number < number) {
            ++at;
        }
        // A second cursor finds the end while at stays on the first match, so asking for the same
        // number again, as two File3 lines do, gives the same answer. With titles numbered 1, 3,
        // 3, 7 and number 3, at is 1, end is 3 and values[2] is returned.
        std::size_t end = at;
        while (end < values.size() && values[end].number == number) {
            ++end;
        }
        return end > at ? values[end - 1].value : std::string_view();
    }

  private:
    const std::vector<NumberedValue>& values;
    std::size_t at;  // the first value whose number is not below the one asked before
};

}  // namespace

std::optional<PlaylistReading> ReadPls(const PlaylistText& text) {
    // What each part of the lines holds, each part read on a thread of its own.
    struct PartReading {
        std::vector<NumberedValue> files, titles, lengths;
        std::size_t leftOut = 0;
        bool recognised = false;
    };
    const std::vector<std::string_view> parts = LineParts(text.bytes);
    std::vector<PartReading> partReadings(parts.size());
    ForEachIndex(parts.size(), [&](std::size_t part) {
        PartReading& reading = partReadings[part];
        ForEachByteLine(parts[part], [&](std::string_view line) {
            const std::size_t equals = line.find('=');
            // Tested before the return below, since a section line has no equals sign.
            reading.recognised =
                reading.recognised || EqualsAsciiIgnoreCase(TrimBlanksAndTabs(line), "[playlist]");
            if (equals == std::string_view::npos) {
                return;
            }
            const std::string_view key = TrimBlanksAndTabs(line.substr(0, equals));
            const std::string_view value = TrimBlanksAndTabs(line.substr(equals + 1));
            if (key.size() < 4 || !EqualsAsciiIgnoreCase(key.substr(0, 4), "file")) {
                for (auto [name, values] :
                     {std::pair{"title", &reading.titles}, std::pair{"length", &reading.lengths}}) {
                    // An empty value is dropped here, so a later "Title2=" does not hide an
                    // earlier title. Other keys, numberofentries among them, match neither name
                    // and are ignored: the stated count is not checked.
                    if (auto number = KeyNumber(key, name); number && !value.empty()) {
                        values->push_back({*number, value});
                    }
                }
                return;
            }
            // Any key beginning with "file" marks the text as PLS, even without a usable value.
            // The empty value is sorted out before the number is looked at, so "Filename=" is not
            // counted as left out but "Filename=x" is.
            reading.recognised = true;
            if (value.empty()) {
                return;
            }
            if (auto number = KeyNumber(key, "file")) {
                reading.files.push_back({*number, value});
            } else {
                ++reading.leftOut;
            }
        });
    });
    PlaylistReading reading;
    bool recognised = IsBlank(text.bytes);
    std::vector<std::vector<NumberedValue>> files, titles, lengths;
    for (auto& part : partReadings) {
        recognised = recognised || part.recognised;
        reading.leftOut += part.leftOut;
        files.push_back(std::move(part.files));
        titles.push_back(std::move(part.titles));
        lengths.push_back(std::move(part.lengths));
    }
    if (!recognised) {
        return std::nullopt;
    }
    const std::vector<NumberedValue> fileValues = SortedByNumber(std::move(files));
    const std::vector<NumberedValue> titleValues = SortedByNumber(std::move(titles));
    const std::vector<NumberedValue> lengthValues = SortedByNumber(std::move(lengths));
    reading.entries.resize(fileValues.size());
    ForEachPart(fileValues.size(), [&](std::size_t begin, std::size_t end) {
        // An empty part has no first number to start the lookups from, and begin may lie past the
        // last value.
        if (begin == end) {
            return;
        }
        NumberedLookup titles(titleValues, fileValues[begin].number);
        NumberedLookup lengths(lengthValues, fileValues[begin].number);
        for (std::size_t i = begin; i < end; ++i) {
            // Titles and lengths are matched by number, not by position: with only File1 and
            // File5, the second entry takes Title5. The numbers ascend within a part, as LastOf
            // requires.
            const std::uint64_t number = fileValues[i].number;
            PlaylistEntry& entry = reading.entries[i];
            // Set before ReadTitle is called, which is given the entry and needs its location to
            // tell a derived title.
            entry.location = DecodeText(fileValues[i].value, text.charset);
            entry.duration = ParseDuration(lengths.LastOf(number));
            entry.SetTags({ReadTitle(entry, titles.LastOf(number), text.charset), {}, {}});
        }
    });
    // Makes the loader test the titles again once the locations are placed, since placing can
    // change the derived title.
    reading.derivedTitles = true;
    return reading;
}
