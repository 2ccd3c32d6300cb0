#pragma once
// Per-entry work of long playlists split over the machine's cores.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

namespace parallel_detail {
inline std::atomic<std::size_t>& ChosenWorkers() {
    static std::atomic<std::size_t> chosen{0};
    return chosen;
}

inline std::thread StartStandardThread(std::function<void()> body) {
    return std::thread(std::move(body));
}

using ThreadStart = std::thread (*)(std::function<void()> body);

inline std::atomic<ThreadStart>& ChosenThreadStart() {
    static std::atomic<ThreadStart> start{&StartStandardThread};
    return start;
}
}  // namespace parallel_detail

/// Replaces how ForEachPart starts its threads, so that tests can make a start fail (by throwing
/// std::system_error, as std::thread does when the system has no thread to give); nullptr goes
/// back to std::thread. Not to be called while a ForEachPart runs.
inline void SetThreadStart(parallel_detail::ThreadStart start) {
    parallel_detail::ChosenThreadStart() = start ? start : &parallel_detail::StartStandardThread;
}

/// Sets how many threads long work runs on (at least one, at most sixteen): the processors the
/// process may run on, as the program learns them at its start, or what a test wants. 0 goes back
/// to the machine's count of cores.
inline void SetWorkerCount(std::size_t workers) {
    parallel_detail::ChosenWorkers() = workers == 0 ? 0 : std::clamp<std::size_t>(workers, 1, 16);
}

/// The threads long work runs on: as set, else as many as there are cores, up to sixteen.
inline std::size_t WorkerCount() {
    if (const std::size_t chosen = parallel_detail::ChosenWorkers()) {
        return chosen;
    }
    // Asked once: the C library reads the count from a system file each time.
    static const std::size_t cores =
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 16);
    return cores;
}

/// How many parts ForEachPart makes of count items.
inline std::size_t PartCount(std::size_t count, std::size_t grain) {
    return std::max(std::size_t{1}, std::min(WorkerCount(), count / grain));
}

/// Calls work(begin, end) for consecutive parts of [0, count) on up to sixteen threads, the
/// calling thread included; a range shorter than two grains runs on the calling thread alone.
/// When a thread cannot be started its parts run on the calling thread; an exception of any part
/// is thrown again once every thread has ended (the first one, when several throw).
template <typename Work>
void ForEachPart(std::size_t count, Work&& work, std::size_t grain = 16384) {
    const std::size_t parts = PartCount(count, grain);
    if (parts <= 1) {
        work(std::size_t{0}, count);
        return;
    }
    const std::size_t size = (count + parts - 1) / parts;
    std::vector<std::exception_ptr> failures(parts);
    const auto run = [&](std::size_t part) {
        try {
            work(std::min(count, part * size), std::min(count, (part + 1) * size));
        } catch (...) {
            failures[part] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(parts - 1);
    const parallel_detail::ThreadStart start = parallel_detail::ChosenThreadStart();
    std::size_t started = 1;
    for (; started < parts; ++started) {
        try {
            threads.push_back(start([&run, started] { run(started); }));
        } catch (...) {
            break;  // no thread (or no memory to start one): the rest is done here
        }
    }
    run(0);
    for (std::size_t part = started; part < parts; ++part) {
        run(part);
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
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
