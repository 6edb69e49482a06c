#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>

#include "engine/core/OrderedWorkers.h"

namespace cw {
namespace {

// Items done on several threads at uneven speeds come back in order, each from a thread in range.
TEST(OrderedWorkersTest, ResultsComeBackInOrderWhateverTheThreadsSpeed) {
  for (const std::size_t threads : {1u, 3u, 8u}) {
    constexpr std::size_t kCount = 200;
    std::atomic<bool> threadOutOfRange{false};
    OrderedWorkers<std::string> workers(kCount, threads, 5, [&](std::size_t index, std::size_t thread) {
      if (thread >= threads) threadOutOfRange = true;
      if (index % 7 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
      return "item " + std::to_string(index);
    });
    for (std::size_t i = 0; i < kCount; ++i) ASSERT_EQ(workers.Take(i), "item " + std::to_string(i)) << threads;
    EXPECT_FALSE(threadOutOfRange) << threads;
  }
}

// The threads go no further than `ahead` past what was taken, and dropping the workers early
// starts nothing more: a job that stops at a bad item does little work in vain.
TEST(OrderedWorkersTest, WorkStaysWithinReachOfWhatWasTaken) {
  std::atomic<std::size_t> started{0};
  std::atomic<std::size_t> furthest{0};
  {
    OrderedWorkers<std::size_t> workers(1000, 4, 8, [&](std::size_t index, std::size_t) {
      ++started;
      std::size_t seen = furthest.load();
      while (index > seen && !furthest.compare_exchange_weak(seen, index)) {
      }
      return index;
    });
    for (std::size_t i = 0; i < 10; ++i) ASSERT_EQ(workers.Take(i), i);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_LT(furthest.load(), 10u + 8u);
  }
  EXPECT_LE(started.load(), 10u + 8u);
}

}  // namespace
}  // namespace cw
