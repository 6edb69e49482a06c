/*
 * Checks the stars rules text, which is a localized template filled with the limits the stars
 * handler currently holds. The first test compares the finished English text before and after the
 * limits change, and the second checks that the templates of the four languages keep their
 * placeholders.
 */
#include "board/UIText_StarsRules.h"

#include <gtest/gtest.h>

#include "StarsFixture.h"
#include "engine/scene/Node.h"

namespace cw {
namespace {

TEST(UIText_StarsRulesTest, FillsTheRulesWithTheCurrentLimitsEachTimeItOpens) {
  test::StarsFixture f;
  LocalizationSystem localization;
  Node node("Rules");
  Text& text = node.AddComponent<Text>();
  auto& rules = node.AddComponent<UIText_StarsRules>(localization, f.stars);

  rules.Activated();
  // From Classic [20, 15, 10] the text takes 10 for three stars and 15 for two, and from Mini [6,
  // 4, 2] it takes 2 and 4. The first limit of each array does not appear, as one star is always
  // earned.
  EXPECT_EQ(text.GetText(),
            "Solve a Classic crossword within 10 minutes for three stars, or within 15 minutes for two. A Mini "
            "crossword earns three stars within 2 minutes and two within 4. Every solved crossword earns at least "
            "one star.");

  rules.Deactivated();
  // Changed while the text is closed, so the next activation has to read the limits afresh.
  f.classic.SetValue({25, 18, 12});
  rules.Activated();
  EXPECT_NE(text.GetText().find("within 12 minutes for three stars, or within 18 minutes"), std::string::npos);
}

TEST(UIText_StarsRulesTest, EveryShippedLanguageHasTheTimerAndStarsTexts) {
  LocalizationSystem localization;
  for (SystemLanguage language :
       {SystemLanguage::English, SystemLanguage::German, SystemLanguage::French, SystemLanguage::Spanish}) {
    localization.SetCurrentLanguage(language);
    for (const char* key : {"stars_description", "timer_info_stars", "timer_info_1_star"}) {
      const std::optional<std::string> text = localization.Find(key);
      // Stops the test on a missing key, because the lines below dereference the optional.
      ASSERT_TRUE(text.has_value()) << key << " in language " << static_cast<int>(language);
      // The limits must appear in the text, or the player is told nothing.
      if (std::string(key) == "stars_description") {
        for (const char* placeholder : {"{0}", "{2}", "{4}", "{6}"})
          EXPECT_NE(text->find(placeholder), std::string::npos) << key << " " << placeholder;
      }
      if (std::string(key) == "timer_info_stars") {
        EXPECT_NE(text->find("{0}"), std::string::npos);
      }
    }
  }
}

}  // namespace
}  // namespace cw
