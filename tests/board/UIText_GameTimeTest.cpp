/*
 * Checks the clock text of the level screen: how seconds are formatted, and that the view redraws
 * from the level's time on each change event while it is active.
 */
#include "board/UIText_GameTime.h"

#include <gtest/gtest.h>

#include "StarsFixture.h"
#include "engine/scene/Node.h"

namespace cw {
namespace {

TEST(UIText_GameTimeTest, FormatsMinutesAndSeconds) {
  struct Case {
    int seconds;
    const char* text;
  };
  // Minutes never roll over into hours: 4500 / 60 gives 75:00. A negative time is shown as zero.
  for (const Case& c : {Case{0, "00:00"}, Case{9, "00:09"}, Case{65, "01:05"}, Case{3599, "59:59"},
                        Case{4500, "75:00"}, Case{-3, "00:00"}})
    EXPECT_EQ(UIText_GameTime::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST(UIText_GameTimeTest, RedrawsOnTheTimeChangedEventOnlyWhileActive) {
  test::StarsFixture f;
  GameLevelData& level = f.levels.Play(test::StarsFixture::kClassic, test::StarsFixture::kClassic, 61);
  SimpleEvent onGameTimeChanged;
  Node node("Time");
  Text& text = node.AddComponent<Text>("--:--");
  auto& view = node.AddComponent<UIText_GameTime>(onGameTimeChanged, f.levelTime);

  view.Activated();
  // Activation draws at once, without waiting for an event: 61 seconds are 01:01.
  EXPECT_EQ(text.GetText(), "01:01");
  level.T = 62;
  onGameTimeChanged.Invoke();
  EXPECT_EQ(text.GetText(), "01:02");

  view.Deactivated();
  level.T = 63;
  onGameTimeChanged.Invoke();
  // The level now stands at 63, but an inactive view keeps its last text.
  EXPECT_EQ(text.GetText(), "01:02");
}

}  // namespace
}  // namespace cw
