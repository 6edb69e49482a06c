#include "board/StarsHandler.h"

#include <gtest/gtest.h>

#include <vector>

#include "StarsFixture.h"

namespace cw {
namespace {

TEST(StarsHandlerTest, StarsForATimeFollowTheLimitsOfTheTypeInPlay) {
  struct Case {
    int width;
    std::vector<int> classicLimits;
    int time;
    int stars;
  };
  const Case cases[] = {
      // Classic [20, 15, 10]: a time exactly at a limit earns it.
      {test::StarsFixture::kClassic, {20, 15, 10}, 0, 3},
      {test::StarsFixture::kClassic, {20, 15, 10}, 600, 3},
      {test::StarsFixture::kClassic, {20, 15, 10}, 601, 2},
      {test::StarsFixture::kClassic, {20, 15, 10}, 900, 2},
      {test::StarsFixture::kClassic, {20, 15, 10}, 901, 1},
      {test::StarsFixture::kClassic, {20, 15, 10}, 1201, 1},
      {test::StarsFixture::kClassic, {20, 15, 10}, 1'000'000, 1},
      // Short arrays skip the missing limits; an empty one always gives a star.
      {test::StarsFixture::kClassic, {20, 15}, 100, 2},
      {test::StarsFixture::kClassic, {20, 15}, 901, 1},
      {test::StarsFixture::kClassic, {20}, 100, 1},
      {test::StarsFixture::kClassic, {}, 0, 1},
      // A Mini crossword in play uses the Mini limits [6, 4, 2].
      {test::StarsFixture::kMini, {20, 15, 10}, 120, 3},
      {test::StarsFixture::kMini, {20, 15, 10}, 121, 2},
      {test::StarsFixture::kMini, {20, 15, 10}, 361, 1},
  };
  for (const Case& c : cases) {
    test::StarsFixture f;
    f.classic.SetValue(c.classicLimits);
    f.levels.Play(c.width, c.width);
    EXPECT_EQ(f.stars.GetTargetStarsCount(c.time), c.stars) << c.width << " wide, " << c.time << " s";
  }
}

TEST(StarsHandlerTest, WithoutACrosswordInPlayTheClassicLimitsApplyAndNoStarIsAchieved) {
  test::StarsFixture f;  // the empty game the level manager starts with
  EXPECT_EQ(f.stars.ActiveConfig(), (std::vector<int>{20, 15, 10}));
  EXPECT_EQ(f.stars.GetTargetStarsCount(601), 2);
  EXPECT_FALSE(f.stars.IsStarAchieved(0));

  f.onLevelCompleted.Invoke();
  EXPECT_EQ(f.currentStars.Value(), 0);
  EXPECT_EQ(f.levels.saves, 0);
}

TEST(StarsHandlerTest, TheWinStoresTheStarsSavesAtOnceAndAddsToTheTotalOnce) {
  test::StarsFixture f;
  f.currentStars.SetValue(7);
  GameLevelData& level = f.levels.Play(test::StarsFixture::kClassic, test::StarsFixture::kClassic, 700);

  f.onLevelCompleted.Invoke();
  EXPECT_EQ(level.S, 2);
  EXPECT_EQ(f.levels.saves, 1);
  EXPECT_EQ(f.currentStars.Value(), 9);
  EXPECT_TRUE(f.stars.IsStarAchieved(static_cast<int>(StarId::first)));
  EXPECT_TRUE(f.stars.IsStarAchieved(static_cast<int>(StarId::second)));
  EXPECT_FALSE(f.stars.IsStarAchieved(static_cast<int>(StarId::third)));

  // A second completion of the same crossword must not count its stars again.
  f.onLevelCompleted.Invoke();
  EXPECT_EQ(f.currentStars.Value(), 9);
  EXPECT_EQ(level.S, 2);
}

TEST(StarsHandlerTest, MinutesToGetStarsReadsTheTypesArrayAndGivesZeroOutsideIt) {
  test::StarsFixture f;
  struct Case {
    int stars;
    CrosswordType type;
    int minutes;
  };
  for (const Case& c : {Case{3, CrosswordType::Classic, 10}, Case{2, CrosswordType::Classic, 15},
                        Case{1, CrosswordType::Mini, 6}, Case{3, CrosswordType::Mini, 2},
                        Case{0, CrosswordType::Classic, 0}, Case{4, CrosswordType::Mini, 0},
                        Case{1, static_cast<CrosswordType>(7), 0}})
    EXPECT_EQ(f.stars.MinutesToGetStars(c.stars, c.type), c.minutes) << c.stars << " stars";

  // A remote configuration with fewer limits is read as it is.
  f.classic.SetValue({30, 20});
  EXPECT_EQ(f.stars.MinutesToGetStars(2, CrosswordType::Classic), 20);
  EXPECT_EQ(f.stars.MinutesToGetStars(3, CrosswordType::Classic), 0);
}

}  // namespace
}  // namespace cw
