/*
 * Tests the start-up sequencer, which initialises a list of systems in an order set by their
 * dependencies rather than by the list. A system starts once those it depends on are up, and its
 * finishing may let others start within the same call. The test systems write their names to a
 * shared journal, so the actual order can be compared. Cycles, dependencies outside the list and
 * systems that never finish are covered too.
 */
#include "framework/OrbynSystemsInitializer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace cw {
namespace {

using Names = std::vector<std::string>;

// A system that finishes its start-up at once, or only when the test says so.
class TestSystem : public _OrbynSystem {
 public:
  TestSystem(std::string name, FrameScheduler& scheduler, Names& journal, bool finishAtOnce)
      : _OrbynSystem(std::move(name), scheduler), _journal(journal), _finishAtOnce(finishAtOnce) {}

  void Initialize() override {
    _OrbynSystem::Initialize();
    // Must come before MarkInitialized, which may start dependent systems right away; they would
    // otherwise appear in the journal ahead of this one.
    _journal.push_back(Name());
    ++initializeCalls;
    if (_finishAtOnce) MarkInitialized();
  }

  int initializeCalls = 0;

 private:
  // Refers to the fixture's `started`, which is declared before the systems and so outlives them.
  Names& _journal;
  bool _finishAtOnce;
};

class OrbynSystemsInitializerTest : public ::testing::Test {
 protected:
  TestSystem& Add(const std::string& name, bool finishAtOnce, std::vector<_OrbynSystem*> dependencies = {}) {
    // Held by pointer, so references returned earlier stay valid when the vector grows.
    _systems.push_back(std::make_unique<TestSystem>(name, scheduler, started, finishAtOnce));
    _systems.back()->dependencies = std::move(dependencies);
    return *_systems.back();
  }

  FrameScheduler scheduler;
  Names started;
  test::LogCapture log;
  test::AnalyticsCapture analytics;

 private:
  std::vector<std::unique_ptr<TestSystem>> _systems;
};

TEST_F(OrbynSystemsInitializerTest, StartsEachSystemOnceItsDependenciesAreUp) {
  TestSystem& a = Add("A", true);
  TestSystem& b = Add("B", false, {&a});
  // Needs both, so A finishing first is not enough.
  TestSystem& c = Add("C", true, {&a, &b});
  OrbynSystemsInitializer sequencer(scheduler);
  sequencer.systems = {&c, &a, &b};
  int handled = 0;
  sequencer.onAllSystemsHandled.Subscribe(&handled, [&] { ++handled; });

  sequencer.Begin();
  // C is listed first but waits; A finishes at once, which lets B start in the same call.
  EXPECT_EQ(started, (Names{"A", "B"}));
  EXPECT_EQ(sequencer.WaitingSystems(), (Names{"C"}));
  scheduler.Step(0.1);
  scheduler.Step(0.1);
  EXPECT_EQ(handled, 0);

  b.MarkInitialized();  // B finishes frames later
  // Starting C took no scheduler step: finishing B triggered it directly, and the final event was
  // raised in the same call.
  EXPECT_EQ(started, (Names{"A", "B", "C"}));
  EXPECT_EQ(handled, 1);
  EXPECT_TRUE(sequencer.AllSystemsHandled());
  // Counts the two steps between B's start and its finish.
  EXPECT_EQ(b.InitializationFrames(), 2u);

  sequencer.Begin();  // a second start changes nothing
  scheduler.Step(0.1);
  EXPECT_EQ(handled, 1);
  // Three calls for three systems, so none was initialised twice.
  EXPECT_EQ(a.initializeCalls + b.initializeCalls + c.initializeCalls, 3);
  EXPECT_EQ(scheduler.RunningCount(), 0u);  // no polling left behind
  EXPECT_TRUE(log.Messages(LogSeverity::Error).empty());
}

TEST_F(OrbynSystemsInitializerTest, BeginsWhenItsStartEventIsRaised) {
  TestSystem& a = Add("A", true);
  a.MarkInitialized();  // already up before start-up: not initialised again
  TestSystem& b = Add("B", true);
  SimpleEvent mainSystemsStart;
  OrbynSystemsInitializer sequencer(scheduler);
  // The empty slot is passed over, and B, though listed twice, is started once.
  sequencer.systems = {&a, nullptr, &b, &b};
  sequencer.BeginOn(mainSystemsStart);
  EXPECT_FALSE(sequencer.Started());
  mainSystemsStart.Invoke();
  // Raising the start event again has no effect.
  mainSystemsStart.Invoke();
  EXPECT_EQ(started, (Names{"B"}));
  EXPECT_TRUE(sequencer.AllSystemsHandled());
}

TEST_F(OrbynSystemsInitializerTest, DependencyOutsideTheListIsReportedAndWaitedFor) {
  TestSystem& storage = Add("Storage", true);  // brought up by someone else
  TestSystem& levels = Add("LocalLevels", true, {&storage});
  OrbynSystemsInitializer sequencer(scheduler);
  sequencer.systems = {&levels};
  sequencer.Begin();

  EXPECT_TRUE(log.Has(LogSeverity::Error, "LocalLevels depends on Storage, which is not in the start-up list"));
  EXPECT_TRUE(started.empty());
  // Storage is not in the list, so the sequencer does not start it and does not hear that it has
  // finished.
  storage.Initialize();  // it does not tell the sequencer: the per-frame check finds out
  EXPECT_EQ(started, (Names{"Storage"}));
  scheduler.Step(0.016);
  EXPECT_EQ(started, (Names{"Storage", "LocalLevels"}));
  EXPECT_TRUE(sequencer.AllSystemsHandled());
}

TEST_F(OrbynSystemsInitializerTest, DependencyCycleIsReportedWithTheSystemsItBlocks) {
  TestSystem& a = Add("A", true);
  TestSystem& b = Add("B", true, {&a});
  a.dependencies = {&b};
  // C is not part of the cycle itself but waits for A, so it is blocked as well.
  TestSystem& c = Add("C", true, {&a});
  TestSystem& d = Add("D", true);
  TestSystem& self = Add("Self", true);
  self.dependencies = {&self};
  OrbynSystemsInitializer sequencer(scheduler);
  sequencer.systems = {&c, &a, &b, &d, &self};
  int handled = 0;
  sequencer.onAllSystemsHandled.Subscribe(&handled, [&] { ++handled; });
  sequencer.Begin();
  // Five seconds pass without any change: a system that never started is not forced by waiting.
  for (int i = 0; i < 5; ++i) scheduler.Step(1.0);

  EXPECT_EQ(started, (Names{"D"}));
  EXPECT_EQ(handled, 0);
  // Given in list order, with D missing because it started.
  EXPECT_EQ(sequencer.WaitingSystems(), (Names{"C", "A", "B", "Self"}));
  // The message names just the loop and leaves out C, from which it is reached.
  EXPECT_TRUE(log.Has(LogSeverity::Error, "dependency cycle A -> B -> A"));
  EXPECT_TRUE(log.Has(LogSeverity::Error, "dependency cycle Self -> Self"));
  EXPECT_TRUE(log.Has(LogSeverity::Error, "systems that can never start: C, A, B, Self"));
}

TEST_F(OrbynSystemsInitializerTest, FailsafeForcesAStuckSystemAndStartUpCarriesOn) {
  TestSystem& remote = Add("RemoteLevels", false);
  // Two seconds allowed, counted from the system's start.
  remote.SetFailsafe(true, 2.0);
  TestSystem& quick = Add("GameTime", false);
  quick.SetFailsafe(true, 2.0);
  TestSystem& after = Add("After", true, {&remote, &quick});
  OrbynSystemsInitializer sequencer(scheduler);
  sequencer.systems = {&remote, &quick, &after};
  int handled = 0;
  sequencer.onAllSystemsHandled.Subscribe(&handled, [&] { ++handled; });
  sequencer.Begin();

  scheduler.Step(1.0);
  // At 1.0 seconds, halfway through its allowance.
  quick.MarkInitialized();  // in time: its failsafe is stopped
  scheduler.Step(0.5);
  // At 1.5 seconds the limit is not reached; the next step brings the time to exactly 2.0 and
  // forces the system.
  EXPECT_FALSE(remote.Initialized());
  scheduler.Step(0.5);

  EXPECT_TRUE(remote.Initialized());
  EXPECT_TRUE(remote.WasForceInit());
  EXPECT_FALSE(quick.WasForceInit());
  EXPECT_DOUBLE_EQ(remote.InitializationTime(), 2.0);
  // The forced system counts as up, so "After" starts within that same step.
  EXPECT_EQ(started, (Names{"RemoteLevels", "GameTime", "After"}));
  EXPECT_EQ(handled, 1);
  EXPECT_TRUE(log.Has(LogSeverity::Warning, "RemoteLevels"));

  auto forced = analytics.Named("system_force_init");
  // One event, for RemoteLevels; GameTime finished in time and sends none.
  ASSERT_EQ(forced.size(), 1u);
  EXPECT_EQ(forced[0].Text("system"), "RemoteLevels");
  ASSERT_EQ(forced[0].parameters.size(), 2u);
  EXPECT_EQ(forced[0].parameters[1].name, "time");
  // Read as a double, since Text would give the number as a string.
  EXPECT_DOUBLE_EQ(std::get<double>(forced[0].parameters[1].value), 2.0);

  // A late MarkInitialized after the force does not raise onSystemInitialized again.
  int raised = 0;
  // Subscribed after the force, so it would count just a repeated event.
  remote.onSystemInitialized.Subscribe(&raised, [&] { ++raised; });
  remote.MarkInitialized();
  EXPECT_EQ(raised, 0);
  // Long enough for a second failsafe to fire if one were still running.
  for (int i = 0; i < 5; ++i) scheduler.Step(1.0);
  EXPECT_EQ(analytics.Named("system_force_init").size(), 1u);
}

}  // namespace
}  // namespace cw
