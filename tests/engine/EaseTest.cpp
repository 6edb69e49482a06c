/*
 * Puts each listed easing curve through the same checks: exact ends, clamping of times outside
 * 0..1, a known midpoint, no jump near the ends and a round trip through its name. The table below
 * supplies curve and midpoint, and the curve's name becomes the suffix of its test.
 */
#include "engine/core/Ease.h"

#include <gtest/gtest.h>

#include <string>

namespace cw {
namespace {

struct EaseCase {
  Ease ease;
  float atHalf;  // value at t = 0.5 from the closed-form Penner curve
};

class EaseTest : public testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, PinnedEndsAndKnownMidpoint) {
  const EaseCase& c = GetParam();
  EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
  EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
  EXPECT_EQ(EaseValue(c.ease, -0.5f), 0.0f);
  EXPECT_EQ(EaseValue(c.ease, 1.5f), 1.0f);
  EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.atHalf, 1e-5f);
  // Close to the ends the curves approach their ends continuously (no jump to the pinned value).
  EXPECT_NEAR(EaseValue(c.ease, 1e-4f), 0.0f, 2e-2f);
  EXPECT_NEAR(EaseValue(c.ease, 1.0f - 1e-4f), 1.0f, 2e-2f);
  // ParseEase returns an optional, so an unrecognised name fails here as well as a wrong curve.
  EXPECT_EQ(ParseEase(EaseName(c.ease)), c.ease);
}

// In and Out partners mirror each other, so their midpoints add up to 1: 0.125 + 0.875 for cubic,
// -0.0876975 + 1.0876975 for back. The back and elastic values also show that results may leave
// 0..1.
INSTANTIATE_TEST_SUITE_P(
    Penner, EaseTest,
    testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InQuad, 0.25f}, EaseCase{Ease::OutQuad, 0.75f},
                    EaseCase{Ease::InOutQuad, 0.5f}, EaseCase{Ease::InCubic, 0.125f},
                    EaseCase{Ease::OutCubic, 0.875f}, EaseCase{Ease::InOutCubic, 0.5f},
                    EaseCase{Ease::InSine, 0.2928932f}, EaseCase{Ease::OutSine, 0.7071068f},
                    EaseCase{Ease::InOutSine, 0.5f}, EaseCase{Ease::InBack, -0.0876975f},
                    EaseCase{Ease::OutBack, 1.0876975f}, EaseCase{Ease::InOutBack, 0.5f},
                    EaseCase{Ease::OutElastic, 1.015625f}, EaseCase{Ease::OutBounce, 0.765625f}),
    [](const testing::TestParamInfo<EaseCase>& param) { return std::string(EaseName(param.param.ease)); });

TEST(EaseNamesTest, UnknownNameGivesNone) {
  EXPECT_FALSE(ParseEase("outback").has_value());
  EXPECT_FALSE(ParseEase("").has_value());
}

}  // namespace
}  // namespace cw
