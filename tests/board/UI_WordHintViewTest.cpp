/*
 * Checks two text views of the level screen: the clue bar, which shows the selected word, and the
 * title of the crossword in play. The clue bar tests move the selection on a loaded board and read
 * the text, which follows selection and direction at once but waits a frame after activation and
 * after a debug mode change. The title test needs no board and runs one view through several kinds
 * of level.
 */
#include "board/UI_WordHintView.h"

#include <gtest/gtest.h>

#include <fstream>

#include "board/BoardTestSupport.h"
#include "board/UIText_ActiveGameName.h"
#include "engine/ui/Text.h"
#include "framework/AbstractLogger.h"
#include "framework/localization/LocalizationSystem.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

// 1 Across STAR, 2 Down RAM, 3 Across BEAMS, 4 Down SON.
const std::vector<std::string> kStar = {
    "STAR.",
    "...A.",
    "BEAMS",
    "....O",
    "....N",
};

class UI_WordHintViewTest : public test::BoardFixture {
 protected:
  UI_WordHintViewTest() : debugMode(scheduler, {.key = "debug_mode"}) {
    Node& bar = scene.Root().CreateChild("ClueBar");
    text = &bar.AddComponent<Text>("");
    hint = &bar.AddComponent<UI_WordHintView>(levels, onDirectionChanged, debugMode, scheduler);
  }
  // The bar lets go of the debug variable before the variable goes.
  ~UI_WordHintViewTest() override { scene.Root().DestroyChild(text->GetNode()); }

  BoolVariable debugMode;
  Text* text = nullptr;
  UI_WordHintView* hint = nullptr;
};

TEST_F(UI_WordHintViewTest, ShowsTheSelectedWordAndFollowsSelectionDirectionAndDebugMode) {
  Load(kStar);
  // Without its clue RAM has to fall back to showing the answer.
  for (auto& word : Level().Words)
    if (word->word == "RAM") word->clue = "";
  hint->Activated();
  EXPECT_EQ(text->GetText(), "");  // shown on the next frame
  Step();
  EXPECT_EQ(text->GetText(), "1a. clue STAR");

  // The R is shared by STAR and RAM, so the next switch of direction changes the word without
  // moving the selection.
  Select(3, 0, WordDirection::Across);
  EXPECT_EQ(text->GetText(), "1a. clue STAR");
  board.SwitchDirection();
  EXPECT_EQ(text->GetText(), "2d. RAM");  // no clue: the answer
  // The O lies in SON, and the direction is still Down from the switch above, so a word is found.
  Level().SetSelectedTile(At(4, 3));
  EXPECT_EQ(text->GetText(), "4d. clue SON");

  debugMode.SetValue(true);
  Step();
  // Debug mode puts the answer in brackets between the word's number and its clue.
  EXPECT_EQ(text->GetText(), "4d.(SON) clue SON");

  hint->Deactivated();
  // The A of RAM would give 2d, but the closed bar no longer follows the selection.
  Level().SetSelectedTile(At(3, 1));
  EXPECT_EQ(text->GetText(), "4d.(SON) clue SON");
}

TEST_F(UI_WordHintViewTest, TileWithoutAWordThatWayKeepsTheTextAndIsLogged) {
  Load(kStar);
  hint->Activated();
  Step();
  std::vector<std::string> errors;
  const int sink = AbstractLogger::AddSink([&](const LogRecord& r) {
    if (r.severity == LogSeverity::Error) errors.push_back(r.message);
  });
  Level().SetSelectedTile(At(4, 4));  // in SON only, while the direction is Across
  // The sink refers to the local errors vector, so it is removed before an assertion can leave the
  // test early.
  AbstractLogger::RemoveSink(sink);
  EXPECT_EQ(text->GetText(), "1a. clue STAR");
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("UI_WordHintView.DisplayHint wordIndex is -1.\nLevelDetails - Id: test"),
            std::string::npos);
  EXPECT_NE(errors.back().find("\nTileDetails - "), std::string::npos);

  // A null tile clears the text, unlike a tile without a word in the current direction, which
  // keeps the old one.
  hint->DisplayHint(nullptr);
  EXPECT_EQ(text->GetText(), "");
}

TEST(UIText_ActiveGameNameTest, TitleOfMasteryPackAndDailyCrosswords) {
  // The facade is one shared instance, so it is reset here and again at the end to keep state from
  // passing between tests.
  Facade::Instance().Reset();
  test::TempDir locale;
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before the localization system is given its folder.
  std::ofstream(locale.Path() / "en.json")
      << R"({"word_workout": "Word Workout", "2026_12_mini": "December Mini", "xmas": "Christmas"})";
  LocalizationSystem localization(locale.Path());
  test::FakeLevelInPlay levels;
  levels.level = test::MakeGame({"AB", "CD"});
  levels.level->CalT = DateTime::FromCivil(2026, 12, 24).UnixSeconds();
  Node node("Title");
  Text& text = node.AddComponent<Text>("");
  auto& title = node.AddComponent<UIText_ActiveGameName>(levels, localization, true,
                                                         [](const DateTime& d) { return d.Format("dd/MM"); });

  struct Case {
    std::optional<DailyChallengeType> daily;
    bool pack;
    const char* category;
    const char* expected;
  };
  const Case cases[] = {
      {DailyChallengeType::Mastery, false, "2026_12", "Word Workout"},
      {DailyChallengeType::Mini, false, "2026_12", "December Mini / 24/12"},
      {std::nullopt, true, "xmas", "Christmas / 01/01"},  // a pack level: its start date
      {std::nullopt, false, "", "24/12"},
  };
  for (const Case& c : cases) {
    levels.dailyType = c.daily;
    levels.level->P = c.pack;
    levels.level->C = c.category;
    // The same view is activated again for each case, so it has to rebuild its title from the
    // level every time.
    title.Activated();
    EXPECT_EQ(text.GetText(), c.expected);
  }
  Facade::Instance().Reset();
}

}  // namespace
}  // namespace cw
