#pragma once
// What a command made is left for the end of the process, which takes back all its memory at
// once: freeing a million small strings one by one takes about as long as printing them.
// Commands run one at a time; a command may keep values from several threads.

#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

template <typename T>
void KeepToTheEnd(T&& value) {
    static auto* const kept = new std::vector<std::shared_ptr<void>>();  // reachable, not leaked
    static std::mutex keeping;
    auto held = std::make_shared<std::decay_t<T>>(std::forward<T>(value));
    const std::lock_guard lock(keeping);
    kept->push_back(std::move(held));
}
