#pragma once
// A playlist's bytes made on several threads, at their exact size, each byte written once.

#include <cstddef>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "core/parallel.h"
#include "core/text.h"

/// Where a layout puts its bytes: without a place it only counts them.
class ByteSink {
  public:
    ByteSink() = default;
    explicit ByteSink(char* place) : at(place) {}

    void Append(std::string_view bytes);
    void Append(std::u16string_view text, Charset charset);
    void AppendUtf16Le(std::u16string_view text);
    void AppendDecimal(std::size_t number);
    std::size_t Size() const { return size; }

  private:
    char* at = nullptr;
    std::size_t size = 0;
};

/// bytes, then each item's bytes as layout(sink, index) puts them, then tail. The items are laid
/// out in parts on several threads, twice: once counted, then written where they belong.
template <typename Layout>
std::string BytesInParts(std::string bytes, std::size_t count, Layout&& layout,
                         std::string_view tail = {}) {
    const std::size_t parts = PartCount(count, 16384);
    const auto first = [&](std::size_t part) { return part * count / parts; };
    auto layOut = [&](ByteSink& sink, std::size_t part) {
        for (std::size_t index = first(part); index < first(part + 1); ++index) {
            layout(sink, index);
        }
    };
    std::vector<std::size_t> starts(parts + 1, bytes.size());
    ForEachIndex(parts, [&](std::size_t part) {
        ByteSink counter;
        layOut(counter, part);
        starts[part + 1] = counter.Size();
    });
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    bytes.resize(starts.back() + tail.size());
    ForEachIndex(parts, [&](std::size_t part) {
        ByteSink writer(bytes.data() + starts[part]);
        layOut(writer, part);
    });
    bytes.replace(starts.back(), tail.size(), tail);
    return bytes;
}
