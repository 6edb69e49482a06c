#include "engine/core/GameLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace cw {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class GameLoopTest : public testing::Test {
 protected:
  GameLoopTest() {
    loop.SetRedraw([this] { ++redraws; });
  }

  // Gives Run() a fake clock and a pump that "waits" by moving that clock. `onWait` sees every
  // timeout and may act like the outside world (input, quit); it returns whether an event arrived.
  void UseFakeTime(std::function<bool(double)> onWait = {}) {
    loop.SetClock([this] { return now; });
    loop.SetEventPump([this, onWait = std::move(onWait)](double timeout) {
      waits.push_back(timeout);
      bool arrived = onWait ? onWait(timeout) : false;
      if (!arrived && !std::isinf(timeout)) now += timeout;
      if (std::isinf(timeout) && !arrived && !loop.QuitRequested()) {
        ADD_FAILURE() << "the loop would sleep forever";
        loop.RequestQuit();
      }
      return arrived;
    });
  }

  FrameScheduler scheduler;
  TweenManager tweens;
  GameLoop loop{scheduler, tweens};
  int redraws = 0;
  double now = 100.0;
  std::vector<double> waits;
};

TEST_F(GameLoopTest, RedrawsOnlyWhenDirtyOrAnimating) {
  loop.Step(kFrame);
  EXPECT_EQ(redraws, 1) << "the first frame draws";
  loop.Step(kFrame);
  loop.Step(kFrame);
  EXPECT_EQ(redraws, 1);

  loop.RequestRedraw();
  loop.Step(kFrame);
  loop.Step(kFrame);
  EXPECT_EQ(redraws, 2);

  // A tween waiting out its delay draws nothing; once it moves, every frame draws until it ends.
  tweens.FromTo(0.0f, 1.0f, 0.1, [](float) {}).SetDelay(0.05);
  loop.Step(0.04);
  EXPECT_EQ(redraws, 2);
  for (int i = 0; i < 12; ++i) loop.Step(0.01);  // 0.04 .. 0.16: moving from 0.05, done at 0.15
  EXPECT_EQ(redraws, 2 + 11);
  loop.Step(kFrame);
  EXPECT_EQ(redraws, 13);
  EXPECT_EQ(loop.Stats().frames, 19u);
  EXPECT_EQ(loop.Stats().redraws, 13u);
  EXPECT_EQ(loop.Stats().idleFrames, 6u);
}

TEST_F(GameLoopTest, AFrameRunsPostedWorkThenRoutinesThenTweensThenTheDraw) {
  std::vector<std::string> order;
  loop.SetRedraw([&] { order.push_back("draw"); });
  scheduler.NextFrame([&] { order.push_back("routine"); });
  tweens.FromTo(0.0f, 1.0f, 1.0, [&](float) { order.push_back("tween"); });
  std::thread worker([&] { scheduler.Post([&] { order.push_back("posted"); }); });
  worker.join();
  loop.Step(kFrame);
  EXPECT_EQ(order, (std::vector<std::string>{"posted", "routine", "tween", "draw"}));
}

TEST_F(GameLoopTest, ARedrawRequestedWhileDrawingIsDrawnNextFrame) {
  loop.SetRedraw([&] {
    if (++redraws == 1) loop.RequestRedraw();
  });
  loop.Step(kFrame);
  loop.Step(kFrame);
  loop.Step(kFrame);
  EXPECT_EQ(redraws, 2);
}

TEST_F(GameLoopTest, FrameLimitEndsRunAfterThatManyFramesEvenWhenIdle) {
  UseFakeTime();
  loop.SetFrameLimit(5);
  loop.Run();
  EXPECT_EQ(loop.Stats().frames, 5u);
  EXPECT_TRUE(loop.QuitRequested());
  for (double w : waits) EXPECT_LE(w, kFrame + 1e-9);
  EXPECT_NEAR(now - 100.0, 4 * kFrame, 1e-9);
}

TEST_F(GameLoopTest, IdleLoopSleepsUntilTheNextDelayedCallInsteadOfSpinning) {
  bool fired = false;
  scheduler.CallAfter(5.0, [&] { fired = true; });
  UseFakeTime([&](double timeout) {
    if (std::isinf(timeout)) loop.RequestQuit();  // nothing left to do: the test ends here
    return false;
  });
  loop.Run();
  EXPECT_TRUE(fired);
  EXPECT_LE(loop.Stats().frames, 3u);
  ASSERT_GE(waits.size(), 2u);
  EXPECT_NEAR(waits[1], 5.0, 1e-9);
  EXPECT_TRUE(std::isinf(waits.back()));
  EXPECT_NEAR(loop.Stats().waitedSeconds, 5.0, 1e-9);
}

TEST_F(GameLoopTest, ARunningTweenKeepsTheFrameRate) {
  bool done = false;
  tweens.FromTo(0.0f, 1.0f, 1.0, [](float) {}).OnComplete([&] { done = true; });
  UseFakeTime([&](double timeout) {
    if (std::isinf(timeout)) loop.RequestQuit();
    return false;
  });
  loop.SetTargetFrameRate(30);
  loop.Run();
  EXPECT_TRUE(done);
  EXPECT_EQ(loop.Stats().frames, 31u);  // the first frame at 0 s, then 30 frames to 1 s
  EXPECT_EQ(loop.Stats().redraws, 31u);
}

TEST_F(GameLoopTest, InputDuringAnIdleWaitIsHandledAtTheNextPacedFrame) {
  int taps = 0;
  UseFakeTime([&](double timeout) {
    if (!std::isinf(timeout)) return false;
    if (taps == 2) {
      loop.RequestQuit();
      return false;
    }
    ++taps;
    now += 3.0;            // the player taps after three idle seconds
    loop.RequestRedraw();  // and the tap changes the screen
    return true;
  });
  loop.Run();
  EXPECT_EQ(taps, 2);
  EXPECT_EQ(loop.Stats().frames, 3u);
  EXPECT_EQ(redraws, 3);
}

TEST_F(GameLoopTest, WorkPostedByAnotherThreadWakesAnIdleLoop) {
  int wakeCalls = 0;
  bool ran = false;
  loop.SetWakeHandler([&] { ++wakeCalls; });
  UseFakeTime([&](double timeout) {
    if (!std::isinf(timeout)) return false;
    if (ran) {
      loop.RequestQuit();
      return false;
    }
    // A download finishes while the loop sleeps; the SDL host would see its wake event here.
    std::thread worker([&] { scheduler.Post([&] { ran = true; }); });
    worker.join();
    return true;
  });
  loop.Run();
  EXPECT_TRUE(ran);
  EXPECT_GE(wakeCalls, 1);
  EXPECT_EQ(loop.Stats().frames, 2u);
}

// The host takes its wake handler away when it goes; a worker waking the loop at that moment must
// not be left inside the host's handler afterwards.
TEST_F(GameLoopTest, ARemovedWakeHandlerIsNotRunningOnceTheRemovalReturns) {
  std::atomic<int> lateCalls{0};
  for (int round = 0; round < 100; ++round) {
    std::atomic<bool> hostGone{false};
    loop.SetWakeHandler([&hostGone, &lateCalls] {
      std::this_thread::sleep_for(std::chrono::microseconds(100));
      if (hostGone.load()) ++lateCalls;
    });
    std::atomic<bool> stop{false};
    std::thread worker([&] {
      while (!stop.load()) {
        scheduler.Post([] {});
        std::this_thread::sleep_for(std::chrono::microseconds(20));
      }
    });
    std::this_thread::sleep_for(std::chrono::microseconds(300));
    loop.SetWakeHandler({});
    hostGone.store(true);
    stop.store(true);
    worker.join();
    scheduler.Step(0.0);
  }
  EXPECT_EQ(lateCalls.load(), 0);
}

TEST_F(GameLoopTest, QuitFromAnInputHandlerStopsBeforeTheNextFrame) {
  UseFakeTime([&](double) {
    loop.RequestQuit();
    return true;
  });
  loop.Run();
  EXPECT_EQ(loop.Stats().frames, 0u);
}

TEST_F(GameLoopTest, TimeUntilWorkIsTheSoonestOfDirtTweensAndRoutines) {
  loop.Step(kFrame);
  EXPECT_TRUE(std::isinf(loop.TimeUntilWork()));
  scheduler.CallAfter(2.0, [] {});
  tweens.FromTo(0.0f, 1.0f, 1.0, [](float) {}).SetDelay(0.5);
  EXPECT_DOUBLE_EQ(loop.TimeUntilWork(), 0.5);
  loop.RequestRedraw();
  EXPECT_EQ(loop.TimeUntilWork(), 0.0);
}

}  // namespace
}  // namespace cw
