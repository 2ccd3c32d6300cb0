#pragma once
// Per-entry work of long playlists split over the machine's cores.

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

/// How many parts ForEachPart makes of count items.
inline std::size_t PartCount(std::size_t count, std::size_t grain) {
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::max(std::size_t{1}, std::min({cores, std::size_t{8}, count / grain}));
}

/// Calls work(begin, end) for consecutive parts of [0, count) on up to eight threads, the
/// calling thread included; a range shorter than two grains runs on the calling thread alone.
template <typename Work>
void ForEachPart(std::size_t count, Work&& work, std::size_t grain = 16384) {
    const std::size_t parts = PartCount(count, grain);
    if (parts <= 1) {
        work(std::size_t{0}, count);
        return;
    }
    const std::size_t size = (count + parts - 1) / parts;
    std::vector<std::thread> threads;
    for (std::size_t part = 1; part < parts; ++part) {
        threads.emplace_back(
            [&, part] { work(std::min(count, part * size), std::min(count, (part + 1) * size)); });
    }
    work(std::size_t{0}, size);
    for (auto& thread : threads) {
        thread.join();
    }
}

/// Calls work(index) for each index of [0, count), the indexes spread over up to eight threads.
template <typename Work>
void ForEachIndex(std::size_t count, Work&& work) {
    ForEachPart(
        count,
        [&](std::size_t begin, std::size_t end) {
            for (std::size_t index = begin; index < end; ++index) {
                work(index);
            }
        },
        1);
}

/// The vectors one after the other, moved.
template <typename T>
std::vector<T> Concatenated(std::vector<std::vector<T>>&& parts) {
    if (parts.size() == 1) {
        return std::move(parts.front());
    }
    std::size_t size = 0;
    for (const auto& part : parts) {
        size += part.size();
    }
    std::vector<T> all;
    all.reserve(size);
    for (auto& part : parts) {
        all.insert(all.end(), std::make_move_iterator(part.begin()),
                   std::make_move_iterator(part.end()));
        part = {};
    }
    return all;
}
