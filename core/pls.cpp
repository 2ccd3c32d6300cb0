#include "core/pls.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/byte_sink.h"
#include "core/parallel.h"

std::string PlsBytes(const std::vector<PlaylistEntry>& entries) {
    return BytesInParts("[playlist]\nnumberofentries=" + std::to_string(entries.size()) + "\n",
                        entries.size(), [&](ByteSink& out, std::size_t i) {
                            out.Append("File");
                            out.AppendDecimal(i + 1);
                            out.Append("=");
                            out.Append(entries[i], Charset::Ansi);
                            out.Append("\nTitle");
                            out.AppendDecimal(i + 1);
                            out.Append("=");
                            out.Append(EntryTitle(entries[i]), Charset::Ansi);
                            out.Append("\n");
                        });
}

namespace {

struct NumberedValue {
    std::uint64_t number;
    std::string_view value;
};

// The number of a "fileN" key; nullopt when the key is not one. Numbers too large to hold all
// sort last, in line order.
std::optional<std::uint64_t> FileKeyNumber(std::string_view key) {
    if (key.size() <= 4 || !EqualsAsciiIgnoreCase(key.substr(0, 4), "file")) {
        return std::nullopt;
    }
    constexpr std::uint64_t Largest = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t number = 0;
    for (char c : key.substr(4)) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        number = number > (Largest - 9) / 10 ? Largest : number * 10 + (c - '0');
    }
    return number;
}

}  // namespace

std::optional<PlaylistReading> ReadPls(const PlaylistText& text) {
    // What each part of the lines holds, each part read on a thread of its own.
    struct PartReading {
        std::vector<NumberedValue> values;
        std::size_t leftOut = 0;
        bool recognised = false;
    };
    const std::vector<std::string_view> parts = LineParts(text.bytes);
    std::vector<PartReading> partReadings(parts.size());
    ForEachIndex(parts.size(), [&](std::size_t part) {
        PartReading& reading = partReadings[part];
        ForEachByteLine(parts[part], [&](std::string_view line) {
            const std::size_t equals = line.find('=');
            reading.recognised =
                reading.recognised || EqualsAsciiIgnoreCase(TrimBlanksAndTabs(line), "[playlist]");
            if (equals == std::string_view::npos) {
                return;
            }
            const std::string_view key = TrimBlanksAndTabs(line.substr(0, equals));
            if (key.size() < 4 || !EqualsAsciiIgnoreCase(key.substr(0, 4), "file")) {
                return;
            }
            reading.recognised = true;
            const std::string_view value = TrimBlanksAndTabs(line.substr(equals + 1));
            if (value.empty()) {
                return;
            }
            if (auto number = FileKeyNumber(key)) {
                reading.values.push_back({*number, value});
            } else {
                ++reading.leftOut;
            }
        });
    });
    PlaylistReading reading;
    bool recognised = IsBlank(text.bytes);
    std::vector<std::vector<NumberedValue>> partValues;
    for (auto& part : partReadings) {
        recognised = recognised || part.recognised;
        reading.leftOut += part.leftOut;
        partValues.push_back(std::move(part.values));
    }
    if (!recognised) {
        return std::nullopt;
    }
    std::vector<NumberedValue> values = Concatenated(std::move(partValues));
    auto byNumber = [](const NumberedValue& a, const NumberedValue& b) {
        return a.number < b.number;
    };
    if (!std::is_sorted(values.begin(), values.end(), byNumber)) {
        std::stable_sort(values.begin(), values.end(), byNumber);
    }
    reading.entries.resize(values.size());
    ForEachPart(values.size(), [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            reading.entries[i] = DecodeText(values[i].value, text.charset);
        }
    });
    return reading;
}
