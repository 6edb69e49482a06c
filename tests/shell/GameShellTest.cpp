// The game shell from launch to the home screen, headless, with the bundled content.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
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

namespace cw {
namespace {

KeyEvent Letter(char c) {
  KeyEvent text;
  text.type = KeyEvent::Type::Text;
  text.text = std::string(1, c);
  return text;
}

KeyEvent Down(Key key) {
  KeyEvent down;
  down.key = key;
  return down;
}

// The game screen as the desktop player uses it: a row of the home screen opens the crossword,
// letters typed go into the selected cells and move on, Backspace takes the last one back, the
// selected cell's clue shows in the bar, Escape goes home, and the game is then in progress.
TEST_F(GameShellTest, TheDesktopKeyboardPlaysTodaysMiniAndEscapeGoesHome) {
  StepFor(shell->Config().splashTimeout + 1.6);
  ASSERT_TRUE(shell->MainScreenLoaded());
  Node* row = shell->GetScene().Root().Find("Home/Content/TodayCard/TodayMini");
  ASSERT_NE(row, nullptr);
  row->GetComponent<Button>()->Click();
  StepFor(0.5);
  ASSERT_EQ(shell->UI().CurrentState(), &shell->GameState());
  GameLevelData* level = shell->LevelInPlay();
  ASSERT_NE(level, nullptr);
  Tile* first = level->SelectedTile();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(Shown("Game/Content/ClueBar/Clue").starts_with("1a. ")) << Shown("Game/Content/ClueBar/Clue");

  const std::string& answer = first->CorrectLetter();
  shell->onKey.Invoke(Letter(static_cast<char>(std::tolower(static_cast<unsigned char>(answer[0])))));
  EXPECT_EQ(first->LetterInput(), answer) << "typed letters are upper-cased into the selected cell";
  Tile* second = level->SelectedTile();
  EXPECT_NE(second, first);
  shell->onKey.Invoke(Letter('Q'));
  shell->onKey.Invoke(Down(Key::Backspace));  // back over an empty cell: the selection steps back
  shell->onKey.Invoke(Down(Key::Backspace));  // and the letter there goes
  EXPECT_EQ(first->LetterInput(), answer);
  EXPECT_TRUE(second->LetterInput().empty());
  EXPECT_EQ(level->SelectedTile(), second);

  shell->onKey.Invoke(Down(Key::Escape));
  StepFor(1.5);  // the letter is saved a second after the change
  EXPECT_EQ(shell->UI().CurrentState(), &shell->MainState());
  EXPECT_NE(Shown("Home/Content/Continue1/Subtitle").find(" 1/"), std::string::npos) << Shown("Home/Content/Continue1/Subtitle");
  EXPECT_TRUE(shell->GetScene().Root().Find("Home/Content/Continue1")->ActiveSelf());
}

}  // namespace
}  // namespace cw
