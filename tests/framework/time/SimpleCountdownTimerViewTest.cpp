/*
 * Checks the label that SimpleCountdownTimerView writes into the Text of its node, from a timer's
 * remaining seconds and a localized format. The clock is simulated, so the tests move the timer's
 * end or let time run and compare the full string.
 */
#include "framework/time/SimpleCountdownTimerView.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "framework/localization/LocalizationSystem.h"
#include "support/ClockFixture.h"

namespace cw {
namespace {

class SimpleCountdownTimerViewTest : public ::testing::Test {
 protected:
  // Only the start is set here; a test sets the end before it adds the view, because adding it
  // already draws the text.
  SimpleCountdownTimerViewTest()
      : f(test::LocalMicros(2026, 12, 24, 22, 0, 0), 3600),
        timer(f.scheduler, f.timeService, TimerWithOffsetVariable::Config{.key = "next_puzzle_timer"}) {
    timer.Initialize();
    timer.SetStartTimestamp(f.UtcSeconds());
  }

  test::ClockFixture f;
  TimerWithOffsetVariable timer;
  LocalizationSystem localization;  // the build's locale files, English
};

TEST_F(SimpleCountdownTimerViewTest, ShowsTheRemainingTimeInTwoUnitsEverySecondWhileEnabled) {
  timer.SetEndTimestamp(f.UtcSeconds() + 65);
  Node node("NextPuzzleTimer");
  // The Text goes on the node before the view, which writes to it as soon as it is added.
  Text& text = node.AddComponent<Text>();
  node.AddComponent<SimpleCountdownTimerView>(localization, timer, "next_puzzle_in");
  EXPECT_EQ(text.GetText(), "Next puzzle in 1m 5s");  // drawn at once when enabled
  f.Run(1.1);
  EXPECT_EQ(text.GetText(), "Next puzzle in 1m 4s");

  node.SetActive(false);
  f.Run(2.0);
  EXPECT_EQ(text.GetText(), "Next puzzle in 1m 4s");
  node.SetActive(true);
  // 3.1 seconds have passed since the start, so 62 of the 65 are left; the label catches up
  // without waiting for a tick.
  EXPECT_EQ(text.GetText(), "Next puzzle in 1m 2s");

  timer.SetEndTimestamp(f.UtcSeconds() + 5 * 3600 + 12 * 60 + 30);
  f.Run(1.0);
  // Units below the second one are cut off, not rounded: 5h 12m 29s reads 5h 12m.
  EXPECT_EQ(text.GetText(), "Next puzzle in 5h 12m");
  timer.SetEndTimestamp(f.UtcSeconds() + 3600 + 5);
  f.Run(1.0);
  EXPECT_EQ(text.GetText(), "Next puzzle in 1h 0m");
}

TEST_F(SimpleCountdownTimerViewTest, AnEndedCountdownReadsZeroAndTheTextFollowsTheLanguage) {
  timer.SetEndTimestamp(f.UtcSeconds() - 30);
  Node node("NextPuzzleTimer");
  Text& text = node.AddComponent<Text>();
  auto& view = node.AddComponent<SimpleCountdownTimerView>(localization, timer, "next_puzzle_in");
  // The end is 30 seconds in the past, and the label stops at zero instead of going negative.
  EXPECT_EQ(text.GetText(), "Next puzzle in 0s");

  timer.SetEndTimestamp(f.UtcSeconds() + 65);
  localization.SetCurrentLanguage(SystemLanguage::German);
  // Called by hand, so no clock time passes and exactly 65 seconds are left.
  view.UpdateText();
  EXPECT_EQ(text.GetText(), "Nächstes Rätsel in 1 Min. 5 Sek.");
}

}  // namespace
}  // namespace cw
