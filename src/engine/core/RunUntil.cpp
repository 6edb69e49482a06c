#include "engine/core/RunUntil.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace cw {

bool RunUntil(FrameScheduler& scheduler, const std::function<bool()>& done, double timeoutSeconds) {
  struct Wake {
    std::mutex mutex;
    std::condition_variable cv;
    bool posted = false;
  };
  auto wake = std::make_shared<Wake>();
  scheduler.SetPostedListener([wake] {
    {
      std::lock_guard lock(wake->mutex);
      wake->posted = true;
    }
    wake->cv.notify_one();
  });
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  auto last = start;
  bool finished = false;
  for (;;) {
    auto now = Clock::now();
    scheduler.Step(std::chrono::duration<double>(now - last).count());
    last = now;
    if (done()) {
      finished = true;
      break;
    }
    if (timeoutSeconds > 0.0 && std::chrono::duration<double>(now - start).count() > timeoutSeconds) break;
    double wait = scheduler.TimeUntilNextWork().value_or(0.05);
    wait = std::clamp(wait, 0.0, 0.05);
    std::unique_lock lock(wake->mutex);
    // With a call due at the next step (a batch job chaining one step a frame), go straight on:
    // even a wait of zero puts the thread to sleep and wakes it, which costs more than such a
    // step. Polling routines still wait, so a loop that only polls does not spin.
    if (!scheduler.HasCallsForNextStep())
      wake->cv.wait_for(lock, std::chrono::duration<double>(wait), [&] { return wake->posted; });
    wake->posted = false;
  }
  scheduler.SetPostedListener({});
  return finished;
}

}  // namespace cw
