#pragma once
// Per-entry work of long playlists split over the machine's cores.

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

/// The threads long work runs on: as many as there are cores, up to sixteen.
inline std::size_t WorkerCount() {
    // Asked once: the C library reads the count from a system file each time.
    static const std::size_t workers =
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 16);
    return workers;
}

/// How many parts ForEachPart makes of count items.
inline std::size_t PartCount(std::size_t count, std::size_t grain) {
    return std::max(std::size_t{1}, std::min(WorkerCount(), count / grain));
}

/// Calls work(begin, end) for consecutive parts of [0, count) on up to sixteen threads, the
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

/// Calls work(index) for each index of [0, count), the indexes spread over up to sixteen threads.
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

/// The vectors one after the other, each moved into its place on a thread of its own.
template <typename T>
std::vector<T> Concatenated(std::vector<std::vector<T>>&& parts) {
    if (parts.size() == 1) {
        return std::move(parts.front());
    }
    std::vector<std::size_t> firsts(parts.size() + 1);
    for (std::size_t part = 0; part < parts.size(); ++part) {
        firsts[part + 1] = firsts[part] + parts[part].size();
    }
    std::vector<T> all(firsts.back());
    ForEachIndex(parts.size(), [&](std::size_t part) {
        std::move(parts[part].begin(), parts[part].end(), all.begin() + firsts[part]);
        parts[part] = {};
    });
    return all;
}
