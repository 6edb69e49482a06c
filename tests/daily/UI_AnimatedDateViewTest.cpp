// The date badge shows the date it showed last and flips over to today when that is another day.
#include "daily/UI_AnimatedDateView.h"

#include <gtest/gtest.h>

#include "engine/SceneTestSupport.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationSystem.h"
#include "framework/time/GameTimeSystem.h"

namespace cw {
namespace {

// Checks the badge against a fixed today of 24 December 2026: the test stores the day before,
// calls UpdateTime, and steps the scene until the text has changed.
class AnimatedDateViewTest : public test::SceneFixture {
 protected:
  AnimatedDateViewTest() {
    GameTimeSystem::GetDateTimeToday = [] { return DateTime::FromCivil(2026, 12, 24); };
  }
  // The hook is static and outlives the fixture, so it is cleared here to keep the fixed date out
  // of later tests.
  ~AnimatedDateViewTest() override { GameTimeSystem::GetDateTimeToday = nullptr; }

  LocalizationSystem localization;
  DateTimeVariable shown{scheduler, DateTimeVariable::Config{.key = "current_animated_date"}};
};

TEST_F(AnimatedDateViewTest, ShowsTheLastDateAndFlipsToTodayOnANewDay) {
  shown.SetValue(DateTime::FromCivil(2026, 12, 23));
  Node& badge = scene.Root().CreateChild("DateBadge");
  auto& day = badge.CreateChild("Day").AddComponent<Text>();
  auto& month = badge.CreateChild("Month").AddComponent<Text>();
  auto& view = badge.AddComponent<UI_AnimatedDateView>(tweens, localization, shown, day, month);
  view.UpdateTime();
  EXPECT_EQ(day.GetText(), "23") << "yesterday's date until the badge has turned";
  // Today is stored as soon as UpdateTime returns, while the text still reads 23.
  EXPECT_EQ(shown.Value(), DateTime::FromCivil(2026, 12, 24));
  for (int i = 0; i < 40; ++i) Step();
  EXPECT_EQ(day.GetText(), "24");
  EXPECT_FLOAT_EQ(badge.LocalScale().y, 1.0f);

  view.UpdateTime();  // the same day again: no flip
  // One step only: after 40, a wrongly started flip would be back at scale 1 and go unnoticed.
  Step();
  EXPECT_FLOAT_EQ(badge.LocalScale().y, 1.0f);
}

}  // namespace
}  // namespace cw
