// The free booster when stuck on a real board: the countdown from the crossword's opening, its
// restarts on selections and booster uses, the filled share it waits for, the delays list, the
// pause while the offer shows, the maximum of accepted offers per crossword, and the switches.
#include <gtest/gtest.h>

#include "board/features/FeaturesFixture.h"

namespace cw {
namespace {

class FreeBoosterHandlerTest : public test::FeaturesFixture {
 protected:
  void SetUp() override {
    Load(test::Block10());
    Configure(R"({"enabled":true,"booster":"add_letters","minLevel":3,"gridCompletionPercentage":0.5,
                  "maxPerGrid":1,"delay":[60,120]})");
    levelsCompleted.SetValue(2);  // level number 3
    FillRows(5);
  }
  void Configure(const std::string& json) { Set(freeBoosterSettings, json); }
  // Rows 0 .. count-1 get their letters (10 tiles each).
  void FillRows(int count) {
    for (int y = 0; y < count; ++y)
      for (int x = 0; x < 10; ++x) At(x, y).SetLetterInput(At(x, y).CorrectLetter());
  }
  void OpenCrossword() {
    onGameLoaded.Invoke();
    Step();
  }
  // The offer pauses the game while it shows; closing it resumes.
  void CloseOffer() {
    uiSystem.OnBack();
    gamePaused.SetValue(false);
    Step();
  }
  void ShowOffer() {
    gamePaused.SetValue(true);
    Step();
  }
};

TEST_F(FreeBoosterHandlerTest, OffersComeAfterTheDelaysAndStopOnceOneWasAccepted) {
  OpenCrossword();
  Advance(59.0);
  EXPECT_EQ(offers, 0);
  Advance(1.5);
  EXPECT_EQ(offers, 1);
  ShowOffer();
  Advance(300.0);
  EXPECT_EQ(offers, 1) << "no countdown while the offer pauses the game";
  CloseOffer();  // refused
  Advance(119.0);
  EXPECT_EQ(offers, 1);
  Advance(1.5);
  EXPECT_EQ(offers, 2) << "the second delay, counted from the close";
  ShowOffer();
  freeBooster.BoosterUsed();
  EXPECT_EQ(Level().FBU, 1);
  EXPECT_EQ(levels.saves, 1);
  CloseOffer();
  Advance(300.0);
  EXPECT_EQ(offers, 2);

  // Opened again later: the maximum still holds for this crossword.
  onGameScreenShowed.Invoke();
  OpenCrossword();
  Advance(300.0);
  EXPECT_EQ(offers, 2);
  EXPECT_FALSE(freeBooster.IsCounting());
}

TEST_F(FreeBoosterHandlerTest, ASelectionOrABoosterUseStartsTheFullDelayAgain) {
  OpenCrossword();
  Advance(50.0);
  Select(3, 7, WordDirection::Down);
  Advance(50.0);
  EXPECT_EQ(offers, 0);
  board.UseBooster(BoosterType::see_wrong, false);
  Advance(59.0);
  EXPECT_EQ(offers, 0);
  Advance(1.5);
  EXPECT_EQ(offers, 1);
  EXPECT_EQ(freeBooster.CurrentIndex(), 1);
}

TEST_F(FreeBoosterHandlerTest, TheCountdownWaitsForTheFilledShare) {
  FillRows(0);
  for (auto& tile : Level().Tiles) tile->SetLetterInput("");
  FillRows(4);  // 40 %
  OpenCrossword();
  EXPECT_FALSE(freeBooster.IsCounting());
  Advance(100.0);
  EXPECT_EQ(offers, 0);
  FillRows(5);  // 50 %, but nothing arms the countdown until the next selection
  Advance(100.0);
  EXPECT_EQ(offers, 0);
  Select(0, 8, WordDirection::Across);
  EXPECT_TRUE(freeBooster.IsCounting());
  Advance(60.5);
  EXPECT_EQ(offers, 1);
}

TEST_F(FreeBoosterHandlerTest, NoOfferWhenOffTooEarlyOrOutOfDelays) {
  struct Case {
    const char* name;
    const char* json;
    int levelsDone;
  } cases[] = {
      {"switched off", R"({"enabled":false,"minLevel":1,"maxPerGrid":1,"delay":[10]})", 5},
      {"below the level", R"({"enabled":true,"minLevel":3,"maxPerGrid":1,"delay":[10]})", 1},
      {"no accepted offers allowed", R"({"enabled":true,"minLevel":1,"maxPerGrid":0,"delay":[10]})", 5},
      {"no delays", R"({"enabled":true,"minLevel":1,"maxPerGrid":1,"delay":[]})", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Configure(c.json);
    levelsCompleted.SetValue(c.levelsDone);
    offers = 0;
    OpenCrossword();
    Advance(30.0);
    EXPECT_EQ(offers, 0);
  }

  // One delay: one offer, refused, and none after it until the crossword is opened again.
  Configure(R"({"enabled":true,"minLevel":1,"maxPerGrid":3,"delay":[10]})");
  OpenCrossword();
  Advance(10.5);
  EXPECT_EQ(offers, 1);
  ShowOffer();
  CloseOffer();
  Advance(60.0);
  EXPECT_EQ(offers, 1);
  OpenCrossword();
  Advance(10.5);
  EXPECT_EQ(offers, 2);
}

TEST_F(FreeBoosterHandlerTest, ACompletedCrosswordEndsTheCountdown) {
  OpenCrossword();
  Advance(30.0);
  onLevelCompleted.Invoke();
  EXPECT_FALSE(freeBooster.IsActive());
  Select(0, 9, WordDirection::Across);
  Advance(100.0);
  EXPECT_EQ(offers, 0);
}

}  // namespace
}  // namespace cw
