// How the hand and the arrow turn for the way they point (the hand's picture points up, the
// arrow's right); a hand pointing left is also mirrored.
#include <gtest/gtest.h>

#include "tutorial/UI_TutorialHelper.h"

namespace cw {
namespace {

TEST(UI_TutorialHelperTest, HandAndArrowTurnToTheirDirection) {
  struct Case {
    const char* name;
    PointF direction;
    float handRotation;
    bool handMirrored;
    float arrowRotation;
  } cases[] = {
      {"up", {0.0f, -1.0f}, 0.0f, false, -90.0f},
      {"down", {0.0f, 1.0f}, 180.0f, false, 90.0f},
      {"right", {1.0f, 0.0f}, 90.0f, false, 0.0f},
      {"left", {-1.0f, 0.0f}, -90.0f, true, 180.0f},
      {"up, within rounding", {0.0f, -1.0f + 1e-6f}, 0.0f, false, -90.0f},
      {"diagonal: as left, unmirrored", {0.7071f, 0.7071f}, -90.0f, false, 180.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto hand = UI_TutorialHelper::HandPose(c.direction);
    EXPECT_FLOAT_EQ(hand.rotation, c.handRotation);
    EXPECT_EQ(hand.mirrored, c.handMirrored);
    EXPECT_FLOAT_EQ(UI_TutorialHelper::ArrowPose(c.direction).rotation, c.arrowRotation);
  }
}

}  // namespace
}  // namespace cw
