/*
 * Checks a scheduler that runs callbacks and coroutines as its owner steps it forward in game
 * time. Tests pass made-up step lengths to Step, so delays are exact and no real waiting is needed
 * except in the last test, which races threads on purpose. Work can be queued for the next step,
 * after a delay, on every step or until a condition holds, and the returned handles can kill it.
 * Post is the entry used from other threads, and its work runs ahead of the step's own tasks. The
 * remaining queries tell an outer loop whether it may sleep.
 */
#include "engine/core/FrameScheduler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace cw {
namespace {

TEST(FrameSchedulerTest, NextFrameRunsOnTheFollowingStepOnly) {
  FrameScheduler s;
  int calls = 0;
  s.NextFrame([&] { ++calls; });
  EXPECT_EQ(calls, 0);
  s.Step(0.016);
  EXPECT_EQ(calls, 1);
  s.Step(0.016);
  EXPECT_EQ(calls, 1);
}

TEST(FrameSchedulerTest, WorkScheduledDuringAStepWaitsForTheNextStep) {
  FrameScheduler s;
  std::vector<int> order;
  // A routine that reschedules itself must not spin inside one frame.
  std::function<void()> again = [&] {
    // Recording the frame number shows one run per step: the first step is frame 1, so three runs
    // give 1, 2, 3 and the last two steps add nothing.
    order.push_back(static_cast<int>(s.Frame()));
    if (order.size() < 3) s.NextFrame(again);
  };
  s.NextFrame(again);
  for (int i = 0; i < 5; ++i) s.Step(0.016);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(FrameSchedulerTest, CallAfterWaitsForGameTimeAndCanBeKilled) {
  FrameScheduler s;
  int fired = 0;
  RoutineHandle h = s.CallAfter(1.0, [&] { ++fired; });
  // Adding 100 instead of 1 makes a wrongly fired call stand out from the one that should fire.
  RoutineHandle killed = s.CallAfter(1.0, [&] { fired += 100; });
  EXPECT_TRUE(s.Kill(killed));
  EXPECT_FALSE(s.Kill(killed));
  s.Step(0.5);
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(s.IsRunning(h));
  // The two halves add up to exactly 1.0, so a call is due when its time is reached, not only once
  // it has passed.
  s.Step(0.5);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(s.IsRunning(h));
}

TEST(FrameSchedulerTest, EveryFrameAndWaitUntil) {
  FrameScheduler s;
  int frames = 0;
  bool ready = false;
  bool done = false;
  // Returning false ends the routine. It returns true at counts 1 and 2 and false at 3, so the
  // fourth step no longer calls it.
  s.EveryFrame([&] { return ++frames < 3; });
  s.WaitUntil([&] { return ready; }, [&] { done = true; });
  s.Step(0.1);
  s.Step(0.1);
  EXPECT_FALSE(done);
  ready = true;
  s.Step(0.1);
  s.Step(0.1);
  EXPECT_TRUE(done);
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(s.RunningCount(), 0u);
}

TEST(FrameSchedulerTest, ATaskMayKillItselfOrOthersWhileRunning) {
  FrameScheduler s;
  int later = 0;
  RoutineHandle victim = 0;
  RoutineHandle self = 0;
  // The tasks capture the handles by reference, since neither is known when the first lambda is
  // made. Both are set before the first step. Returning true asks for another run, yet the kill
  // wins, and the victim is stopped before its turn in the same step.
  self = s.EveryFrame([&] {
    s.Kill(victim);
    s.Kill(self);
    return true;
  });
  victim = s.EveryFrame([&] {
    ++later;
    return true;
  });
  s.Step(0.016);
  s.Step(0.016);
  EXPECT_EQ(later, 0);
  EXPECT_EQ(s.RunningCount(), 0u);
}

// Reference parameters are not copied into a coroutine, so log and go must outlive the routine.
Routine Blink(std::vector<std::string>& log, bool& go) {
  log.push_back("start");
  co_await NextFrame{};
  log.push_back("next");
  co_await Seconds{0.3};
  log.push_back("waited");
  co_await Until{[&] { return go; }};
  log.push_back("done");
}

TEST(FrameSchedulerTest, CoroutineRoutinesAwaitFramesSecondsAndConditions) {
  FrameScheduler s;
  std::vector<std::string> log;
  bool go = false;
  RoutineHandle h = s.Start(Blink(log, go));
  EXPECT_TRUE(log.empty());
  s.Step(0.1);
  EXPECT_EQ(log.back(), "start");
  s.Step(0.1);
  EXPECT_EQ(log.back(), "next");
  s.Step(0.1);
  s.Step(0.1);
  // Only 0.2 of the 0.3 seconds has passed since the wait began; the next step of 0.15 brings it
  // to 0.35 and resumes the routine.
  EXPECT_EQ(log.back(), "next");
  s.Step(0.15);
  EXPECT_EQ(log.back(), "waited");
  s.Step(0.1);
  EXPECT_TRUE(s.IsRunning(h));
  go = true;
  s.Step(0.1);
  EXPECT_EQ(log.back(), "done");
  EXPECT_FALSE(s.IsRunning(h));
}

TEST(FrameSchedulerTest, KilledCoroutineNeverResumes) {
  FrameScheduler s;
  std::vector<std::string> log;
  // The condition is already true, so nothing but the kill can keep the routine from reaching
  // "done".
  bool go = true;
  RoutineHandle h = s.Start(Blink(log, go));
  s.Step(0.1);
  EXPECT_TRUE(s.Kill(h));
  for (int i = 0; i < 5; ++i) s.Step(1.0);
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
}

TEST(FrameSchedulerTest, PostedWorkFromAnotherThreadRunsAtTheStartOfTheNextStep) {
  FrameScheduler s;
  std::vector<std::string> log;
  s.NextFrame([&] { log.push_back("task"); });
  std::thread worker([&] { s.Post([&] { log.push_back("posted"); }); });
  // Joining first makes sure the post has arrived before the step. The task was queued earlier, so
  // the expected order comes from the scheduler and not from timing.
  worker.join();
  s.Step(0.016);
  EXPECT_EQ(log, (std::vector<std::string>{"posted", "task"}));
}

TEST(FrameSchedulerTest, TimeUntilNextWorkTellsAnIdleLoopHowLongItMaySleep) {
  FrameScheduler s;
  // An empty result means there is nothing to wait for, which differs from 0.0, meaning work is
  // due at once.
  EXPECT_FALSE(s.TimeUntilNextWork().has_value());
  RoutineHandle later = s.CallAfter(5.0, [] {});
  s.Step(1.0);
  EXPECT_DOUBLE_EQ(s.TimeUntilNextWork().value(), 4.0);
  RoutineHandle soon = s.NextFrame([] {});
  EXPECT_EQ(s.TimeUntilNextWork().value(), 0.0);
  s.Kill(soon);
  s.Kill(later);
  std::vector<std::string> log;
  bool go = false;
  s.Start(Blink(log, go));
  s.Step(0.1);  // runs to the first NextFrame
  EXPECT_EQ(s.TimeUntilNextWork().value(), 0.0);
  s.Step(0.1);  // now waiting 0.3 s
  EXPECT_NEAR(s.TimeUntilNextWork().value(), 0.3, 1e-12);
  s.Step(0.3);  // now waiting on a condition, which is polled every frame
  EXPECT_EQ(s.TimeUntilNextWork().value(), 0.0);
}

// A loop without a window goes straight on for calls that will run at the next step, and waits
// while only polls are left (a condition or a per-frame routine), so it never spins on them.
TEST(FrameSchedulerTest, CallsForTheNextStepAreToldApartFromPolls) {
  FrameScheduler s;
  EXPECT_FALSE(s.HasCallsForNextStep());
  const RoutineHandle poll = s.WaitUntil([] { return false; }, [] {});
  const RoutineHandle everyFrame = s.EveryFrame([] { return true; });
  EXPECT_FALSE(s.HasCallsForNextStep());
  const RoutineHandle later = s.CallAfter(0.5, [] {});
  EXPECT_FALSE(s.HasCallsForNextStep());
  s.CallAfter(0.0, [] {});
  EXPECT_TRUE(s.HasCallsForNextStep()) << "a delayed call that is due";
  s.Step(0.1);
  EXPECT_FALSE(s.HasCallsForNextStep());
  s.NextFrame([] {});
  EXPECT_TRUE(s.HasCallsForNextStep());
  s.Step(0.0);
  EXPECT_FALSE(s.HasCallsForNextStep());
  s.Post([] {});
  EXPECT_TRUE(s.HasCallsForNextStep());
  s.Kill(poll);
  s.Kill(everyFrame);
  s.Kill(later);
}

TEST(FrameSchedulerTest, PostingTellsTheListenerOnThePostingThread) {
  FrameScheduler s;
  // Atomic because the listener runs on whichever thread posts, here the worker first and the
  // test's own thread later.
  std::atomic<int> told{0};
  s.SetPostedListener([&] { ++told; });
  std::thread worker([&] { s.Post([] {}); });
  worker.join();
  EXPECT_EQ(told.load(), 1);
  EXPECT_EQ(s.TimeUntilNextWork().value(), 0.0);
  s.SetPostedListener({});
  s.Post([] {});
  EXPECT_EQ(told.load(), 1);
}

// A worker keeps posting while the listener is taken away (the loop going at shutdown): once the
// removal returns, the old listener must not be running, or it would wake a loop that is gone.
TEST(FrameSchedulerTest, ARemovedListenerIsNotRunningOnceTheRemovalReturns) {
  FrameScheduler s;
  std::atomic<int> lateCalls{0};
  for (int round = 0; round < 100; ++round) {
    auto removed = std::make_shared<std::atomic<bool>>(false);
    s.SetPostedListener([removed, &lateCalls] {
      // The pause keeps the listener busy for longer than the gap between posts, so the removal
      // below is likely to meet it in mid-call.
      std::this_thread::sleep_for(std::chrono::microseconds(100));
      if (removed->load()) ++lateCalls;
    });
    std::atomic<bool> stop{false};
    std::thread worker([&] {
      while (!stop.load()) {
        s.Post([] {});
        std::this_thread::sleep_for(std::chrono::microseconds(20));
      }
    });
    std::this_thread::sleep_for(std::chrono::microseconds(300));
    s.SetPostedListener({});
    // Set only after the removal has returned. Set any earlier, it would also count calls that
    // were still allowed to finish.
    removed->store(true);
    stop.store(true);
    worker.join();
    // Runs the calls the worker posted, so they do not pile up from round to round.
    s.Step(0.0);
  }
  EXPECT_EQ(lateCalls.load(), 0);
}

}  // namespace
}  // namespace cw
