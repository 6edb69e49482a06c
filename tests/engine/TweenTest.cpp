/*
 * Checks tweens, which move a value over time, and sequences, which place tweens, pauses and
 * callbacks on one timeline. The tests follow one path: create a tween, chain settings onto the
 * reference it returns, advance a manager with Step in seconds, then look at what setters and
 * callbacks recorded. Time moves only through Step, so results do not depend on the clock. Start
 * and end values are mostly compared exactly, because they must be written unblended. Single
 * tweens come first, then sequences, then a random mix of both that checks its rules inside the
 * callbacks.
 */
#include "engine/core/Tween.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace cw {
namespace {

// Plain x and y floats are enough for FromTo to blend it member by member, with no registration
// here.
struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;
};

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;
};

// 1/60 has no exact binary form, so 180 of these steps need not add up to exactly 3.0.
constexpr double kFrame = 1.0 / 60.0;

TEST(TweenTest, LandsExactlyOnItsEndValueOnTheLastFrame) {
  TweenManager tweens;
  float fill = -1.0f;
  int completions = 0;
  // Declared outside the loop so the completion callback can read which frame it runs in.
  int frame = 0;
  int completedAt = 0;
  // The loading bar: 0 to 0.5 over 3 s with the default ease.
  TweenHandle h = tweens.FromTo(0.1f, 0.7f, 3.0, [&](float v) { fill = v; }).OnComplete([&] {
    ++completions;
    completedAt = frame;
  });
  EXPECT_EQ(fill, -1.0f) << "nothing is written before the first step";
  float previous = 0.1f;
  // Three seconds are 180 frames. The 20 extra ones show that nothing is written and no second
  // completion comes after the end.
  for (frame = 1; frame <= 200; ++frame) {
    tweens.Step(kFrame);
    // Before frame 180 the value must not go back and must not reach the end early.
    if (frame < 180) {
      EXPECT_GE(fill, previous);
      EXPECT_LT(fill, 0.7f);
    }
    previous = fill;
  }
  EXPECT_EQ(fill, 0.7f);
  EXPECT_EQ(completions, 1);
  // Completion has to land on frame 180 itself, despite the rounding in the summed frame times.
  EXPECT_EQ(completedAt, 180);
  EXPECT_FALSE(tweens.IsRunning(h));
  EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST(TweenTest, EasesVectorsAndColoursPerComponent) {
  TweenManager tweens;
  Vec2 position;
  Color colour;
  tweens.FromTo(Vec2{0, 10}, Vec2{100, -10}, 1.0, [&](Vec2 v) { position = v; }).SetEase(Ease::Linear);
  // Keeps the default ease but lasts just 0.5 s, so the first step ends it and the channels can be
  // compared exactly.
  tweens.FromTo(Color{1, 1, 1, 0}, Color{0.2f, 0.4f, 0.6f, 1}, 0.5, [&](Color c) { colour = c; });
  tweens.Step(0.5);
  // Half way on a linear ease: x = 0 + 100 * 0.5 = 50 and y = 10 - 20 * 0.5 = 0.
  EXPECT_FLOAT_EQ(position.x, 50.0f);
  EXPECT_FLOAT_EQ(position.y, 0.0f);
  EXPECT_EQ(colour.r, 0.2f);
  EXPECT_EQ(colour.g, 0.4f);
  EXPECT_EQ(colour.b, 0.6f);
  EXPECT_EQ(colour.a, 1.0f);
  tweens.Step(0.5);
  EXPECT_EQ(position.x, 100.0f);
  EXPECT_EQ(position.y, -10.0f);
}

TEST(TweenTest, DelayHoldsTheTweenAndTheGetterIsReadWhenItStarts) {
  TweenManager tweens;
  float scale = 1.0f;
  std::vector<float> written;
  tweens.To<float>([&] { return scale; }, [&](float v) { written.push_back(v); scale = v; }, 0.0f, 1.0)
      .SetDelay(0.5)
      .SetEase(Ease::Linear);
  scale = 2.0f;  // changed after creation, before the start: the tween starts from here
  // These two steps use 0.45 s of the 0.5 s delay, so nothing is written and 0.05 s remain until
  // the next change.
  tweens.Step(0.25);
  tweens.Step(0.2);
  EXPECT_TRUE(written.empty());
  EXPECT_NEAR(tweens.TimeUntilNextChange().value(), 0.05, 1e-12);
  // The step that uses up the delay also starts the tween: the getter is read now, and the first
  // write is the start value at time zero.
  tweens.Step(0.05);
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0], 2.0f);
  tweens.Step(0.5);
  // Half way from 2 to 0. A start value read at creation would have given 0.5.
  EXPECT_FLOAT_EQ(scale, 1.0f);
  tweens.Step(0.5);
  EXPECT_EQ(scale, 0.0f);
  // With nothing left to run there is no next change to wait for.
  EXPECT_FALSE(tweens.TimeUntilNextChange().has_value());
}

TEST(TweenTest, ATweenMadeDuringAStepStartsAtTheNextStep) {
  TweenManager tweens;
  std::vector<float> second;
  tweens.FromTo(0.0f, 1.0f, 0.1, [](float) {}).OnComplete([&] {
    tweens.FromTo(5.0f, 6.0f, 1.0, [&](float v) { second.push_back(v); }).SetEase(Ease::Linear);
  });
  tweens.Step(0.1);
  EXPECT_TRUE(second.empty());
  // The new tween already counts as running, although it has not written yet.
  EXPECT_EQ(tweens.RunningCount(), 1u);
  tweens.Step(0.5);
  ASSERT_EQ(second.size(), 1u);
  // 5 + 0.5 = 5.5: the whole of this step counts for the new tween, and none of the step that
  // created it.
  EXPECT_FLOAT_EQ(second[0], 5.5f);
}

TEST(TweenTest, LoopsRestartAndYoyo) {
  struct Case {
    int loops;
    LoopType type;
    std::vector<float> expected;  // value after each 0.5 s step of a 1 s linear 0 -> 1 tween
    float end;
  };
  // With Restart, the step landing on 1 s shows the next cycle's start, 0, while the last boundary
  // stays on the end, 1. With Yoyo the boundary is a turning point, so an even number of cycles
  // finishes on the start value and an odd number on the end value.
  const std::vector<Case> cases = {
      {2, LoopType::Restart, {0.5f, 0.0f, 0.5f, 1.0f}, 1.0f},
      {2, LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f}, 0.0f},
      {3, LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f}, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loops);
    TweenManager tweens;
    float value = -1.0f;
    int completions = 0;
    tweens.FromTo(0.0f, 1.0f, 1.0, [&](float v) { value = v; })
        .SetEase(Ease::Linear)
        .SetLoops(c.loops, c.type)
        .OnComplete([&] { ++completions; });
    std::vector<float> seen;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      tweens.Step(0.5);
      seen.push_back(value);
    }
    EXPECT_EQ(seen, c.expected);
    EXPECT_EQ(value, c.end);
    // Completion belongs to the whole run and not to each cycle.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.RunningCount(), 0u);
  }
}

TEST(TweenTest, EndlessYoyoRunsUntilKilledAndCompletesAtTheEndOfItsCycle) {
  TweenManager tweens;
  float scale = 1.0f;
  int completions = 0;
  // The gift box pulse: to 1.2 in 1 s, endless yoyo, OutSine.
  TweenHandle pulse = tweens.FromTo(1.0f, 1.2f, 1.0, [&](float v) { scale = v; })
                          .SetEase(Ease::OutSine)
                          .SetLoops(-1, LoopType::Yoyo)
                          .OnComplete([&] { ++completions; });
  // 1820 frames stop a third of the way into a cycle, so the value lies strictly between the two
  // ends.
  for (int i = 0; i < 60 * 30 + 20; ++i) tweens.Step(kFrame);
  EXPECT_TRUE(tweens.IsRunning(pulse));
  EXPECT_GT(scale, 1.0f);
  EXPECT_LT(scale, 1.2f);
  // 30.33 s in: cycle 30 runs forwards, so completing lands on 1.2.
  EXPECT_TRUE(tweens.Kill(pulse, true));
  EXPECT_EQ(scale, 1.2f);
  EXPECT_EQ(completions, 1);
  // The handle is spent after the first kill, so a second one finds nothing and reports false.
  EXPECT_FALSE(tweens.Kill(pulse, true));
}

TEST(TweenTest, ZeroDurationEndsAtOnceOnTheValueOfItsLastCycle) {
  TweenManager tweens;
  float restart = -1.0f;
  float yoyo = -1.0f;
  tweens.FromTo(0.0f, 1.0f, 0.0, [&](float v) { restart = v; }).SetLoops(2);
  tweens.FromTo(0.0f, 1.0f, 0.0, [&](float v) { yoyo = v; }).SetLoops(2, LoopType::Yoyo);
  // Even a step of zero seconds starts and finishes a tween without duration. Two Restart cycles
  // leave 1, while two Yoyo cycles go there and back and leave 0.
  tweens.Step(0.0);
  EXPECT_EQ(restart, 1.0f);
  EXPECT_EQ(yoyo, 0.0f);
  EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST(TweenTest, CustomCurveStillEndsOnExactValues) {
  TweenManager tweens;
  float value = 0.0f;
  std::vector<float> seen;
  // The curve gives 0.5 at the start and 0.9 at the end. Half way it gives 0.7, so the value is 2
  // + 2 * 0.7 = 3.4. Blending the last frame would give 3.8, but the end value 4 is written
  // instead.
  tweens.FromTo(2.0f, 4.0f, 1.0, [&](float v) { seen.push_back(value = v); })
      .SetEase([](float t) { return 0.5f + 0.4f * t; });  // a curve that misses both ends
  tweens.Step(0.5);
  tweens.Step(0.5);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FLOAT_EQ(seen[0], 2.0f + 2.0f * 0.7f);
  EXPECT_EQ(seen[1], 4.0f);
}

TEST(TweenTest, KillWithoutCompleteFreezesWithCompleteJumpsToTheEnd) {
  TweenManager tweens;
  float a = 0.0f;
  float b = 0.0f;
  int completeA = 0;
  int completeB = 0;
  TweenHandle ha = tweens.FromTo(0.0f, 1.0f, 1.0, [&](float v) { a = v; }).SetEase(Ease::Linear)
                       .OnComplete([&] { ++completeA; });
  TweenHandle hb = tweens.FromTo(0.0f, 1.0f, 1.0, [&](float v) { b = v; }).SetDelay(5.0)
                       .OnComplete([&] { ++completeB; });
  tweens.Step(0.25);
  EXPECT_TRUE(tweens.Kill(ha));
  EXPECT_TRUE(tweens.Kill(hb, true));  // still in its delay: it starts and ends at once
  // Would move the first tween on if it were still alive. It must stay at 0.25, and the second
  // must not complete again.
  tweens.Step(1.0);
  EXPECT_EQ(a, 0.25f);
  EXPECT_EQ(completeA, 0);
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(completeB, 1);
  EXPECT_FALSE(tweens.Kill(ha));
  EXPECT_FALSE(tweens.IsRunning(hb));
}

TEST(TweenTest, KillingFromInsideCallbacksIsSafe) {
  TweenManager tweens;
  std::vector<std::string> log;
  // Declared before the tweens so that the update callback can capture both handles by reference
  // and see the values assigned afterwards.
  TweenHandle self = 0;
  TweenHandle victim = 0;
  self = tweens.FromTo(0.0f, 1.0f, 1.0, [&](float) { log.push_back("self"); }).OnUpdate([&] {
    tweens.Kill(self, true);  // completes itself from its own update
    tweens.Kill(victim);      // and stops a tween that comes later in this very step
  }).OnComplete([&] { log.push_back("self done"); });
  victim = tweens.FromTo(0.0f, 1.0f, 1.0, [&](float) { log.push_back("victim"); });
  tweens.Step(0.1);
  tweens.Step(0.1);
  // The first "self" is the normal write. Killing with completion then writes the end value, the
  // second "self", and completes, without running the update again. The victim is killed before
  // its turn in the same step, so it leaves no entry.
  EXPECT_EQ(log, (std::vector<std::string>{"self", "self", "self done"}));
  EXPECT_EQ(tweens.RunningCount(), 0u);

  // A handle of a finished tween never reaches the tween that reuses its slot.
  float fresh = 0.0f;
  TweenHandle next = tweens.FromTo(0.0f, 1.0f, 1.0, [&](float v) { fresh = v; }).SetEase(Ease::Linear);
  EXPECT_FALSE(tweens.Kill(self));
  EXPECT_FALSE(tweens.Kill(victim));
  tweens.Step(0.5);
  EXPECT_EQ(fresh, 0.5f);
  EXPECT_TRUE(tweens.IsRunning(next));
}

TEST(TweenTest, KillAllByOwnerStopsOnlyThatOwnersTweensInCreationOrder) {
  TweenManager tweens;
  // Only the addresses matter, as keys that tell the owners apart; the values are not used.
  int viewA = 0;
  int viewB = 0;
  std::vector<std::string> completed;
  tweens.FromTo(0.0f, 1.0f, 1.0, [](float) {}).SetOwner(&viewA).OnComplete([&] { completed.push_back("a1"); });
  TweenHandle b = tweens.FromTo(0.0f, 1.0f, 1.0, [](float) {}).SetOwner(&viewB);
  tweens.FromTo(0.0f, 1.0f, 1.0, [](float) {}).SetOwner(&viewA).OnComplete([&] { completed.push_back("a2"); });
  SequenceRef seq = tweens.Sequence().SetOwner(&viewA);
  seq.Append(tweens.FromTo(0.0f, 1.0f, 1.0, [](float) {})).AppendCallback([&] { completed.push_back("seq cb"); });
  tweens.Step(0.1);
  // Counts the two tweens and the sequence. The sequence's member is finished as part of it and is
  // not counted separately.
  EXPECT_EQ(tweens.KillAll(&viewA, true), 3u);
  // Completing the sequence also runs the callback that was still ahead on its timeline.
  EXPECT_EQ(completed, (std::vector<std::string>{"a1", "a2", "seq cb"}));
  EXPECT_EQ(tweens.KillAll(&viewA), 0u);
  EXPECT_TRUE(tweens.IsRunning(b));
  EXPECT_EQ(tweens.RunningCount(), 1u);
}

TEST(TweenTest, ChangeCountMovesOnlyWhenAValueIsWritten) {
  TweenManager tweens;
  tweens.FromTo(0.0f, 1.0f, 1.0, [](float) {}).SetDelay(1.0);
  std::uint64_t before = tweens.ChangeCount();
  tweens.Step(0.5);
  EXPECT_EQ(tweens.ChangeCount(), before);
  // Brings the time to 1.1 s, past the 1 s delay, so the first write happens here.
  tweens.Step(0.6);
  EXPECT_GT(tweens.ChangeCount(), before);
}

// ---- sequences ----

class SequenceTest : public testing::Test {
 protected:
  // A linear tween that logs its first write and its completion.
  TweenHandle Logged(const std::string& name, double duration, float* out = nullptr) {
    // The callback outlives this function, so the flag is kept on the heap and shared with it. It
    // is not reset between cycles: a looping member logs "start" once but "end" in each cycle.
    auto started = std::make_shared<bool>(false);
    return tweens
        .FromTo(0.0f, 1.0f, duration,
                [this, name, started, out](float v) {
                  // If a pointer is given, its target must live as long as the tween can still
                  // write.
                  if (out) *out = v;
                  if (!*started) log.push_back(name + " start");
                  *started = true;
                })
        .SetEase(Ease::Linear)
        .OnComplete([this, name] { log.push_back(name + " end"); });
  }

  TweenManager tweens;
  std::vector<std::string> log;
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksRunInTimelineOrder) {
  SequenceRef seq = tweens.Sequence();
  // Append places a member at the current end of the timeline, Join starts it together with the
  // last appended one, and Insert and InsertCallback take a time counted from the sequence's
  // start.
  seq.Append(Logged("a", 1.0))                        // 0 .. 1
      .Append(Logged("b", 1.0))                       // 1 .. 2
      .Join(Logged("c", 0.5))                         // 1 .. 1.5
      .AppendInterval(0.5)                            // 2 .. 2.5
      .AppendCallback([&] { log.push_back("cb"); })   // 2.5
      .Insert(0.25, Logged("d", 0.25))                // 0.25 .. 0.5
      .InsertCallback(1.25, [&] { log.push_back("at 1.25"); })
      .OnComplete([&] { log.push_back("seq end"); });
  std::vector<std::string> expected = {"a start", "d start", "d end",   "a end",   "b start", "c start",
                                       "at 1.25", "c end",   "b end",   "cb",      "seq end"};
  // Twelve steps of 0.25 s make 3 s, past the 2.5 s end. Quarters are exact in binary, so a step
  // lands right on 1.25.
  for (int i = 0; i < 12; ++i) tweens.Step(0.25);
  EXPECT_EQ(log, expected);

  // One huge step runs the same story in the same order.
  log.clear();
  SequenceRef again = tweens.Sequence();
  again.Append(Logged("a", 1.0))
      .Append(Logged("b", 1.0))
      .Join(Logged("c", 0.5))
      .AppendInterval(0.5)
      .AppendCallback([&] { log.push_back("cb"); })
      .Insert(0.25, Logged("d", 0.25))
      .InsertCallback(1.25, [&] { log.push_back("at 1.25"); })
      .OnComplete([&] { log.push_back("seq end"); });
  tweens.Step(100.0);
  // In one large step, members are taken by start time and each is played to its end before the
  // next begins. So "a end" comes before "d start" here, while the quarter steps above mix the two
  // as their times overlap.
  EXPECT_EQ(log, (std::vector<std::string>{"a start", "a end", "d start", "d end", "b start", "b end",
                                           "c start", "c end", "at 1.25", "cb", "seq end"}));
}

TEST_F(SequenceTest, FlipWritesTheLetterAtTheMidpoint) {
  // The tile reveal: rotate to 90 in 0.2 s, write the letter, rotate back in 0.2 s.
  float angle = 0.0f;
  std::string letter;
  std::vector<float> anglesAtWrite;
  SequenceRef flip = tweens.Sequence();
  flip.Append(tweens.FromTo(0.0f, 90.0f, 0.2, [&](float v) { angle = v; }))
      .AppendCallback([&] {
        letter = "A";
        anglesAtWrite.push_back(angle);
      })
      .Append(tweens.FromTo(90.0f, 0.0f, 0.2, [&](float v) { angle = v; }))
      .SetDelay(0.1);
  // Uses up the sequence's own delay, which moves the whole timeline: the letter is due at 0.1 +
  // 0.2 = 0.3 s and the end at 0.5 s.
  tweens.Step(0.1);
  EXPECT_EQ(angle, 0.0f);
  tweens.Step(0.1);
  EXPECT_GT(angle, 0.0f);
  EXPECT_TRUE(letter.empty());
  tweens.Step(0.1);
  EXPECT_EQ(letter, "A");
  // The first tween ends at the very time the callback is due and must write its exact end value
  // first.
  EXPECT_EQ(anglesAtWrite, std::vector<float>{90.0f});
  tweens.Step(0.2);
  EXPECT_EQ(angle, 0.0f);
  EXPECT_FALSE(tweens.IsRunning(flip));
}

TEST_F(SequenceTest, KillWithCompleteRunsWhatIsLeftKillWithoutDoesNot) {
  // Both rounds share the fixture's manager and log, so the log is cleared and each round must end
  // with nothing running.
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete);
    log.clear();
    float first = 0.0f;
    float second = 0.0f;
    SequenceRef seq = tweens.Sequence();
    seq.Append(Logged("a", 1.0, &first))
        .AppendCallback([&] { log.push_back("cb"); })
        .Append(Logged("b", 1.0, &second))
        .OnComplete([&] { log.push_back("seq end"); });
    tweens.Step(0.5);
    EXPECT_TRUE(tweens.Kill(seq, complete));
    // Gives a sequence that was not really stopped the time to show itself in the log.
    tweens.Step(5.0);
    if (complete) {
      // Completing plays the rest in timeline order: the first tween finishes, the callback runs,
      // the second tween runs from start to end, and the sequence completes last.
      EXPECT_EQ(log, (std::vector<std::string>{"a start", "a end", "cb", "b start", "b end", "seq end"}));
      EXPECT_EQ(first, 1.0f);
      EXPECT_EQ(second, 1.0f);
    } else {
      EXPECT_EQ(log, (std::vector<std::string>{"a start"}));
      // A plain kill freezes the member where it was and runs no completion, neither the member's
      // nor the sequence's.
      EXPECT_EQ(first, 0.5f);
    }
    EXPECT_EQ(tweens.RunningCount(), 0u);
  }
}

TEST_F(SequenceTest, AMemberMayKillItsSequenceAndKillingAMemberTakesItOut) {
  SequenceRef seq = tweens.Sequence();
  TweenHandle a = tweens.FromTo(0.0f, 1.0f, 0.5, [](float) {}).OnComplete([&] {
    log.push_back("a end");
    tweens.Kill(seq);
  });
  seq.Append(a).Append(Logged("b", 0.5)).OnComplete([&] { log.push_back("seq end"); });
  TweenHandle c = Logged("c", 0.5);
  SequenceRef other = tweens.Sequence();
  other.Append(c).Append(Logged("d", 0.5)).OnComplete([&] { log.push_back("other end"); });
  tweens.Step(0.25);
  EXPECT_TRUE(tweens.Kill(c));  // out of `other`, which carries on with d
  tweens.Step(0.25);            // a ends and kills its sequence before b starts
  tweens.Step(1.0);
  // There is no "c end", because it was killed without completing, and no entry for b or "seq
  // end", because the first sequence died at the end of its first member.
  EXPECT_EQ(log, (std::vector<std::string>{"c start", "a end", "d start", "d end", "other end"}));
  EXPECT_FALSE(tweens.IsRunning(seq));
  EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(SequenceTest, LoopsReplayTheTimeline) {
  float value = -1.0f;
  int callbacks = 0;
  int completions = 0;
  SequenceRef seq = tweens.Sequence();
  seq.AppendCallback([&] { ++callbacks; })
      .Append(tweens.FromTo(0.0f, 1.0f, 1.0, [&](float v) { value = v; }).SetEase(Ease::Linear))
      .SetLoops(3)
      .OnComplete([&] { ++completions; });
  // The callback sits at time zero of the cycle, so it has already run once by now and runs again
  // as each new cycle begins.
  tweens.Step(0.5);
  EXPECT_EQ(value, 0.5f);
  tweens.Step(1.0);  // into the second cycle: rewound and half way again
  EXPECT_EQ(value, 0.5f);
  EXPECT_EQ(callbacks, 2);
  // Reaches 3 s, the end of the third cycle, where the last value stays and the sequence completes
  // once.
  tweens.Step(1.5);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(callbacks, 3);
  EXPECT_EQ(completions, 1);

  // A yoyo sequence plays backwards on odd cycles and fires its callbacks going forwards only.
  callbacks = 0;
  SequenceRef yoyo = tweens.Sequence();
  yoyo.Append(tweens.FromTo(0.0f, 1.0f, 1.0, [&](float v) { value = v; }).SetEase(Ease::Linear))
      .AppendCallback([&] { ++callbacks; })
      .SetLoops(2, LoopType::Yoyo);
  std::vector<float> seen;
  for (int i = 0; i < 4; ++i) {
    tweens.Step(0.5);
    seen.push_back(value);
  }
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f, 0.5f, 0.0f}));
  // The callback lies at 1 s, the turning point. It fires on the way there and not again on the
  // way back.
  EXPECT_EQ(callbacks, 1);
  EXPECT_FALSE(tweens.IsRunning(yoyo));
}

TEST_F(SequenceTest, NestedSequenceRunsAsOneMember) {
  float inner = 0.0f;
  SequenceRef child = tweens.Sequence();
  child.Append(tweens.FromTo(0.0f, 1.0f, 0.5, [&](float v) { inner = v; }).SetEase(Ease::Linear))
      .AppendCallback([&] { log.push_back("child cb"); });
  SequenceRef parent = tweens.Sequence();
  // One cycle lasts 0.5 + 0.5 + 0.5 = 1.5 s, with the child taking the middle part, and the two
  // cycles take 3 s.
  parent.Append(Logged("a", 0.5)).Append(child).Append(Logged("b", 0.5)).SetLoops(2);
  // Stops at 1.25 s, half way through the last member, when the child has finished and holds its
  // end value.
  for (int i = 0; i < 5; ++i) tweens.Step(0.25);
  EXPECT_EQ(inner, 1.0f);
  tweens.Step(0.25);  // the second cycle begins: the child is rewound with the rest
  // The rewind writes the child's start value at once, although the child's own turn comes half a
  // second later.
  EXPECT_EQ(inner, 0.0f);
  tweens.Step(10.0);
  // The second cycle repeats the ends and the child's callback but no starts, since Logged reports
  // only a tween's first write.
  EXPECT_EQ(log, (std::vector<std::string>{"a start", "a end", "child cb", "b start", "b end", "a end",
                                           "child cb", "b end"}));
  EXPECT_EQ(inner, 1.0f);
  EXPECT_EQ(tweens.RunningCount(), 0u);
}


// ---- random operations ----

// Random tweens, sequences, kills and steps, with callbacks that kill and create more. Checks that
// nothing writes after it ended, that completion runs at most once and lands on the end value.
// The seed is printed on failure; set CW_TEST_SEED to replay one.
TEST(TweenRandomTest, CallbacksThatKillAndCreateNeverBreakTheRules) {
  // The fixed default makes ordinary runs repeat. The standard defines the exact output of
  // mt19937, and plain remainders are used in place of the library's distributions, whose results
  // can differ between implementations.
  std::uint32_t seed = 12345;
  // The variable has to hold a number: std::stoul throws on other text.
  if (const char* env = std::getenv("CW_TEST_SEED")) seed = static_cast<std::uint32_t>(std::stoul(env));
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // Each call draws one number, so adding or removing a call changes everything that follows for
  // the same seed.
  auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };

  // What one tween was asked to do and what its callbacks have seen so far.
  struct Record {
    TweenHandle handle = 0;
    float from = 0.0f;
    float to = 0.0f;
    int loops = 1;
    LoopType type = LoopType::Restart;
    bool ended = false;
    int completions = 0;
    float last = 0.0f;
    bool wrote = false;
    bool replays = false;  // a member of a looping sequence runs (and completes) once per cycle
  };
  TweenManager tweens;
  // Held by pointer so that each record keeps its address while the vector grows; the callbacks
  // keep raw pointers to them.
  std::vector<std::unique_ptr<Record>> records;
  // Handles are not removed when their tween ends, so random kills also hit finished ones.
  std::vector<TweenHandle> handles;

  // A std::function, because the callbacks made inside call it again by name. It and the other
  // captured locals have to outlive the steps.
  std::function<TweenHandle()> make = [&]() -> TweenHandle {
    auto record = std::make_unique<Record>();
    Record* r = record.get();
    r->from = static_cast<float>(random() % 100);
    r->to = static_cast<float>(random() % 100);
    // Three in ten tweens loop, with 2 to 4 cycles.
    r->loops = chance(30) ? static_cast<int>(random() % 3) + 2 : 1;
    r->type = chance(50) ? LoopType::Yoyo : LoopType::Restart;
    records.push_back(std::move(record));
    // Durations run from 0 to 0.45 s, so tweens that end at once are part of the mix.
    auto ref = tweens.FromTo(r->from, r->to, 0.05 * static_cast<double>(random() % 10), [r](float v) {
      EXPECT_TRUE(!r->ended || r->replays) << "wrote after it ended";
      r->last = v;
      r->wrote = true;
    });
    // Casts 0 to 14 to an ease, so those numbers have to stay valid values of the enum.
    ref.SetLoops(r->loops, r->type).SetDelay(chance(30) ? 0.1 : 0.0).SetEase(static_cast<Ease>(random() % 15));
    ref.OnUpdate([&] {
      // May pick a tween that is being stepped right now, including this one.
      if (chance(3) && !handles.empty()) tweens.Kill(handles[random() % handles.size()], chance(50));
      if (chance(2)) handles.push_back(make());
    });
    // The record pointer is captured by value, because the local variable is gone by the time this
    // runs.
    ref.OnComplete([&, r] {
      ++r->completions;
      if (!r->replays) {
        EXPECT_EQ(r->completions, 1);
      }
      // Two yoyo cycles go there and back and end on the start value; three end on the target.
      bool endsOnFrom = r->type == LoopType::Yoyo && r->loops % 2 == 0;
      if (r->wrote) {
        EXPECT_EQ(r->last, endsOnFrom ? r->from : r->to);
      }
      // Set by completion alone: a kill without completion leaves it false.
      r->ended = true;
      // One completion in five starts another tween, so the chains die out and the final loop can
      // reach zero.
      if (chance(20)) handles.push_back(make());
    });
    r->handle = ref;
    return ref;
  };

  for (int round = 0; round < 400; ++round) {
    // Out of ten, 3 add a tween, 2 add a sequence, 1 kills and 4 step. A kill with no handles yet
    // becomes a step.
    int op = static_cast<int>(random() % 10);
    if (op < 3) {
      handles.push_back(make());
    } else if (op < 5) {
      SequenceRef seq = tweens.Sequence();
      int members = static_cast<int>(random() % 4) + 1;
      bool looping = chance(30);
      for (int m = 0; m < members; ++m) {
        TweenHandle member = make();
        // The last record belongs to the tween just made, because making one does not step the
        // manager and so runs no callback that could add another. The mark must be set before the
        // first step.
        records.back()->replays = looping;
        // The first member is always appended, so a join has something to start alongside.
        if (m > 0 && chance(30))
          seq.Join(member);
        else
          seq.Append(member);
        if (chance(30)) {
          // Captures by reference, so it must keep to the test's own locals; the sequence and
          // member variables are gone when it runs.
          seq.AppendCallback([&] {
            if (!handles.empty()) tweens.Kill(handles[random() % handles.size()], chance(50));
          });
        }
      }
      if (looping) seq.SetLoops(2, chance(50) ? LoopType::Yoyo : LoopType::Restart);
      handles.push_back(seq);
    } else if (op < 6 && !handles.empty()) {
      tweens.Kill(handles[random() % handles.size()], chance(50));
    } else {
      // Steps last 0 to 0.19 s, so some pass no time at all.
      tweens.Step(0.01 * static_cast<double>(random() % 20));
    }
  }
  // No tween here loops endlessly, so all can finish. Completions may still add new ones, which is
  // why this repeats and has a limit instead of taking one long step.
  for (int i = 0; i < 200 && tweens.RunningCount() > 0; ++i) tweens.Step(1.0);
  EXPECT_EQ(tweens.RunningCount(), 0u);
}

}  // namespace
}  // namespace cw
