// The game shell from launch to the home screen, headless, with the bundled content.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "shell/GameShell.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

class GameShellTest : public ::testing::Test {
 protected:
  GameShellTest() {
    GameShellOptions options;
    options.core.dataDir = dir.Path() / "data";
    options.core.fixedNow = "2026-12-24T09:00";
    shell = std::make_unique<GameShell>(std::move(options));
  }
  void StepFor(double seconds) {
    for (double t = 0.0; t < seconds; t += GameShell::kFrameSeconds) shell->Step();
  }
  [[nodiscard]] std::string Shown(const char* path) const {
    Node* node = shell->GetScene().Root().Find(path);
    return node && node->GetComponent<Text>() ? node->GetComponent<Text>()->GetText() : std::string("(missing)");
  }

  test::LogCapture quiet;
  test::TempDir dir;
  std::unique_ptr<GameShell> shell;
};

TEST_F(GameShellTest, SplashThenLoadingThenTheHomeScreenInTheMainState) {
  EXPECT_EQ(shell->MainState().Name(), "Main");
  EXPECT_EQ(shell->GameState().Name(), "Game");
  Node& root = shell->GetScene().Root();
  EXPECT_NE(root.FindChild("Splash"), nullptr);
  StepFor(shell->Config().splashTimeout + 0.05);
  EXPECT_EQ(root.FindChild("Splash"), nullptr);
  EXPECT_NE(root.FindChild("Loading"), nullptr);
  EXPECT_NE(shell->UI().CurrentState(), &shell->MainState());
  StepFor(1.5);
  EXPECT_TRUE(shell->MainScreenLoaded());
  EXPECT_EQ(shell->UI().CurrentState(), &shell->MainState());
  EXPECT_EQ(root.FindChild("Loading"), nullptr);
  EXPECT_NE(root.FindChild("GlobalInputBlocker"), nullptr);
  EXPECT_EQ(Shown("Home/Content/Title"), "Crosswise");
  EXPECT_EQ(Shown("Home/Content/Date"), "Thursday \u00B7 12/24/2026");
  EXPECT_EQ(Shown("Home/Content/TodayCard/Countdown"), "Next puzzle in 14h 59m");
}

TEST_F(GameShellTest, TodaysCachedCrosswordsAreListedOnTheHomeScreen) {
  StepFor(2.5);
  ASSERT_TRUE(shell->MainScreenLoaded());
  // The bundled content has today's Classic and Mini: their grid size and type show.
  EXPECT_TRUE(Shown("Home/Content/TodayCard/TodayClassic/Subtitle").ends_with("\u00B7 Classic Crossword"))
      << Shown("Home/Content/TodayCard/TodayClassic/Subtitle");
  EXPECT_TRUE(Shown("Home/Content/TodayCard/TodayMini/Subtitle").ends_with("\u00B7 Mini Crossword"))
      << Shown("Home/Content/TodayCard/TodayMini/Subtitle");
}

}  // namespace
}  // namespace cw
