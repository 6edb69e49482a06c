/*
 * Runs a table of condition lists through the four questions a list can answer, using a stub whose
 * answer is fixed at construction.
 */
#include "framework/Condition.h"

#include <gtest/gtest.h>

namespace cw {
namespace {

class Fixed : public Condition {
 public:
  explicit Fixed(bool valid) : _valid(valid) {}
  [[nodiscard]] bool IsValid() const override { return _valid; }

 private:
  bool _valid;
};

// With nothing set, "met" is true but "any met" is false. In these rows "violated" is the exact
// opposite of "met", so one failing condition is enough for it.
TEST(ConditionTest, AnswersForEveryMixOfConditions) {
  Fixed yes(true), no(false);
  struct Case {
    Conditions conditions;
    bool has, met, any, violated;
  };
  const Case cases[] = {
      {{}, false, true, false, false},
      {{nullptr}, false, true, false, false},  // an unset slot counts for nothing
      {{&yes, &yes}, true, true, true, false},
      {{&yes, &no}, true, false, true, true},
      {{&no, nullptr}, true, false, false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.conditions.HasConditions(), c.has);
    EXPECT_EQ(c.conditions.ConditionsMet(), c.met);
    EXPECT_EQ(c.conditions.AnyConditionMet(), c.any);
    EXPECT_EQ(c.conditions.ConditionsViolated(), c.violated);
  }
}

}  // namespace
}  // namespace cw
