// The player's counters and the level events on a real game instance: the events land in the
// device's event table with their parameters in order, the counters persist, and the companion
// app's milestones reach this machine's companion file.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "app/AppTestSupport.h"
#include "app/GameCore.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

// Empty overrides let a level start without any screen behind it, so the tests raise
// onGameScreenLeft themselves when they need a player leaving.
class NoNavigator final : public ILevelNavigator {
 public:
  void ShowGame() override {}
  void ShowMain() override {}
  void ShowShop() override {}
  void ShowUnlockCrossword() override {}
};

// Stands in for the board view: it only builds the tiles, which the tests then reach through the
// level data. A level must be active when GeneratePuzzle runs, since ActiveLevelData() is
// dereferenced unchecked.
class TileBuildingBoard final : public IPuzzleBoard {
 public:
  explicit TileBuildingBoard(ILevelInPlay& levels) : _levels(levels) {}
  void GeneratePuzzle(bool isCompleted) override { _levels.ActiveLevelData()->BuildTiles(isCompleted); }

 private:
  ILevelInPlay& _levels;
};

// A game instance on `dir` with a board that builds tiles and no screens.
struct Game {
  explicit Game(const std::filesystem::path& dir, const char* now = "2026-12-23T09:00",
                std::vector<std::pair<std::string, std::string>> presets = {})
      : core({.dataDir = dir, .fixedNow = now, .presetVariables = std::move(presets)}), board(core.Levels()) {
    test::StartUntilReady(core);
    Frames(2);
    core.Levels().Attach({.board = &board, .navigator = &navigator});
  }
  // Runs before any member is destroyed, so the levels are detached from `board` and `navigator`
  // while both still exist.
  ~Game() { core.Levels().Detach(); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) core.Step(1.0 / 60.0);
  }
  // The stored events called `name`, their parameters in the stored order.
  std::vector<nlohmann::ordered_json> Events(const std::string& name) {
    // ordered_json keeps the parameters as stored; plain json would sort the keys and the order
    // checks below would prove nothing.
    std::vector<nlohmann::ordered_json> found;
    for (const StoredEvent& event : core.AnalyticsKit().Store()->All())
      if (event.name == name) found.push_back(nlohmann::ordered_json::parse(event.parameters));
    return found;
  }
  GameLevelData& InPlay() { return *core.Levels().ActiveLevelData(); }
  // Plays the end of a level by hand: the data is marked complete before the event goes out, then
  // three frames run before a test looks at the results.
  void Complete() {
    InPlay().CompleteLevel();
    core.Events().onLevelCompleted.Invoke();
    Frames(3);
  }

  // `core` must stay declared before `board`, whose constructor takes core.Levels(); members are
  // destroyed in reverse, so the core also goes last.
  GameCore core;
  TileBuildingBoard board;
  NoNavigator navigator;
};

// The milestones in the companion file, in the order fired.
std::vector<std::string> Milestones(const std::filesystem::path& dataDir) {
  // The file holds one JSON object per line. A missing file gives an empty list, while a malformed
  // line or one without "milestone" throws and fails the test.
  std::vector<std::string> milestones;
  std::ifstream in(dataDir / CompanionMilestones::kFileName);
  for (std::string line; std::getline(in, line);)
    milestones.push_back(nlohmann::json::parse(line).at("milestone").get<std::string>());
  return milestones;
}

TEST(StatsSubsystemTest, AFreshPlayersFirstCrosswordIsStartedQuitAndWonWithItsEvents) {
  // The inner scope ends the first game before the companion file is read and a second game opens
  // the same directory.
  test::TempDir dir;
  {
    Game game(dir.Path());
    StatsVariables& stats = game.core.StatsKit().vars;
    EXPECT_EQ(stats.currentLevel.Value(), 1);

    ASSERT_TRUE(game.core.Levels().StartTodayDailyLevel(DailyChallengeType::Classic));
    EXPECT_EQ(stats.levelsStarted.Value(), 1);
    // Taken from the level itself, so the expected event does not depend on how many words the
    // puzzle has.
    const int words = static_cast<int>(game.InPlay().Words.size());
    auto started = game.Events("level_start");
    ASSERT_EQ(started.size(), 1u);
    // Comparing the dumped text checks names, order and value types together: the counters are
    // numbers, but the flags are the strings "true" and "false".
    EXPECT_EQ(started[0].dump(),
              nlohmann::ordered_json({{"level_id", "onboarding-1-classic"},
                                      {"levels_started", 1},
                                      {"levels_won", 0},
                                      {"type", "calendar"},
                                      {"format", "regular"},
                                      {"is_daily_puzzle", "true"},
                                      {"is_featured", "false"},
                                      {"number_of_words", words},
                                      {"puzzle_entry_point", "home_cwd_of_day"}})
                  .dump());

    // Leaving with one word placed; opening it again is no new start.
    for (Tile* tile : game.InPlay().GetWordTiles(*game.InPlay().Words.front())) tile->SetCorrectLetter();
    // Marks the show-word help as used; the quit below, and later the win, must report
    // show_word_used as "true" while show_wrong_used stays "false".
    game.InPlay().BShowP = true;
    game.core.Events().onGameScreenLeft.Invoke();
    ASSERT_TRUE(game.core.Levels().StartTodayDailyLevel(DailyChallengeType::Classic));
    EXPECT_EQ(game.Events("level_start").size(), 1u);
    EXPECT_EQ(stats.levelsStarted.Value(), 1);
    auto quit = game.Events("level_quit");
    ASSERT_EQ(quit.size(), 1u);
    // Fourteen keys in stored order; unlike level_start there is no puzzle_entry_point, and the
    // play time, the helps used and words_placed follow number_of_words.
    std::vector<std::string> keys;
    for (const auto& [key, value] : quit[0].items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"level_id", "levels_started", "levels_won", "type", "format",
                                              "is_daily_puzzle", "is_featured", "number_of_words", "time",
                                              "show_wrong_used", "show_word_used", "show_letter_used",
                                              "letter_burst_used", "words_placed"}));
    EXPECT_EQ(quit[0]["words_placed"], 1);
    EXPECT_EQ(quit[0]["show_word_used"], "true");
    EXPECT_EQ(quit[0]["show_wrong_used"], "false");

    // Set just before completing, so that level_won must carry 95 as its time.
    game.InPlay().T = 95;
    game.Complete();
    // The level is one ahead of the crosswords won: one win moves it from 1 to 2.
    EXPECT_EQ(stats.currentLevel.Value(), 2);
    EXPECT_EQ(game.core.BoardKit().vars.levelsCompleted.Value(), 1);
    auto won = game.Events("level_won");
    ASSERT_EQ(won.size(), 1u);
    EXPECT_EQ(won[0].size(), 14u);
    EXPECT_EQ(won[0]["levels_won"], 1);
    EXPECT_EQ(won[0]["time"], 95);
    // The help was used before the quit, so it has to survive leaving and reopening the crossword.
    EXPECT_EQ(won[0]["show_word_used"], "true");
    EXPECT_EQ(won[0]["frenzy_settings"], "regular");
    EXPECT_EQ(std::prev(won[0].end()).key(), "frenzy_settings");
    EXPECT_EQ(game.Events("level_2").size(), 1u);

    // A complete crossword is never quit.
    game.core.Events().onGameScreenLeft.Invoke();
    EXPECT_EQ(game.Events("level_quit").size(), 1u);
  }
  // Only the win reaches the companion file; level_2 was sent as an analytics event and adds no
  // line here.
  EXPECT_EQ(Milestones(dir.Path()), (std::vector<std::string>{"regular_win"}));
  // The counters are kept; the level read back is no milestone reached.
  Game again(dir.Path(), "2026-12-23T10:00");
  // Gives a wrongly repeated milestone time to appear. The single level_2 expected below is the
  // one stored by the first game.
  again.Frames(3);
  EXPECT_EQ(again.core.StatsKit().vars.currentLevel.Value(), 2);
  EXPECT_EQ(again.core.StatsKit().vars.levelsStarted.Value(), 1);
  EXPECT_EQ(again.Events("level_2").size(), 1u);
}

// A store from before the level was kept: the level follows the crosswords won, and reading it is
// no milestone reached (5 is a listed one).
TEST(StatsSubsystemTest, AnOlderStoresLevelFollowsTheCrosswordsWon) {
  test::TempDir dir;
  // Only levels_completed is preset, so the level has to be derived: 4 won gives level 5.
  Game game(dir.Path(), "2026-12-23T09:00", {{"levels_completed", "4"}});
  game.Frames(3);
  EXPECT_EQ(game.core.StatsKit().vars.currentLevel.Value(), 5);
  EXPECT_EQ(game.Events("level_5").size(), 0u);
}

TEST(StatsSubsystemTest, StreakGiftsSendTheirEventsAndMilestones) {
  test::TempDir dir;
  {
    Game game(dir.Path());
    DailyVariables& daily = game.core.DailyKit().vars;
    GameEvents& events = game.core.Events();
    // The four counters get different values (7, 5, 2 and 1), so an event that reads the wrong one
    // shows up in the text.
    game.core.StatsKit().vars.levelsStarted.SetValue(7);
    game.core.BoardKit().vars.levelsCompleted.SetValue(5);
    daily.totalStreaksCompleted.SetValue(2);
    daily.totalGrandStreaksCompleted.SetValue(1);
    // The flag picks the gift: false is the weekly streak, true the grand one. The milestones must
    // follow in this same order.
    events.onStreakGiftGranted.Invoke(false);
    events.onStreakGiftGranted.Invoke(true);
    EXPECT_EQ(game.Events("streak_weekly_completed").at(0).dump(),
              R"({"total_streaks_completed":2,"levels_started":7,"levels_won":5})");
    EXPECT_EQ(game.Events("streak_grand_weekly_completed").at(0).dump(),
              R"({"total_grand_streaks_completed":1,"levels_started":7,"levels_won":5})");
  }
  EXPECT_EQ(Milestones(dir.Path()), (std::vector<std::string>{"streak_gift", "grand_streak_gift"}));
}

// A Mini won outside a pack is a mini win; a pack's crossword is no win for the companion app,
// and a player's counters reach a level milestone only on the listed numbers.
TEST(StatsSubsystemTest, CompanionWinsAndLevelMilestonesFollowWhatWasWon) {
  test::TempDir dir;
  {
    Game game(dir.Path());
    ASSERT_TRUE(game.core.Levels().StartTodayDailyLevel(DailyChallengeType::Mini));
    game.Complete();
    ASSERT_TRUE(game.core.Levels().StartTodayDailyLevel(DailyChallengeType::Classic));
    // Set after the start and before the win, which makes level_won report the type "pack" and
    // keeps the companion file at the Mini's line.
    game.InPlay().P = true;  // as a pack's crossword
    game.Complete();
    // A pack's crossword still raises the level: 1 plus two wins is 3.
    EXPECT_EQ(game.core.StatsKit().vars.currentLevel.Value(), 3);
    EXPECT_EQ(game.Events("level_won").at(1)["type"], "pack");
    // Set directly, without a win; the frames after it give an event time to be sent, so that
    // finding no level_4 means something.
    game.core.StatsKit().vars.currentLevel.SetValue(4);  // not listed
    game.Frames(2);
    EXPECT_EQ(game.Events("level_2").size(), 1u);
    EXPECT_EQ(game.Events("level_3").size(), 1u);
    EXPECT_EQ(game.Events("level_4").size(), 0u);
  }
  EXPECT_EQ(Milestones(dir.Path()), (std::vector<std::string>{"mini_win"}));
}

TEST(StatsSubsystemTest, TheFiguresReadTheSavedGamesByKindAndTheDailyStreaks) {
  test::TempDir dir;
  Game game(dir.Path());
  // Every record finishes on 22 December at 20:00, the evening before the game's fixed time, so
  // all of them count in the latest week.
  auto record = [](std::string id, CrosswordType type, bool pack, int seconds) {
    CompletedGameData finished;
    finished.id = std::move(id);
    finished.ct = type;
    finished.p = pack;
    finished.t = seconds;
    finished.ft = DateTime::FromCivil(2026, 12, 22, 20, 0).UnixSeconds();
    return finished;
  };
  // A reference into the game's own saved games, so the records added here are what Figures()
  // reads.
  CompletedGames& saved = game.core.LevelsKit().vars.completedGames.LangValue();
  // The ids are distinct because they are the map's keys. Both mastery records carry the type
  // Classic, so only their ids can tell them apart from a Classic.
  for (CompletedGameData g : {record("onboarding-1-mastery", CrosswordType::Classic, false, 400),
                              record("2026_12_20_Mastery", CrosswordType::Classic, false, 300),
                              record("2026_12_21_Mini", CrosswordType::Mini, false, 50),
                              record("a-crossword-file", CrosswordType::Mini, false, 70),
                              record("2026_12_19_Classic", CrosswordType::Classic, false, 610),
                              record("wildlife_2", CrosswordType::Mini, true, 40)})
    saved[g.id] = g;
  game.core.DailyKit().vars.currentDailyStreak.SetValue(3);
  game.core.DailyKit().vars.currentDailyTopStreak.SetValue(5);
  const PlayerStats stats = game.core.StatsKit().Figures();
  EXPECT_EQ(stats.Of(StatsCategory::Mastery).solved, 2);
  // From 400 and 300 seconds the best is 300 and the average 700 / 2 = 350.
  EXPECT_EQ(stats.Of(StatsCategory::Mastery).bestSeconds, 300);
  EXPECT_EQ(stats.Of(StatsCategory::Mastery).averageSeconds, 350);
  // The two Minis outside a pack; wildlife_2 is a Mini too but counts under Packs alone.
  EXPECT_EQ(stats.Of(StatsCategory::Mini).solved, 2);
  EXPECT_EQ(stats.Of(StatsCategory::Classic).solved, 1);
  EXPECT_EQ(stats.Of(StatsCategory::Packs).solved, 1);
  EXPECT_EQ(stats.currentStreak, 3);
  EXPECT_EQ(stats.longestStreak, 5);
  // The week counts all six records whatever their kind: 2 Mastery, 2 Mini, 1 Classic and 1 from a
  // pack.
  EXPECT_EQ(stats.weeks.back().solves, 6);
}

}  // namespace
}  // namespace cw
