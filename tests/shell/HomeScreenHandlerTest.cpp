// The home screen's data without a window: today's rows, the games in progress and opening them,
// on a game instance with the bundled content (today's Classic and Mini are on the device).
#include "shell/HomeScreenHandler.h"

#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "app/GameCore.h"
#include "framework/ui/UISystem.h"
#include "shell/UIStateNavigator.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

// Builds the tiles of the level in play, as the board manager does.
class TileBuildingBoard final : public IPuzzleBoard {
 public:
  explicit TileBuildingBoard(ILevelInPlay& levels) : _levels(levels) {}
  void GeneratePuzzle(bool isCompleted) override { _levels.ActiveLevelData()->BuildTiles(isCompleted); }

 private:
  ILevelInPlay& _levels;
};

class HomeScreenHandlerTest : public ::testing::Test {
 protected:
  HomeScreenHandlerTest() {
    test::StartUntilReady(core);
    core.Levels().Attach({.board = &board, .navigator = &navigator});
    mainState.Activate();
  }
  ~HomeScreenHandlerTest() override { core.Levels().Detach(); }
  // Opens today's crossword of a type and types `letters` wrong letters into it.
  GameLevelData& Play(DailyChallengeType type, int letters) {
    handler.OpenToday(type);
    GameLevelData& level = *core.Levels().ActiveLevelData();
    int typed = 0;
    for (auto& tile : level.Tiles)
      if (tile->IsActivated() && typed < letters) {
        tile->SetLetterInput(tile->CorrectLetter() == "Q" ? "Z" : "Q");
        ++typed;
      }
    for (int frame = 0; frame < 90; ++frame) core.Step(1.0 / 60.0);  // the one-second save
    return level;
  }
  [[nodiscard]] static int PlayableCells(const GameLevelData& level) {
    int cells = 0;
    for (const auto& tile : level.Tiles) cells += tile->IsActivated() ? 1 : 0;
    return cells;
  }

  test::TempDir dir;
  test::LogCapture logs;
  GameCore core{{.dataDir = dir.Path(), .fixedNow = "2026-12-24T09:00"}};
  UISystem ui{core.Scheduler()};
  UIState mainState{"Main", ui};
  UIState gameState{"Game", ui};
  UIStateNavigator navigator{ui, {mainState, gameState}};
  TileBuildingBoard board{core.Levels()};
  HomeScreenHandler handler{{core.Levels(), core.Localization(), core.Clock(),
                             [](const DateTime& date) { return "day " + std::to_string(date.Day()); }}};
};

TEST_F(HomeScreenHandlerTest, TodaysRowsNameTheCrosswordTheirTapOpens) {
  EXPECT_EQ(handler.TodayText(), "Thursday \u00B7 day 24");
  // The weekday opens the line, so it is capitalised where the language writes it in lower case.
  core.Localization().SetCurrentLanguage(SystemLanguage::French);
  EXPECT_EQ(handler.TodayText(), "Jeudi \u00B7 day 24");
  core.Localization().SetCurrentLanguage(SystemLanguage::English);
  EXPECT_TRUE(handler.GamesInProgress().empty());
  for (auto [type, name] :
       {std::pair{DailyChallengeType::Classic, "Classic"}, std::pair{DailyChallengeType::Mini, "Mini"}}) {
    SCOPED_TRACE(name);
    HomeRowInfo row = handler.TodayRow(type);
    ASSERT_TRUE(row.playable);
    EXPECT_TRUE(row.title.ends_with(std::string(" \u00B7 ") + name + " Crossword")) << row.title;
    EXPECT_TRUE(row.subtitle.empty()) << row.subtitle;
    EXPECT_EQ(row.stars, 0);

    handler.OpenToday(type);
    ASSERT_EQ(ui.CurrentState(), &gameState);
    const GameLevelData& opened = *core.Levels().ActiveLevelData();
    EXPECT_EQ(row.title, std::to_string(opened.W) + " \u00D7 " + std::to_string(opened.H) + " \u00B7 " +
                             opened.GetLocalizedCrosswordType());
    mainState.Activate();
  }
}

// Games in progress: their rows and today's say how far they are, newest first; a game no longer
// in progress opens nothing.
TEST_F(HomeScreenHandlerTest, GamesInProgressAreListedNewestFirstAndReopen) {
  GameLevelData& mini = Play(DailyChallengeType::Mini, 1);
  const std::string miniId = mini.Id;
  const int miniCells = PlayableCells(mini);
  mainState.Activate();
  EXPECT_EQ(handler.TodayRow(DailyChallengeType::Mini).subtitle, "In progress 1/" + std::to_string(miniCells));
  core.AdvanceClock(60.0);
  GameLevelData& classic = Play(DailyChallengeType::Classic, 2);
  const std::string classicId = classic.Id;
  mainState.Activate();
  EXPECT_TRUE(handler.GamesInProgress().empty()) << "today's dailies have their own buttons";
  core.AdvanceClock(86400.0);  // the next day they are games in progress like any other
  for (int i = 0; i < 60; ++i) core.Step(0.05);

  std::vector<HomeGameInProgress> games = handler.GamesInProgress();
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(games[0].id, classicId);
  EXPECT_EQ(games[1].id, miniId);
  EXPECT_TRUE(games[0].title.starts_with("Classic")) << games[0].title;
  EXPECT_TRUE(games[1].title.starts_with("Mini")) << games[1].title;
  EXPECT_NE(games[1].subtitle.find("In progress 1/" + std::to_string(miniCells) + " \u00B7 "), std::string::npos)
      << games[1].subtitle;

  handler.OpenGame("no-such-game");
  EXPECT_EQ(ui.CurrentState(), &mainState);
  EXPECT_EQ(logs.Count(LogSeverity::Warning), 1u);
  handler.OpenGame(miniId);
  EXPECT_EQ(ui.CurrentState(), &gameState);
  EXPECT_EQ(core.Levels().ActiveLevelData()->Id, miniId);
}

}  // namespace
}  // namespace cw
