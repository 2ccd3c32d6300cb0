#include "core/parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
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

class ParallelTest : public ::testing::Test {
  protected:
    void TearDown() override { SetWorkerCount(0); }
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

// An exception in any part, the calling thread's among them, reaches the caller once every
// thread has ended; the other parts are all done.
TEST_F(ParallelTest, APartThatThrowsEndsTheRunWithItsExceptionAfterTheOthers) {
    SetWorkerCount(4);
    for (std::size_t throwing : {0u, 2u}) {
        std::atomic<int> done = 0;
        EXPECT_THROW(ForEachPart(
                         100,
                         [&](std::size_t begin, std::size_t) {
                             if (begin / 25 == throwing) {
                                 throw std::runtime_error("part failed");
                             }
                             ++done;
                         },
                         10),
                     std::runtime_error)
            << throwing;
        EXPECT_EQ(done, 3) << throwing;
    }
}

}  // namespace
