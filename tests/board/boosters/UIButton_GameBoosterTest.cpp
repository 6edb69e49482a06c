// The in-level booster buttons: how a tap pays (a unit, a rewarded advertisement, coins, or the
// shop), the badges, the see-wrong toggle, and the coin balance text.
#include "board/boosters/UIButton_GameBooster.h"

#include <gtest/gtest.h>

#include "board/boosters/BoostersFixture.h"
#include "board/boosters/UIButton_SeeWrong.h"
#include "board/boosters/UIText_ResourceValue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace cw {
namespace {

// Dots are blocked cells. STAR and BEAMS run across, RAM and SON run down, and the tile at (1, 0)
// expects a T.
const std::vector<std::string> kStar = {
    "STAR.",
    "...A.",
    "BEAMS",
    "....O",
    "....N",
};

class UIButton_GameBoosterTest : public test::BoostersFixture {
 protected:
  struct Parts {
    Node* node;
    GameBoosterViews views;
  };

  // Builds the nodes a button draws on. The cost and counter badges carry a text; the
  // advertisement badge is only switched on and off.
  Parts MakeParts(const std::string& name) {
    Node& node = scene.Root().CreateChild(name);
    node.AddComponent<Button>();
    GameBoosterViews made;
    made.rootView = &node;
    made.costView = &node.CreateChild("Cost");
    made.costText = &made.costView->AddComponent<Text>();
    made.counterView = &node.CreateChild("Counter");
    made.counterText = &made.counterView->AddComponent<Text>();
    made.adView = &node.CreateChild("Ad");
    return {&node, made};
  }
  GameBoosterLinks Links() { return {board, handler, onLevelStarted, &ads, &shop}; }
  // Calls Activated() by hand and keeps the button's views for Badge(). A second call replaces
  // them, so Badge() then speaks of the newer button only.
  UIButton_GameBooster& MakeButton(BoosterType type) {
    Parts parts = MakeParts("Booster");
    auto& button = parts.node->AddComponent<UIButton_GameBooster>(type, Links(), parts.views);
    button.Activated();
    views = parts.views;
    return button;
  }
  // Which badge shows: "ad", "cost", "counter" or "".
  std::string Badge() const {
    // The first active view in this order is reported, so "cost" also says that the advertisement
    // badge is off.
    if (views.adView->ActiveSelf()) return "ad";
    if (views.costView->ActiveSelf()) return "cost";
    if (views.counterView->ActiveSelf()) return "counter";
    return "";
  }
  void SetUp() override {
    Load(kStar);
    // show_word therefore acts on STAR, and show_letter on its S.
    Select(0, 0, WordDirection::Across);
  }
  // The buttons let go of this fixture's events before they go.
  void TearDown() override {
    // A test may make several nodes of one name, so each name is searched until none is left.
    for (const char* name : {"Booster", "SeeWrong", "CoinsCounter"})
      while (Node* node = scene.Root().FindChild(name)) scene.Root().DestroyChild(*node);
  }

  // Members of this class are destroyed before those of its base, so buttons linked to them have
  // to be gone earlier, which TearDown() sees to.
  test::FakeRewardedAds ads;
  test::FakeNavigator shop;
  SimpleEvent onLevelStarted;
  SimpleEvent onGameLoaded;
  GameBoosterViews views;
};

TEST_F(UIButton_GameBoosterTest, AHeldUnitIsSpentAndTheBoosterRuns) {
  showWordUnits.SetValue(2);
  auto& button = MakeButton(BoosterType::show_word);
  EXPECT_EQ(Badge(), "counter");
  EXPECT_EQ(views.counterText->GetText(), "2");
  // Goes through the Button component instead of calling OnButtonClick(), so the connection
  // between the two is tested as well.
  ASSERT_TRUE(button.GetNode().GetComponent<Button>()->Click());
  EXPECT_EQ(showWordUnits.Value(), 1);
  EXPECT_EQ(coins.Value(), 200);
  EXPECT_EQ(boostersUsed, 1);
  // The unit and the use are counted at the click itself; the word and the badge are read only
  // after 0.6 seconds of game time.
  StepFor(0.6);
  EXPECT_TRUE(Level().CheckWordCorrect(&At(0, 0), WordDirection::Across));
  EXPECT_EQ(views.counterText->GetText(), "1") << "the badge follows the count";
}

TEST_F(UIButton_GameBoosterTest, WithoutAUnitTheAdvertisementPaysAndNoUnitChanges) {
  // Index 3 is the flag of add_letters. The 200 coins would pay too, so this also shows that the
  // advertisement goes before coins.
  adFlag[3].SetValue(true);
  auto& button = MakeButton(BoosterType::add_letters);
  EXPECT_EQ(Badge(), "ad");
  button.OnButtonClick();
  ASSERT_EQ(ads.placements, std::vector<std::string>{"add_letters_booster"});
  EXPECT_EQ(boostersUsed, 0) << "nothing before the advertisement ends";
  ads.Finish(false);
  EXPECT_EQ(boostersUsed, 0) << "closed early: nothing runs";

  // The tap after an advertisement closed early must start a new one; the button may not stay
  // blocked.
  button.OnButtonClick();
  ads.Finish(true);
  EXPECT_EQ(boostersUsed, 1);
  // A finished advertisement pays for the use directly, without awarding a unit and spending it
  // again.
  EXPECT_EQ(addLettersUnits.Value(), 0);
  EXPECT_EQ(coins.Value(), 200);
}

TEST_F(UIButton_GameBoosterTest, WithoutAUnitCoinsBuyOneAtTheUnitsOwnPriceAndItIsSpent) {
  test::AnalyticsCapture analytics;
  auto& button = MakeButton(BoosterType::show_word);
  EXPECT_EQ(Badge(), "cost");
  // The badge shows the booster's cost, 20, while the tap charges the unit's own price, 85,
  // leaving 115 coins.
  EXPECT_EQ(views.costText->GetText(), "20");
  button.OnButtonClick();
  EXPECT_EQ(coins.Value(), 200 - 85);
  EXPECT_EQ(showWordUnits.Value(), 0) << "one bought, one spent";
  EXPECT_EQ(boostersUsed, 1);
  EXPECT_EQ(analytics.Named("show_word_used").size(), 1u);
  EXPECT_TRUE(ads.placements.empty());
}

TEST_F(UIButton_GameBoosterTest, WithoutEnoughCoinsTheShopOpensAndNothingIsSpent) {
  // 84 covers the shown 20 but not the 85 charged, so the shop opens by the unit's price and not
  // by the badge.
  coins.SetValue(84);
  auto& button = MakeButton(BoosterType::show_word);
  button.OnButtonClick();
  EXPECT_EQ(shop.shops, 1);
  EXPECT_EQ(coins.Value(), 84);
  EXPECT_EQ(boostersUsed, 0);
}

TEST_F(UIButton_GameBoosterTest, ALockedBoosterOrOneThatCannotActIgnoresTheTap) {
  // A unit is held so that a tap wrongly let through would show as a count of 0.
  showLetterUnits.SetValue(1);
  auto& button = MakeButton(BoosterType::show_letter);
  unlocked[2].SetValue(time.UtcNow().AddSeconds(3600));
  // The view is redrawn by hand before the badge is read.
  button.ReloadView();
  EXPECT_EQ(Badge(), "counter") << "a locked booster shows no price";
  button.OnButtonClick();
  EXPECT_EQ(showLetterUnits.Value(), 1);

  unlocked[2].SetValue(DateTime::MinValue());
  // S is the right letter here, so show_letter has nothing to reveal. Whether the booster can act
  // must be settled before payment, or the unit would be lost.
  At(0, 0).SetLetterInput("S");
  button.OnButtonClick();
  EXPECT_EQ(showLetterUnits.Value(), 1) << "the selected tile is correct already";
  EXPECT_EQ(boostersUsed, 0);
}

TEST_F(UIButton_GameBoosterTest, ABoosterTheLevelDoesNotOfferStaysHidden) {
  // This one flag hides show_letter and offers show_word in its place, so the second button must
  // appear.
  showLetterEnabled.SetValue(false);
  MakeButton(BoosterType::show_letter);
  EXPECT_FALSE(views.rootView->ActiveSelf());
  MakeButton(BoosterType::show_word);
  EXPECT_TRUE(views.rootView->ActiveSelf());
}

TEST_F(UIButton_GameBoosterTest, SeeWrongIsPaidOnceThenTogglesForFreeAndKeepsTheLevelsState) {
  test::AnalyticsCapture analytics;
  seeWrongUnits.SetValue(1);
  Parts parts = MakeParts("SeeWrong");
  Node& normal = parts.node->CreateChild("Normal");
  Node& selected = parts.node->CreateChild("Selected");
  auto& button = parts.node->AddComponent<UIButton_SeeWrong>(Links(), parts.views,
                                                             SeeWrongLinks{seeWrong, levels, onGameLoaded}, &normal, &selected);
  views = parts.views;
  button.Activated();
  EXPECT_TRUE(normal.ActiveSelf());
  EXPECT_FALSE(selected.ActiveSelf());
  // The tile expects T, so X is a wrong letter whose colour reveals whether the switch is on.
  At(1, 0).SetLetterInput("X");

  button.OnButtonClick();
  Step();
  EXPECT_EQ(seeWrongUnits.Value(), 0);
  EXPECT_TRUE(seeWrong.Value());
  EXPECT_TRUE(Level().BSeeA) << "the level keeps the switch";
  EXPECT_TRUE(selected.ActiveSelf());
  EXPECT_EQ(board.GetTileView(At(1, 0))->LetterText().GetColor(), look.wrongTextColor);
  EXPECT_EQ(Badge(), "") << "free from now on in this level";

  // The first press may have saved already, so only the growth from here on is compared.
  const int savesBefore = levels.saves;
  button.OnButtonClick();
  Step();
  EXPECT_FALSE(seeWrong.Value());
  EXPECT_FALSE(Level().BSeeA);
  EXPECT_EQ(coins.Value(), 200) << "the second press costs nothing";
  // The used event is logged for the paid press only, while the count of boosters used rises with
  // both presses.
  EXPECT_EQ(analytics.Named("show_wrong_used").size(), 1u);
  EXPECT_GT(levels.saves, savesBefore);
  EXPECT_EQ(boostersUsed, 2);
  EXPECT_EQ(board.GetTileView(At(1, 0))->LetterText().GetColor(), look.regularTextColor);

  // Another level loads with its own colouring.
  Load(kStar);
  // The level's switch must be set before the event, because loading copies it to the shared
  // variable, which the second press had left false.
  Level().BSeeA = true;
  onGameLoaded.Invoke();
  EXPECT_TRUE(seeWrong.Value());
  EXPECT_FALSE(button.CanBeUsedForFree()) << "a new level pays again";
  button.Deactivated();
}

TEST_F(UIButton_GameBoosterTest, TheCoinBalanceIsRedrawnWhenItChanges) {
  Node& node = scene.Root().CreateChild("CoinsCounter");
  auto& text = node.AddComponent<Text>();
  auto& counter = node.AddComponent<UIText_ResourceValue>(coins);
  counter.Activated();
  EXPECT_EQ(text.GetText(), "200");
  ASSERT_TRUE(coins.TrySpend(45, "test"));
  Step();
  EXPECT_EQ(text.GetText(), "155");
  counter.Deactivated();
  // The balance becomes 160, so a counter still listening would no longer show 155.
  coins.Award(5, "test");
  Step();
  EXPECT_EQ(text.GetText(), "155") << "inactive: no longer listening";
}

}  // namespace
}  // namespace cw
