/*
 * Checks that the row builds three star images and, when activated, lights as many as the level in
 * play has earned.
 */
#include "board/UI_StarsRow.h"

#include <gtest/gtest.h>

#include "StarsFixture.h"
#include "engine/scene/Node.h"

namespace cw {
namespace {

TEST(UI_StarsRowTest, LightsTheStarsTheCrosswordInPlayEarned) {
  test::StarsFixture f;
  f.levels.Play(test::StarsFixture::kClassic, test::StarsFixture::kClassic).S = 2;
  Node node("Stars");
  auto& row = node.AddComponent<UI_StarsRow>(f.stars);
  // The checks below index the stars directly, so a wrong count must end the test here.
  ASSERT_EQ(row.Stars().size(), 3u);
  EXPECT_EQ(row.Stars()[0]->GetNode().Name(), "Star0");

  row.Activated();
  EXPECT_EQ(row.ShownStarsCount(), 2);
  EXPECT_EQ(row.Stars()[0]->GetColor(), UI_StarsRow::kLitColor);
  EXPECT_EQ(row.Stars()[1]->GetColor(), UI_StarsRow::kLitColor);
  EXPECT_EQ(row.Stars()[2]->GetColor(), UI_StarsRow::kDimColor);

  // A count above three is capped, so 5 lights all three stars.
  row.SetStarsCount(5);
  EXPECT_EQ(row.ShownStarsCount(), 3);
  EXPECT_EQ(row.Stars()[2]->GetColor(), UI_StarsRow::kLitColor);
}

}  // namespace
}  // namespace cw
