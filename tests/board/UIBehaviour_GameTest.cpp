// The level screen: opening and closing it, and the board refitting a changed safe area.
#include <gtest/gtest.h>

#include "board/BoardTestSupport.h"
#include "board/UIBehaviour_Game.h"
#include "engine/ui/LayoutGroup.h"

namespace cw {
namespace {

class UIBehaviour_GameTest : public test::BoardFixture {
 protected:
  UIBehaviour_GameTest()
      : gameState("Game", uiSystem),
        mainState("Main", uiSystem),
        animateCoins(scheduler, {.key = "animate_coins_mid_screen"}) {
    Node& screen = scene.Root().CreateChild("Game");
    screen.CreateChild("Content");
    game = &screen.AddComponent<UIBehaviour_Game>(
        uiSystem, scheduler, std::vector<const UIStateBase*>{&gameState},
        GameScreenLinks{board, scene.GetSafeArea(), animateCoins, started, finished});
    started.Subscribe(this, [this] { ++startedCount; });
    finished.Subscribe(this, [this] { ++finishedCount; });
  }

  UIState gameState;
  UIState mainState;
  BoolVariable animateCoins;
  SimpleEvent started;
  SimpleEvent finished;
  UIBehaviour_Game* game = nullptr;
  int startedCount = 0;
  int finishedCount = 0;
};

TEST_F(UIBehaviour_GameTest, OpeningAndClosingMarkTheScreenAndRaiseGameplayEvents) {
  gameState.Activate();
  StepFor(0.1);
  EXPECT_TRUE(game->IsOpen());
  EXPECT_TRUE(animateCoins.Value());
  EXPECT_EQ(startedCount, 1);
  mainState.Activate();
  StepFor(0.1);
  EXPECT_FALSE(game->IsOpen());
  EXPECT_FALSE(animateCoins.Value());
  EXPECT_EQ(finishedCount, 1);
}

// A smaller safe area shrinks the tiles container (as the screen's fitter does); the board takes
// the new tile size on the next frame, and only while the screen is open.
TEST_F(UIBehaviour_GameTest, TheBoardRefitsWhenTheSafeAreaChangesWhileOpen) {
  Load({"ABC", "D.E", "FGH"});
  gameState.Activate();
  StepFor(0.1);
  const float before = board.GetTileSize();
  ASSERT_GT(before, 0.0f);
  auto shrinkTo = [&](float side) {
    tiles->SetRect({20.0f, 120.0f, side, side});
    scene.GetSafeArea().SetInsets({0.0f, side, 0.0f, 0.0f});
  };
  shrinkTo(300.0f);
  EXPECT_FLOAT_EQ(board.GetTileSize(), 300.0f / 3.0f - 0.0f) << "the container changed at once";
  EXPECT_FLOAT_EQ(tiles->GetComponent<GridLayout>()->Settings().cellSize.width, before) << "the tiles wait a frame";
  Step();
  const float after = board.GetTileSize();
  EXPECT_LT(after, before);
  EXPECT_FLOAT_EQ(tiles->GetComponent<GridLayout>()->Settings().cellSize.width, after);

  mainState.Activate();
  StepFor(0.1);
  tiles->SetRect({20.0f, 120.0f, 500.0f, 500.0f});
  scene.GetSafeArea().SetInsets({});
  Step();
  EXPECT_FLOAT_EQ(tiles->GetComponent<GridLayout>()->Settings().cellSize.width, after) << "closed: no refit";
}

}  // namespace
}  // namespace cw
