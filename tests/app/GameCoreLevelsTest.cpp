#include <gtest/gtest.h>

#include <fstream>

#include "app/AppTestSupport.h"
#include "app/GameCore.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

// Remembers whether the level manager asked for the game screen.
class GameScreenNavigator final : public ILevelNavigator {
 public:
  void ShowGame() override { gameShown = true; }
  void ShowMain() override { gameShown = false; }
  void ShowShop() override {}
  void ShowUnlockCrossword() override {}
  bool gameShown = false;
};

// Builds the tiles of the level in play, as the board manager does.
class TileBuildingBoard final : public IPuzzleBoard {
 public:
  explicit TileBuildingBoard(ILevelInPlay& levels) : _levels(levels) {}
  void GeneratePuzzle(bool isCompleted) override {
    ++calls;
    // The level is fetched at the call and not kept, so the tiles belong to whichever level is
    // active at that moment.
    _levels.ActiveLevelData()->BuildTiles(isCompleted);
  }
  int calls = 0;

 private:
  ILevelInPlay& _levels;
};

// Steps one further frame after the systems report ready, before a test looks at the levels.
void RunUntilReady(GameCore& game) {
  test::StartUntilReady(game);
  game.Step(1.0 / 60.0);
}

TEST(GameCoreLevelsTest, TheShippedOnboardingListPlaysEveryDay) {
  test::TempDir dir;
  test::LogCapture logs;
  GameCore game({.dataDir = dir.Path(), .fixedNow = "2026-12-23T09:00"});
  RunUntilReady(game);
  auto& local = game.LocalLevels();
  ASSERT_TRUE(local.Initialized());
  ASSERT_TRUE(local.IsOnboardingEnabled());
  EXPECT_EQ(local.OnboardingLevelsCount(), 3);
  const std::vector<std::pair<DailyChallengeType, std::string>> types = {
      {DailyChallengeType::Classic, "classic"}, {DailyChallengeType::Mini, "mini"}, {DailyChallengeType::Mastery, "mastery"}};
  // Three days of three types make nine levels, with ids such as "onboarding-2-mini" for the Mini
  // of day 2. Each id is also mapped back to its type, so both directions of the naming are
  // checked.
  for (int day = 1; day <= 3; ++day) {
    for (const auto& [type, name] : types) {
      auto id = local.GetOnboardingLevelDataId(day, type);
      ASSERT_EQ(id, "onboarding-" + std::to_string(day) + "-" + name);
      EXPECT_EQ(local.GetDailyChallengeTypeFromOnboardingLevelId(*id), type);
      auto level = local.GetOnboardingLevelData(*id);
      ASSERT_TRUE(level) << *id;
      EXPECT_FALSE(level->Words.empty()) << *id;
      // Mastery has no crossword type of its own here: like Classic it must read as
      // CrosswordType::Classic.
      EXPECT_EQ(level->GetCrosswordType(), type == DailyChallengeType::Mini ? CrosswordType::Mini : CrosswordType::Classic)
          << *id;
    }
  }
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_EQ(logs.Count(LogSeverity::Warning), 0u) << logs.Messages(LogSeverity::Warning).front();
}

// The directory is declared outside the two blocks, so the second instance starts from what the
// first one stored. Both run on the same day, at 09:00 and 18:00, so today's crossword is the same
// one.
TEST(GameCoreLevelsTest, TodaysCrosswordIsPlayedAndResumedAcrossRuns) {
  test::TempDir dir;
  test::LogCapture logs;
  {
    GameCore game({.dataDir = dir.Path(), .fixedNow = "2026-12-23T09:00"});
    RunUntilReady(game);
    GameScreenNavigator navigator;
    TileBuildingBoard board(game.Levels());
    auto& levels = game.Levels();
    levels.Attach({.board = &board, .navigator = &navigator});
    int started = 0;
    game.Events().onLevelStarted.Subscribe(&started, [&] { ++started; });

    ASSERT_TRUE(levels.StartTodayDailyLevel(DailyChallengeType::Classic));
    EXPECT_TRUE(navigator.gameShown);
    EXPECT_EQ(board.calls, 1);
    EXPECT_EQ(started, 1);
    const auto& played = levels.ActiveLevelData();
    EXPECT_EQ(played->Id, "onboarding-1-classic");
    ASSERT_FALSE(played->Tiles.empty());
    Tile* first = nullptr;
    // Not every tile takes a letter, so the first activated one is used for typing.
    for (auto& tile : played->Tiles)
      if (tile->IsActivated()) {
        first = tile.get();
        break;
      }
    ASSERT_NE(first, nullptr);
    first->SetLetterInput("Q");
    // Ninety frames of 1/60 second are 1.5 seconds of game time, enough to pass the one-second
    // save without waiting in real time.
    for (int frame = 0; frame < 90; ++frame) game.Step(1.0 / 60.0);  // the one-second save
    // The handler refers to the local counter, and board and navigator are destroyed before the
    // game because they were declared after it. Unsubscribing and detaching here keeps the game
    // from reaching them while it shuts down.
    game.Events().onLevelStarted.Unsubscribe(&started);
    levels.Detach();
  }
  {
    GameCore game({.dataDir = dir.Path(), .fixedNow = "2026-12-23T18:00"});
    RunUntilReady(game);
    auto& levels = game.Levels();
    // The dated level id is tied to the onboarding level chosen in the first run, so the resumed
    // day does not pick another one. These checks come before StartTodayDailyLevel to show that
    // the state was restored at start-up.
    EXPECT_EQ(game.OverridenLevels().GetOverridenLevel("2026_12_23_Classic"), "onboarding-1-classic");
    EXPECT_TRUE(levels.HasActiveGameData("2026_12_23_Classic"));
    EXPECT_EQ(levels.ActiveLevelData()->Id, "onboarding-1-classic");
    TileBuildingBoard board(levels);
    levels.Attach({.board = &board});
    int started = 0;
    game.Events().onLevelStarted.Subscribe(&started, [&] { ++started; });
    ASSERT_TRUE(levels.StartTodayDailyLevel(DailyChallengeType::Classic));
    // Resuming succeeds without raising onLevelStarted, which stands for a fresh start only.
    EXPECT_EQ(started, 0);
    const auto& resumed = levels.ActiveLevelData();
    EXPECT_EQ(resumed->Id, "onboarding-1-classic");
    int typed = 0;
    for (auto& tile : resumed->Tiles) typed += tile->LetterInput() == "Q" ? 1 : 0;
    // Exactly one tile may hold the letter: zero would mean the input was lost, more that it was
    // restored to the wrong tiles.
    EXPECT_EQ(typed, 1);
    game.Events().onLevelStarted.Unsubscribe(&started);
    levels.Detach();
  }
}

TEST(BuildConfigDefaultFileTest, ReadsTheDefaultFromItsFileAndNamesAMissingOne) {
  test::TempDir dir;
  std::filesystem::create_directories(dir.Path() / "config");
  std::filesystem::create_directories(dir.Path() / "levels");
  std::ofstream(dir.Path() / "levels" / "list.json") << R"({"Data":[]})";
  // Writes a minimal configuration whose one variable takes its default from the given file, with
  // a path relative to the directory passed to Load. The stream is a temporary, so the file is
  // flushed and closed before Load reads it.
  auto write = [&](const std::string& file) {
    std::ofstream(dir.Path() / "config" / "variables.json")
        << R"({"storage":{"markerKey":"m","sets":[{"fileId":"systems"}]},"variables":{"List":{"key":"list","defaultFile":")"
        << file << R"("}}})";
  };
  write("levels/list.json");
  EXPECT_EQ(BuildConfig::Load(dir.Path()).Variable("List").defaultText, R"({"Data":[]})");
  write("levels/missing.json");
  try {
    (void)BuildConfig::Load(dir.Path());
    // Reached only if Load returns normally. The handler then checks that the error names the
    // missing file, so that a broken configuration can be traced.
    FAIL() << "a missing default file must be an error";
  } catch (const BuildConfigError& e) {
    EXPECT_NE(std::string(e.what()).find("missing.json"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace cw
