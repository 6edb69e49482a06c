/*
 * Runs a level manager against in-memory variables and recording fakes, and pins down its level
 * ids, starting and reopening, completion, unlocking by coins or advertisement, packs,
 * notifications, overrides and onboarding. A test usually ships crosswords and sets variables,
 * calls Make, opens a level, then reads the saved-game variables, the event counters and the
 * fakes. Work the manager puts off to a later frame runs when the test steps the scheduler, so
 * some checks stand on both sides of a Step. The level entry point is static state that outlives a
 * fixture, so several tests end by setting it back to None.
 */
#include "levels/LevelManager.h"

#include <gtest/gtest.h>

#include "LevelManagerTestSupport.h"
#include "levels/LevelEntryPointHelper.h"

namespace cw::test {
namespace {

// Must be the same day as the start of the fixture's clock (23 December 2026, 10:00), or "today"
// here and "today" in the manager drift apart.
const DateTime kToday = DateTime::FromCivil(2026, 12, 23);
// Three days before today but in the same month, so its crossword falls in category "2026_12" and
// is locked until it is unlocked or started.
const DateTime kPastDay = DateTime::FromCivil(2026, 12, 20);

TEST(LevelManagerIds, LevelIdsDatesTypesAndFallbacks) {
  // Month and day are padded to two digits: 1 May gives "05_01", not "5_1".
  EXPECT_EQ(LevelManager::GetLevelId(DateTime::FromCivil(2024, 5, 1), DailyChallengeType::Mini), "2024_05_01_Mini");

  struct DateCase {
    std::string id;
    std::optional<DateTime> date;
  };
  // Either separator is accepted and the type suffix may be absent, but the digits must match the
  // padded form and name a real day.
  const std::vector<DateCase> dates = {
      {"2024_05_01_Mini", DateTime::FromCivil(2024, 5, 1)},
      {"2024-05-01_Mini", DateTime::FromCivil(2024, 5, 1)},
      {"2024_05_01", DateTime::FromCivil(2024, 5, 1)},
      {"animals_3", std::nullopt},
      {"", std::nullopt},
      {"2024_02_30_Classic", std::nullopt},  // no such day: not rolled into March
      {"2024_5_1_Classic", std::nullopt},    // exact form only
  };
  for (const auto& c : dates) EXPECT_EQ(LevelManager::GetDateFromLevelId(c.id), c.date) << c.id;

  EXPECT_EQ(LevelManager::GetDailyChallengeTypeFromId("2024_05_01_Mastery"), DailyChallengeType::Mastery);
  EXPECT_EQ(LevelManager::GetDailyChallengeTypeFromId("animals_3"), std::nullopt);
  // The suffix is matched with its case: "classic" is not "Classic".
  EXPECT_EQ(LevelManager::GetDailyChallengeTypeFromId("2024_05_01_classic"), std::nullopt);
  EXPECT_EQ(LevelManager::GetDailyChallengeTypeFromId(""), std::nullopt);

  // The fallback swaps the separators inside the date only; the underscore before the type stays.
  // Ids without a date come back unchanged.
  EXPECT_EQ(LevelManager::GetFallbackLevelId("2024_05_01_Classic"), "2024-05-01_Classic");
  EXPECT_EQ(LevelManager::GetFallbackLevelId("2024-05-01_Classic"), "2024_05_01_Classic");
  EXPECT_EQ(LevelManager::GetFallbackLevelId("animals_3"), "animals_3");
  EXPECT_EQ(LevelManager::GetFallbackLevelId("placeholder"), "placeholder");

  // Built from the parsed date and type, month first, so both spellings of an id share one
  // purchase name and an unlock holds for either.
  EXPECT_EQ(LevelManager::GetPurchaseName("2024_05_01_Classic"), "05/01/2024 00:00:00 [Classic]");
  EXPECT_EQ(LevelManager::GetPurchaseName("2024-05-01_Classic"), "05/01/2024 00:00:00 [Classic]");
  EXPECT_EQ(LevelManager::GetPurchaseName("animals_3"), std::nullopt);
}

TEST(LevelEntryPointHelperTest, AnalyticsNames) {
  LevelEntryPointHelper::SetLevelEntryPoint(LevelEntryPoint::Calendar);
  // The overload without an argument names the stored entry point; the one with an argument leaves
  // the stored value out of it.
  EXPECT_EQ(LevelEntryPointHelper::GetEntryPointName(), "calendar");
  EXPECT_EQ(LevelEntryPointHelper::GetEntryPointName(LevelEntryPoint::HomeCWDOfDay), "home_cwd_of_day");
  EXPECT_EQ(LevelEntryPointHelper::GetEntryPointName(LevelEntryPoint::WelcomeSpecials), "welcome_specials");
  EXPECT_EQ(LevelEntryPointHelper::GetEntryPointName(LevelEntryPoint::None), "");
  // Put back because the value is static and would otherwise carry over into the next test of the
  // same process.
  LevelEntryPointHelper::SetValue(LevelEntryPoint::None);
}

class LevelManagerTest : public ::testing::Test {
 protected:
  LevelManagerFixture f;
  // Declared after the fixture, so it is constructed once the fixture stands and is destroyed
  // before the fixture is torn down.
  LogCapture logs;
};

TEST_F(LevelManagerTest, FirstStartCreatesTheGameAndRaisesStartEventsOnce) {
  f.ShipDaily(kPastDay, DailyChallengeType::Classic);
  auto& manager = f.Make();
  // Subscribed before the first opening, so the counts below cover both the first start and the
  // reopening.
  EventCounter started(f.onLevelStarted), newGame(f.onNewGameStarted), loaded(f.onGameLoaded),
      shown(f.onGameScreenShowed);
  const std::string id = "2026_12_20_Classic";

  ASSERT_TRUE(f.OpenDaily(kPastDay, DailyChallengeType::Classic));
  EXPECT_TRUE(f.active.ContainsGame(id));
  EXPECT_EQ(manager.ActiveLevelData()->Id, id);
  // CalT follows the crossword's own day, the 20th, while StT follows the clock, which stands at
  // the 23rd.
  EXPECT_EQ(manager.ActiveLevelData()->CalT, GameTimeSystem::Timestamp(kPastDay));
  EXPECT_EQ(manager.ActiveLevelData()->StT, f.timeService.UtcTimestamp());
  EXPECT_TRUE(manager.ActiveLevelData()->O);
  EXPECT_EQ(manager.ActiveDailyChallengeType(), DailyChallengeType::Classic);
  EXPECT_EQ(f.navigator.shown, "Game");
  // Exactly one build, and it was asked for an unsolved board.
  EXPECT_EQ(f.board->calls, std::vector<bool>{false});
  EXPECT_EQ(started.count, 1);
  EXPECT_EQ(newGame.count, 1);
  EXPECT_EQ(loaded.count, 1);
  EXPECT_EQ(shown.count, 1);
  // The calendar is keyed by the month category. The size is asserted first because the next line
  // indexes the list.
  ASSERT_EQ(f.calendar.LangValue()["2026_12"].Levels.size(), 1u);
  EXPECT_EQ(f.calendar.LangValue()["2026_12"].Levels[0].id, id);

  // Played for a while, left, and reopened from the games in progress.
  manager.ActiveLevelData()->T = 30;
  // Leaves the game screen, so that "Game" further down can only come from the reopening.
  f.navigator.ShowMain();
  auto game = manager.GetActiveGameData(id);
  ASSERT_TRUE(game);
  ASSERT_TRUE(manager.LoadLevelAndShowGame(*game));
  // Compares addresses: reopening must continue the saved game object itself, since progress
  // written to a copy would not reach the store.
  EXPECT_EQ(manager.ActiveLevelData().get(), game.get());
  EXPECT_EQ(f.navigator.shown, "Game");
  EXPECT_EQ(started.count, 1);
  EXPECT_EQ(newGame.count, 1);
  // The loaded event comes with each opening of an unfinished game, the started and new-game
  // events only with the first.
  EXPECT_EQ(loaded.count, 2);
  EXPECT_EQ(f.active.LangValue().size(), 1u);
  // Reopening must not list the same day a second time in the calendar.
  EXPECT_EQ(f.calendar.LangValue()["2026_12"].Levels.size(), 1u);
}

TEST_F(LevelManagerTest, ReopeningACompletedDailyShowsItSolvedWithItsResults) {
  f.ShipDaily(kPastDay, DailyChallengeType::Mini);
  auto& manager = f.Make();
  const std::string id = "2026_12_20_Mini";
  ASSERT_TRUE(f.OpenDaily(kPastDay, DailyChallengeType::Mini));
  // Arbitrary values that differ from each other, so the checks after the reopening show that each
  // was carried through completion to its own field.
  manager.ActiveLevelData()->S = 3;
  manager.ActiveLevelData()->T = 42;
  // This also steps one frame, and the game moves from the active to the completed store in that
  // step.
  f.SolveActiveLevel();
  ASSERT_TRUE(manager.HasCompletedGameData(id));
  EXPECT_FALSE(f.active.ContainsGame(id));
  // The rating is given after the game has left the active store, so it has to land on the
  // completed record.
  manager.SetRating(LevelRating::Positive);
  EXPECT_EQ(f.completed.GetGame(id)->R, LevelRating::Positive);

  // Created only after the first play, so they count the events of the reopening alone.
  EventCounter started(f.onLevelStarted), newGame(f.onNewGameStarted), loaded(f.onGameLoaded);
  ASSERT_TRUE(f.OpenDaily(kPastDay, DailyChallengeType::Mini));
  const auto& game = manager.ActiveLevelData();
  EXPECT_EQ(game->Id, id);
  EXPECT_TRUE(game->IsCompleted());
  EXPECT_EQ(game->S, 3);
  EXPECT_EQ(game->T, 42);
  EXPECT_EQ(game->R, LevelRating::Positive);
  // The last build was asked for a solved board.
  EXPECT_EQ(f.board->calls.back(), true);
  // Looking at a solved crossword must not put it back among the games in progress, and none of
  // the start or load events may fire for it.
  EXPECT_TRUE(f.active.LangValue().empty());
  EXPECT_EQ(started.count, 0);
  EXPECT_EQ(newGame.count, 0);
  EXPECT_EQ(loaded.count, 0);
  EXPECT_TRUE(manager.IsGameCompleted(id));
}

TEST_F(LevelManagerTest, LevelCompletionMovesTheGameOnTheNextFrame) {
  f.ShipDaily(kPastDay, DailyChallengeType::Classic);
  auto& manager = f.Make();
  ASSERT_TRUE(f.OpenDaily(kPastDay, DailyChallengeType::Classic));
  // The two halves of a completion are done by hand here, because SolveActiveLevel steps a frame
  // and would hide the state in between.
  manager.ActiveLevelData()->CompleteLevel();
  f.onLevelCompleted.Invoke();
  // The event alone moves nothing; the move waits for the next frame.
  EXPECT_FALSE(manager.HasCompletedGameData("2026_12_20_Classic"));
  f.Step();
  EXPECT_TRUE(manager.HasCompletedGameData("2026_12_20_Classic"));
  // The completed record keeps the crossword's day, not the day it was solved.
  EXPECT_EQ(manager.GetCompletedGameData("2026_12_20_Classic")->cal, GameTimeSystem::Timestamp(kPastDay));
}

TEST_F(LevelManagerTest, AMissingLevelLoadsNothingAndShowsNoOtherLevel) {
  f.ShipDaily(kPastDay, DailyChallengeType::Classic);
  auto& manager = f.Make();
  ASSERT_TRUE(f.OpenDaily(kPastDay, DailyChallengeType::Classic));
  // The successful opening has already built a board, so the later check compares with this number
  // instead of zero.
  const std::size_t boardCalls = f.board->calls.size();
  // With "Main" recorded here, any later move to the game screen would show up in the navigator.
  f.navigator.ShowMain();

  EXPECT_EQ(manager.GetGameDataForDate(kToday, DailyChallengeType::Classic), nullptr);
  LevelData missing;
  missing.Id = "2026_12_21_Classic";
  // Only an id is set and no crossword with that id was shipped, so there is nothing to load.
  EXPECT_FALSE(manager.LoadLevelData(missing, DailyChallengeType::Classic, DateTime::FromCivil(2026, 12, 21), false));
  // The daily of the 20th was opened earlier. After the failed load this call must not fall back
  // to it, so neither the board nor the screen may change.
  manager.LoadGameScreen();
  EXPECT_EQ(f.board->calls.size(), boardCalls);
  EXPECT_EQ(f.navigator.shown, "Main");
  // The pack overload has the same rule: an unknown pack gives false.
  EXPECT_FALSE(manager.LoadLevelData("category_animals", "category_animals_1"));
}

TEST_F(LevelManagerTest, StartingAnUnlockedPastCrosswordDropsItsPurchaseName) {
  f.ShipDaily(kPastDay, DailyChallengeType::Classic);
  auto& manager = f.Make();
  const std::string id = "2026_12_20_Classic";
  // A past day starts out locked even though its crossword is on the device.
  EXPECT_FALSE(manager.CanPlayGame(id));
  manager.MarkGamePurchased(id);
  EXPECT_TRUE(manager.CanPlayGame(id));
  // The unlock is stored under the purchase name, not under the level id.
  EXPECT_TRUE(manager.IsCrosswordPurchased(LevelManager::GetPurchaseName(id)));

  ASSERT_TRUE(f.OpenDaily(kPastDay, DailyChallengeType::Classic));
  // Starting the game uses up the stored name. The crossword stays playable without it because the
  // game is now in progress.
  EXPECT_FALSE(manager.IsCrosswordPurchased(LevelManager::GetPurchaseName(id)));
  EXPECT_TRUE(manager.CanPlayGame(id));
  // Ids without a date have no purchase name, and no name counts as not purchased.
  EXPECT_FALSE(manager.IsCrosswordPurchased(std::nullopt));
}

TEST_F(LevelManagerTest, UnlockingDaysCostsTheirNumberTimesTheSingleCost) {
  auto& manager = f.Make();
  // None of these days has a crossword shipped: buying and the playable check work from the ids
  // alone.
  const std::vector<DateTime> days = {DateTime::FromCivil(2026, 12, 1), DateTime::FromCivil(2026, 12, 2),
                                      DateTime::FromCivil(2026, 12, 3)};
  int completions = 0;

  // Three days cost 3 * 50 = 150, so 149 coins are one short and the whole purchase must fail, not
  // just its last day.
  f.coins.balance = 3 * LevelManagerFixture::kSingleGameCost - 1;
  manager.PurchaseGames(days, DailyChallengeType::Mini, [&] { ++completions; });
  // Two frames leave time for a late completion, so a count of 0 shows that none was queued.
  f.Step(2);
  EXPECT_EQ(f.navigator.shown, "Shop");
  EXPECT_EQ(f.coins.balance, 3 * LevelManagerFixture::kSingleGameCost - 1);
  EXPECT_EQ(completions, 0);
  for (const auto& day : days) EXPECT_FALSE(manager.CanPlayGame(LevelManager::GetLevelId(day, DailyChallengeType::Mini)));

  f.coins.balance = 200;
  manager.PurchaseGames(days, DailyChallengeType::Mini, [&] { ++completions; });
  // One spend of 150 covers all the days, not three spends of 50. From 200 coins, 50 remain.
  ASSERT_EQ(f.coins.spends.back(), std::make_pair(3 * LevelManagerFixture::kSingleGameCost, std::string("purchase_games")));
  EXPECT_EQ(f.coins.balance, 200 - 3 * LevelManagerFixture::kSingleGameCost);
  for (const auto& day : days) EXPECT_TRUE(manager.CanPlayGame(LevelManager::GetLevelId(day, DailyChallengeType::Mini)));
  // An unlock belongs to one challenge type: buying the Mini leaves the Classic of the same day
  // locked.
  EXPECT_FALSE(manager.CanPlayGame(LevelManager::GetLevelId(days[0], DailyChallengeType::Classic)));
  EXPECT_EQ(completions, 0);  // on the next frame
  f.Step();
  EXPECT_EQ(completions, 1);

  // Another language has its own unlocks.
  f.language.SetValue(SystemLanguage::German);
  // The ids are the same, but the unlocks are looked up under the language that is current at the
  // time of the call.
  EXPECT_FALSE(manager.CanPlayGame(LevelManager::GetLevelId(days[0], DailyChallengeType::Mini)));
}

TEST_F(LevelManagerTest, WithoutAnEconomyNothingIsUnlockedAndTheShopStaysClosed) {
  auto& manager = f.Make();
  // Make has attached every service already. Attaching again with two pointers cleared takes those
  // services away and keeps the others.
  LevelServices services = f.Services();
  services.coins = nullptr;
  services.rewardedAds = nullptr;
  manager.Attach(services);
  int completions = 0;
  manager.PurchaseGames({DateTime::FromCivil(2026, 12, 1)}, DailyChallengeType::Classic, [&] { ++completions; });
  manager.PurchaseGameWithAd("2026_12_02_Classic", "calendar", [&] { ++completions; });
  // Gives a delayed completion or a delayed change of screen the chance to show before the checks.
  f.Step(2);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(manager.CanPlayGame("2026_12_01_Classic"));
  EXPECT_FALSE(manager.CanPlayGame("2026_12_02_Classic"));
  // No coin resource is not a shortfall: there is nothing to buy coins for.
  EXPECT_EQ(f.navigator.shown, "");
  EXPECT_TRUE(logs.Has(LogSeverity::Error, "no coin resource attached"));
  EXPECT_TRUE(logs.Has(LogSeverity::Error, "no rewarded advertisements attached"));
}

// Nothing attached at all: every path runs on the stand-ins, does what it can without the missing
// service and logs what was missing. The rows run in order on one manager.
TEST_F(LevelManagerTest, WithNoServicesEveryPathRunsAndLogsWhatIsMissing) {
  f.ShipDaily(kPastDay, DailyChallengeType::Classic);
  f.Ship(RemoteLevelType::ThemedPack, "category_animals", MakeLevel(f.cipher, "category_animals_1", "category_animals"));
  // No Attach call is made at all, so the manager runs on what it was built with.
  auto& manager = f.Make(/*withServices=*/false);
  EventCounter shown(f.onGameScreenShowed), started(f.onLevelStarted);
  int completions = 0;
  // One step of the sequence with the log line it must produce. An empty `logged` reverses the
  // check: that row must log no warning.
  struct Row {
    std::string name;
    std::function<void()> run;
    LogSeverity severity;
    std::string logged;
  };
  // The order matters because later rows build on earlier ones: the row about incorrect tiles, for
  // example, needs the daily that the row before it opened.
  const std::vector<Row> rows = {
      {"no pack is active: home", [&] { manager.StartNextPackLevel(); }, LogSeverity::Warning, "no main screen attached"},
      {"a daily opens and its events follow, without a board",
       [&] {
         EXPECT_TRUE(f.OpenDaily(kPastDay, DailyChallengeType::Classic));
         EXPECT_EQ(manager.ActiveLevelData()->Id, "2026_12_20_Classic");
         EXPECT_TRUE(f.active.ContainsGame("2026_12_20_Classic"));
         // Tiles are built by the board, so without one the level is active but has no cells.
         EXPECT_TRUE(manager.ActiveLevelData()->Tiles.empty());
         // Checked before the frame steps below, so the events must be raised within the opening
         // call itself.
         EXPECT_EQ(shown.count, 1);
         EXPECT_EQ(started.count, 1);
       },
       LogSeverity::Warning, "no board attached; the puzzle is not built"},
      {"the order of incorrect tiles comes from the manager's own source",
       [&] {
         // Stands in for the absent board. The crossword is "CAT" and no letter is entered, so all
         // 3 tiles count as incorrect.
         manager.ActiveLevelData()->BuildTiles(false);
         EXPECT_EQ(manager.GetIncorrectTiles().size(), 3u);
       },
       LogSeverity::Debug, ""},
      {"a pack game keeps its pack in the manager",
       [&] {
         // A failed ASSERT leaves only this lambda; the log check of the row and the rows after it
         // still run.
         ASSERT_TRUE(manager.LoadLevelData("category_animals", "category_animals_1"));
         // Loading a pack level does not yet set the active pack; loading the game and showing it
         // does.
         EXPECT_EQ(manager.ActivePack(), std::nullopt);
         auto game = manager.GetActiveGameData("category_animals_1");
         ASSERT_TRUE(game);
         EXPECT_TRUE(manager.LoadLevelAndShowGame(*game));
         EXPECT_EQ(manager.ActivePack(), "category_animals");
       },
       LogSeverity::Warning, "no board attached"},
      {"an offer is stored without a popup",
       [&] {
         PurchasableCrosswordData offer;
         offer.Id = "2026_12_02_Classic";
         // The offer has to be kept even though no popup can be opened for it.
         manager.TryPurchaseGame(offer);
         EXPECT_EQ(f.purchasable.Value().Id, "2026_12_02_Classic");
       },
       LogSeverity::Warning, "no unlock popup attached"},
      {"coins: nothing spent or unlocked",
       [&] {
         manager.PurchaseGames({DateTime::FromCivil(2026, 12, 1)}, DailyChallengeType::Classic, [&] { ++completions; });
         EXPECT_FALSE(manager.CanPlayGame("2026_12_01_Classic"));
       },
       LogSeverity::Error, "no coin resource attached; nothing unlocked"},
      {"an advertisement: none shown, nothing unlocked",
       [&] {
         manager.PurchaseGameWithAd("2026_12_02_Classic", "calendar", [&] { ++completions; });
         EXPECT_FALSE(manager.CanPlayGame("2026_12_02_Classic"));
       },
       LogSeverity::Error, "no rewarded advertisements attached"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh capture for each row, so a message logged by an earlier row cannot satisfy a later
    // one.
    test::LogCapture rowLogs;
    row.run();
    // Stepped inside the capture, so messages from work put off to the next frames still count for
    // this row.
    f.Step(2);
    if (!row.logged.empty()) EXPECT_TRUE(rowLogs.Has(row.severity, row.logged));
    else EXPECT_EQ(rowLogs.Count(LogSeverity::Warning), 0u);
  }
  EXPECT_EQ(completions, 0);
  // Without a coin resource the manager must not treat the purchase as a shortfall, which would
  // lead it to the shop.
  EXPECT_FALSE(logs.Contains("no shop attached"));
}

// Draws through a seeded source and counts them.
class CountingRandom final : public IRandom {
 public:
  explicit CountingRandom(std::uint64_t seed) : _random(seed) {}
  // Both kinds of draw raise the same counter, so the test does not depend on which one the
  // manager uses.
  double Value() override {
    ++draws;
    return _random.Value();
  }
  int Range(int minInclusive, int maxExclusive) override {
    ++draws;
    return _random.Range(minInclusive, maxExclusive);
  }
  // Above zero means that the manager drew from this source and not from its own.
  int draws = 0;

 private:
  StdRandom _random;
};

TEST_F(LevelManagerTest, TheOrderOfIncorrectTilesReplaysFromAnAttachedSeed) {
  constexpr std::uint64_t kSeed = 20261223;
  SCOPED_TRACE("seed " + std::to_string(kSeed));
  // Ten letters have 3,628,800 orders, so two seeds hardly ever agree by chance. The usual three
  // letters have only 6.
  f.ShipDaily(kPastDay, DailyChallengeType::Classic, "CROSSWORDS");
  auto& manager = f.Make();
  ASSERT_TRUE(f.OpenDaily(kPastDay, DailyChallengeType::Classic));
  // Attaches a newly seeded source, reads the order once and detaches the source again. Each call
  // starts from the seed itself, which is what makes the order repeatable.
  const auto orderFrom = [&](std::uint64_t seed) {
    CountingRandom random(seed);
    f.random = &random;
    manager.Attach(f.Services());
    auto tiles = manager.GetIncorrectTiles();
    EXPECT_GT(random.draws, 0);
    // The source is a local of this lambda, so it must be detached by a second Attach before it
    // goes out of scope, or the manager would keep a pointer to a dead object.
    f.random = nullptr;
    manager.Attach(f.Services());
    return tiles;
  };
  const std::vector<Tile*> order = orderFrom(kSeed);
  // The level is not rebuilt between the calls, so the tile pointers stay the same and comparing
  // them compares the order alone.
  EXPECT_EQ(orderFrom(kSeed), order);
  EXPECT_NE(orderFrom(kSeed + 1), order);
  // Still the incorrect tiles, each once.
  std::vector<Tile*> sorted = order, tiles;
  // No letter has been entered, so the incorrect tiles are all the tiles of the level.
  for (const auto& tile : manager.ActiveLevelData()->Tiles) tiles.push_back(tile.get());
  // Sorting both lists by address removes the order; a missing or repeated tile would still make
  // them differ.
  std::sort(sorted.begin(), sorted.end());
  std::sort(tiles.begin(), tiles.end());
  EXPECT_EQ(sorted, tiles);
}

TEST_F(LevelManagerTest, UnlockingWithAnAdNeedsTheReward) {
  auto& manager = f.Make();
  int completions = 0;
  // The advertisement is shown and ends without a reward, which must leave the crossword locked.
  f.ads.rewards = false;
  manager.PurchaseGameWithAd("2026_12_02_Classic", "featured_game_clicked", [&] { ++completions; });
  EXPECT_FALSE(manager.CanPlayGame("2026_12_02_Classic"));
  f.ads.rewards = true;
  manager.PurchaseGameWithAd("2026_12_02_Classic", "featured_game_clicked", [&] { ++completions; });
  EXPECT_TRUE(manager.CanPlayGame("2026_12_02_Classic"));
  // Only the rewarded attempt completes. No Step is needed, because the fake answers within the
  // call, whereas a coin purchase completes a frame later.
  EXPECT_EQ(completions, 1);
  // The placement is passed on as given, also for the attempt without a reward.
  EXPECT_EQ(f.ads.placements, (std::vector<std::string>{"featured_game_clicked", "featured_game_clicked"}));
}

TEST_F(LevelManagerTest, TryPurchaseGameStoresTheOfferAndOpensThePopup) {
  auto& manager = f.Make();
  PurchasableCrosswordData offer;
  offer.Id = "2026_12_02_Classic";
  offer.Category = "2026_12";
  offer.Date = DateTime::FromCivil(2026, 12, 2);
  // With the services attached, the same call that only stored the offer in the test without
  // services also opens the unlock screen.
  manager.TryPurchaseGame(offer);
  EXPECT_EQ(f.purchasable.Value().Id, "2026_12_02_Classic");
  EXPECT_EQ(f.navigator.shown, "Unlock");
}

// Locked: the earlier days of the month whose crossword is on the device and cannot be played
// yet. A day with no crossword at all is never locked (unlocking it would charge for nothing).
TEST_F(LevelManagerTest, LockedDaysOfAMonthAreTheEarlierOnesWithACrosswordNotYetPlayable) {
  // The days run up to yesterday. The 10th is left out to have an earlier day without a crossword.
  for (int day = 1; day <= 22; ++day)
    if (day != 10) f.ShipDaily(DateTime::FromCivil(2026, 12, day), DailyChallengeType::Classic);
  auto& manager = f.Make();
  // Makes the 20th a game in progress, which is playable and so not locked.
  ASSERT_TRUE(f.OpenDaily(kPastDay, DailyChallengeType::Classic));
  manager.MarkGamePurchased("2026_12_05_Classic");

  auto locked = manager.GetLockedGamesForMonth(DateTime::FromCivil(2026, 12, 1), DailyChallengeType::Classic);
  // The count is 22 - 3 = 19. It is asserted because front and back below need a list that is not
  // empty.
  ASSERT_EQ(locked.size(), 19u);  // 1 to 22 December, less the 5th (unlocked), the 10th (none), the 20th (active)
  EXPECT_EQ(locked.front(), DateTime::FromCivil(2026, 12, 1));
  EXPECT_EQ(locked.back(), DateTime::FromCivil(2026, 12, 22));
  for (const auto& day : locked) {
    EXPECT_LT(day, kToday);
    EXPECT_NE(day, DateTime::FromCivil(2026, 12, 5));
    EXPECT_NE(day, DateTime::FromCivil(2026, 12, 10));
    EXPECT_NE(day, kPastDay);
  }
  EXPECT_TRUE(manager.GetLockedGamesForMonth(DateTime::FromCivil(2026, 11, 1), DailyChallengeType::Mini).empty())
      << "a month with no crossword on the device";
  // The month has crosswords, but no Mini among them: the type is looked at as well as the month.
  EXPECT_TRUE(manager.GetLockedGamesForMonth(kToday, DailyChallengeType::Mini).empty());
}

TEST_F(LevelManagerTest, NextPackLevelIsTheFirstUnfinishedOne) {
  // Both levels go into the same category, and the order in which they are shipped is the order
  // the pack is expected to follow.
  f.Ship(RemoteLevelType::ThemedPack, "category_animals", MakeLevel(f.cipher, "category_animals_1", "category_animals"));
  f.Ship(RemoteLevelType::ThemedPack, "category_animals", MakeLevel(f.cipher, "category_animals_2", "category_animals", "DOG"));
  auto& manager = f.Make();

  ASSERT_TRUE(manager.LoadLevelData("category_animals", "category_animals_1"));
  manager.LoadGameScreen();
  EXPECT_TRUE(manager.ActiveLevelData()->P);
  // A pack level is no daily, so no challenge type is active.
  EXPECT_EQ(manager.ActiveDailyChallengeType(), std::nullopt);
  auto game = manager.GetActiveGameData("category_animals_1");
  // Opened again through its saved game, since this is the call that sets the active pack that the
  // next-level lookup relies on.
  ASSERT_TRUE(manager.LoadLevelAndShowGame(*game));
  EXPECT_EQ(manager.ActivePack(), "category_animals");
  f.SolveActiveLevel();
  // The first level is now completed, so the lookup passes over it.
  EXPECT_EQ(manager.GetNextPackLevelId(), "category_animals_2");

  manager.StartNextPackLevel();
  EXPECT_EQ(manager.ActiveLevelData()->Id, "category_animals_2");
  EXPECT_EQ(f.navigator.shown, "Game");
  f.SolveActiveLevel();
  // With both levels completed nothing is left, and starting the next one leads to the main screen
  // instead.
  EXPECT_EQ(manager.GetNextPackLevelId(), std::nullopt);
  manager.StartNextPackLevel();
  EXPECT_EQ(f.navigator.shown, "Main");
}

TEST_F(LevelManagerTest, ANotificationOpensTheGameAndSelectsTheWordOfItsClue) {
  const std::string id = "2026_12_20_Classic";
  // Two words start in the same cell here, so the cell alone cannot tell which word was selected;
  // the clue has to decide.
  f.Ship(RemoteLevelType::Daily, "2026_12", CrossingLevel(f.cipher, id, "2026_12"));
  auto& manager = f.Make();
  ASSERT_TRUE(f.OpenDaily(kPastDay, DailyChallengeType::Classic));
  f.navigator.ShowMain();

  manager.LoadActiveGameAndSelectWord(id, "Milk giver");
  EXPECT_EQ(f.navigator.shown, "Game");
  // The selection is read one frame after the game screen was opened.
  f.Step();
  const auto& game = manager.ActiveLevelData();
  EXPECT_EQ(game->D, WordDirection::Down);
  ASSERT_NE(game->SelectedTile(), nullptr);
  // COW begins at the first cell, which it shares with CAT. The Down direction checked above tells
  // the two apart.
  EXPECT_EQ(game->SelectedTile(), game->GetTile(0, 0));
  EXPECT_EQ(game->SW.size(), 3u);

  // Not an active game: nothing opens.
  f.navigator.ShowMain();
  // No game was ever started for the 19th, so there is none to open, whatever the clue says.
  manager.LoadActiveGameAndSelectWord("2026_12_19_Classic", "Milk giver");
  EXPECT_EQ(f.navigator.shown, "Main");
}

TEST_F(LevelManagerTest, IncorrectTilesAreTheEmptyAndWrongOnes) {
  f.ShipDaily(kPastDay, DailyChallengeType::Classic, "CATS");
  auto& manager = f.Make();
  ASSERT_TRUE(f.OpenDaily(kPastDay, DailyChallengeType::Classic));
  auto& tiles = manager.ActiveLevelData()->Tiles;
  // Of C, A, T, S the first tile is right, the second holds X instead of A and the last two stay
  // empty, so 4 - 1 = 3 are incorrect.
  tiles[0]->SetLetterInput("C");
  tiles[1]->SetLetterInput("X");
  auto incorrect = manager.GetIncorrectTiles();
  EXPECT_EQ(incorrect.size(), 3u);
  EXPECT_EQ(std::count(incorrect.begin(), incorrect.end(), tiles[0].get()), 0);
}

TEST_F(LevelManagerTest, OverriddenDailyIdsAreLookedUpAsTheirReplacement) {
  // Only this older day is on the device. Today has no crossword until the override points to this
  // one.
  f.ShipDaily(DateTime::FromCivil(2024, 2, 3), DailyChallengeType::Classic, "OWL");
  auto& manager = f.Make();
  const std::string today = LevelManager::GetLevelId(kToday, DailyChallengeType::Classic);
  EXPECT_FALSE(manager.HasDailyGameDataAvailable(kToday, DailyChallengeType::Classic));

  // Set after Make, so the manager has to ask the overrides at each lookup and not just at the
  // start.
  f.overrides->OverrideLevel(today, "2024_02_03_Classic");
  EXPECT_TRUE(manager.HasDailyGameDataAvailable(kToday, DailyChallengeType::Classic));
  auto level = manager.GetGameDataForDate(kToday, DailyChallengeType::Classic);
  ASSERT_TRUE(level);
  EXPECT_EQ(level->Id, "2024_02_03_Classic");
  // The level comes from 2024 but is loaded for today's date, as when the player taps today.
  ASSERT_TRUE(manager.LoadLevelData(*level, DailyChallengeType::Classic, kToday, false));
  // The game keeps the id of its replacement and is still found under today's id, because the
  // lookup goes through the override.
  EXPECT_TRUE(manager.HasActiveGameData(today));
  EXPECT_EQ(manager.GetActiveGameData(today)->Id, "2024_02_03_Classic");
}

// The home's today row shows the crossword the tap opens, also while onboarding lasts and an
// override already stands for today's id; and today's id counts in either date form.
TEST_F(LevelManagerTest, TodaysRowLevelIsTheOneTheTapOpens) {
  f.onboardingEnabled.SetValue(true);
  f.levelsData.SetValue({{Serialized(MakeLevel(f.cipher, "ob-1-classic", "category_popculture", "CAT")),
                          Serialized(MakeLevel(f.cipher, "ob-1-mini", "category_popculture", "DOG")),
                          Serialized(MakeLevel(f.cipher, "ob-2-classic", "category_wildlife", "OWL"))}});
  f.levelsOrder.SetValue({{"1_Day", {"ob-1-classic", "ob-1-mini", ""}}, {"2_Day", {"ob-2-classic", "", ""}}});
  // Today's regular daily is on the device too, so the check below shows that onboarding goes
  // before it.
  f.ShipDaily(kToday, DailyChallengeType::Classic, "EEL");
  f.ShipDaily(DateTime::FromCivil(2024, 2, 3), DailyChallengeType::Classic, "OWL");
  auto& manager = f.Make();
  ASSERT_TRUE(manager.IsInOnboarding());
  // One played day is the fixture's default, so the first entry of "1_Day" is chosen.
  EXPECT_EQ(manager.GetTodayDailyLevel(DailyChallengeType::Classic)->Id, "ob-1-classic");

  // An override for today's id goes before the onboarding crossword as well.
  f.overrides->OverrideLevel(LevelManager::GetLevelId(kToday, DailyChallengeType::Classic), "2024_02_03_Classic");
  auto row = manager.GetTodayDailyLevel(DailyChallengeType::Classic);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->Id, "2024_02_03_Classic");
  ASSERT_TRUE(manager.StartTodayDailyLevel(DailyChallengeType::Classic));
  // The row and the tap must agree, or the home would announce one crossword and open another.
  EXPECT_EQ(manager.ActiveLevelData()->Id, row->Id);

  // The order above lists only two days, so three played days end the onboarding.
  f.playedDays.SetValue(3);
  ASSERT_FALSE(manager.IsInOnboarding());
  LevelData daily;
  for (const char* id : {"2026_12_23_Classic", "2026-12-23_Classic"}) {
    daily.Id = id;
    EXPECT_TRUE(manager.IsDailyChallengeGame(daily)) << id;
  }
  // Yesterday in the hyphen form: the date decides, and the spelling makes no difference.
  daily.Id = "2026-12-22_Classic";
  EXPECT_FALSE(manager.IsDailyChallengeGame(daily));
  // Starting today's level set the static entry point, so it is cleared for the tests that follow.
  LevelEntryPointHelper::SetValue(LevelEntryPoint::None);
}

TEST_F(LevelManagerTest, TodayInOnboardingPlaysTheDaysOnboardingCrossword) {
  f.onboardingEnabled.SetValue(true);
  f.levelsData.SetValue({{Serialized(MakeLevel(f.cipher, "ob-1-classic", "category_popculture", "CAT")),
                          Serialized(MakeLevel(f.cipher, "ob-1-mini", "category_popculture", "DOG")),
                          Serialized(MakeLevel(f.cipher, "ob-2-classic", "category_wildlife", "OWL"))}});
  f.levelsOrder.SetValue({{"1_Day", {"ob-1-classic", "ob-1-mini", ""}}, {"2_Day", {"ob-2-classic", "", ""}}});
  // A different answer from the onboarding crosswords, and present so that a wrong choice of
  // source could succeed and be noticed.
  f.ShipDaily(kToday, DailyChallengeType::Classic, "EEL");
  auto& manager = f.Make();
  EXPECT_TRUE(manager.IsInOnboarding());

  ASSERT_TRUE(manager.StartTodayDailyLevel(DailyChallengeType::Classic));
  // Starting from the today row records where the player came from.
  EXPECT_EQ(LevelEntryPointHelper::Value(), LevelEntryPoint::HomeCWDOfDay);
  const auto& game = manager.ActiveLevelData();
  EXPECT_EQ(game->Id, "ob-1-classic");
  EXPECT_TRUE(game->isTutorial);
  EXPECT_EQ(manager.ActiveDailyChallengeType(), DailyChallengeType::Classic);
  // The id "ob-1-classic" has no date, yet the crossword counts as today's challenge while it
  // takes that place.
  EXPECT_TRUE(manager.IsDailyChallengeGame(*game));
  // Today's daily id now stands for the onboarding crossword.
  EXPECT_EQ(f.overrides->GetOverridenLevel("2026_12_23_Classic"), "ob-1-classic");
  // Found through the override that the start has just stored, although the game is saved with its
  // onboarding id.
  EXPECT_TRUE(manager.HasActiveGameData("2026_12_23_Classic"));
  EXPECT_EQ(manager.GetGameDataForDate(kToday, DailyChallengeType::Classic)->Id, "ob-1-classic");

  // Reopened the same day: the same game.
  f.navigator.ShowMain();
  ASSERT_TRUE(manager.StartTodayDailyLevel(DailyChallengeType::Classic));
  EXPECT_EQ(manager.ActiveLevelData()->Id, "ob-1-classic");
  // A second entry would mean that the tap had started the crossword over.
  EXPECT_EQ(f.active.LangValue().size(), 1u);

  // Past the onboarding days, today's daily comes from the level store and is today's challenge.
  f.playedDays.SetValue(3);
  EXPECT_FALSE(manager.IsInOnboarding());
  LevelData daily;
  daily.Id = "2026_12_23_Classic";
  EXPECT_TRUE(manager.IsDailyChallengeGame(daily));
  // With onboarding over, the day before is no longer mistaken for today's challenge.
  daily.Id = "2026_12_22_Classic";
  EXPECT_FALSE(manager.IsDailyChallengeGame(daily));
  LevelEntryPointHelper::SetValue(LevelEntryPoint::None);
}

}  // namespace
}  // namespace cw::test
