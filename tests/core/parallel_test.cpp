#include "core/parallel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The parts a run made, as (begin, end), in any order.
std::vector<std::pair<std::size_t, std::size_t>> PartsOf(std::size_t count, std::size_t grain) {
    std::mutex mutex;
    std::vector<std::pair<std::size_t, std::size_t>> parts;
    ForEachPart(
        count,
        [&](std::size_t begin, std::size_t end) {
            std::lock_guard lock(mutex);
            parts.emplace_back(begin, end);
        },
        grain);
    std::sort(parts.begin(), parts.end());
    return parts;
}

// Starts threads as the system does until it has given `threadsLeft`, then fails as it does.
std::atomic<int> threadsLeft = 0;
std::thread StartWhileThreadsLeft(std::function<void()> body) {
    if (threadsLeft-- <= 0) {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    }
    return std::thread(std::move(body));
}

class ParallelTest : public ::testing::Test {
  protected:
    void TearDown() override {
        SetWorkerCount(0);
        SetThreadStart(nullptr);
    }
};

TEST_F(ParallelTest, TheWorkerCountAsSetCutsThePartsWhateverTheMachine) {
    SetWorkerCount(4);  // also on a machine of one core, so part boundaries are crossed there
    EXPECT_EQ(WorkerCount(), 4u);
    EXPECT_EQ(PartsOf(100, 10), (std::vector<std::pair<std::size_t, std::size_t>>{
                                    {0, 25}, {25, 50}, {50, 75}, {75, 100}}));
    SetWorkerCount(1);
    EXPECT_EQ(PartsOf(100, 10), (std::vector<std::pair<std::size_t, std::size_t>>{{0, 100}}));
    SetWorkerCount(99);
    EXPECT_EQ(WorkerCount(), 16u);
    SetWorkerCount(0);
    EXPECT_GE(WorkerCount(), 1u);
}

// Runs four parts of 25 of which the one beginning at `throwing` throws: true when the run ended
// with that exception and the other three parts were all done.
bool ThrowsAfterTheOtherParts(std::size_t throwing) {
    std::atomic<int> done = 0;
    try {
        ForEachPart(
            100,
            [&](std::size_t begin, std::size_t) {
                if (begin == throwing) {
                    throw std::runtime_error("part failed");
                }
                ++done;
            },
            10);
    } catch (const std::runtime_error&) {
        return done == 3;
    }
    return false;
}

// An exception in any part, the calling thread's among them, reaches the caller once every
// thread has ended; the other parts are all done.
TEST_F(ParallelTest, APartThatThrowsEndsTheRunWithItsExceptionAfterTheOthers) {
    SetWorkerCount(4);
    for (std::size_t throwing : {0u, 50u}) {
        EXPECT_TRUE(ThrowsAfterTheOtherParts(throwing)) << throwing;
    }
}

// When the system gives no thread, or fewer than asked, every part is still done once, and the
// exception of a part run in their stead still reaches the caller.
TEST_F(ParallelTest, PartsOfThreadsThatCannotStartRunOnTheCallingThread) {
    SetWorkerCount(4);
    SetThreadStart(&StartWhileThreadsLeft);
    const std::vector<std::pair<std::size_t, std::size_t>> all = {
        {0, 25}, {25, 50}, {50, 75}, {75, 100}};
    for (int given : {0, 1, 2}) {
        threadsLeft = given;
        EXPECT_EQ(PartsOf(100, 10), all) << given;
        threadsLeft = given;
        EXPECT_TRUE(ThrowsAfterTheOtherParts(75)) << given;
    }
}

}  // namespace
