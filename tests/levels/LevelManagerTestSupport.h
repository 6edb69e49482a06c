/*
 * Holds the fixture and the fakes on which the level manager tests stand. The fixture's
 * constructor creates the variables, points the global game clock at its own time service and
 * loads the saved state; Make then builds the remote store, the onboarding system, the overrides,
 * the manager and the board, in that order, because later ones refer to earlier ones. OpenDaily
 * and SolveActiveLevel follow a player's path: look up, load, show, complete, step a frame. The
 * clock hooks and the tile events are global, so only one fixture may live at a time.
 */
#pragma once
// One level manager over in-memory variables: the saved-games store, the onboarding system, the
// overrides, and a remote level store without a server whose crosswords ship in a temp resources
// folder. The game clock is a fixed device clock the test moves; the board, the coins, the
// rewarded advertisements and the screens are fakes that record what they were asked.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/time/GameTimeSystem.h"
#include "framework/time/TimeService.h"
#include "levels/LevelManager.h"
#include "levels/LocalLevelsSystem.h"
#include "levels/OverridenLevelsHandler.h"
#include "levels/RemoteLevelsSystem.h"
#include "LevelsTestSupport.h"
#include "model/Tile.h"
#include "platform/device/DeviceClock.h"
#include "support/TestSupport.h"

namespace cw::test {

// Every request fails at once: these tests have no content server.
class OfflineWebClient final : public IWebClient {
 public:
  // The completion runs before Send returns, so a caller is told of the failure before it knows
  // the handle.
  WebRequestHandle Send(WebRequest, Completion onDone) override {
    WebResponse response;
    response.ok = false;
    if (onDone) onDone(response);
    // Incremented first, so the first handle is 1 and 0 is never given out.
    return ++_next;
  }
  // Nothing can be pending here, as each request has ended by the time Send returns.
  void Cancel(WebRequestHandle) override {}

 private:
  WebRequestHandle _next = 0;
};

// Builds the tiles as the board manager does and records each call.
class FakeBoard final : public IPuzzleBoard {
 public:
  explicit FakeBoard(ILevelInPlay& levels) : _levels(levels) {}
  // Needs an active level, since the tiles are built on whatever level is active at the time of
  // the call.
  void GeneratePuzzle(bool isCompleted) override {
    calls.push_back(isCompleted);
    _levels.ActiveLevelData()->BuildTiles(isCompleted);
  }
  // One entry for each build, in order: true for a solved board, false for one to be played.
  std::vector<bool> calls;

 private:
  ILevelInPlay& _levels;
};

class FakeCoins final : public ICoinsSpender {
 public:
  // The attempt is recorded before the balance is checked, so `spends` also holds refused ones. A
  // price equal to the balance is accepted: 150 of 150 leaves 0, while 149 is refused and stays
  // 149.
  SpendResult TrySpend(int amount, std::string_view reason) override {
    spends.emplace_back(amount, std::string(reason));
    if (amount > balance) return SpendResult::NotEnoughCoins;
    balance -= amount;
    return SpendResult::Spent;
  }
  // Starts at zero, so a test that wants a purchase to succeed must set it first.
  int balance = 0;
  // Keeps the reason as a string of its own, because the view it came from may not outlive the
  // call.
  std::vector<std::pair<int, std::string>> spends;
};

class FakeRewardedAds final : public IRewardedAdShower {
 public:
  // Answers within the same call, so tests need no frame step between the advertisement and its
  // result. The callback must not be empty.
  void ShowRewardedAd(std::string_view placement, std::function<void(bool)> onDone) override {
    placements.emplace_back(placement);
    onDone(rewards);
  }
  // False stands for an advertisement that was shown but earned nothing.
  bool rewards = true;
  std::vector<std::string> placements;
};

// The screen the manager sent the player to last ("Main", "Game", "Shop", "Unlock"; empty before).
class FakeNavigator final : public ILevelNavigator {
 public:
  void ShowGame() override { shown = "Game"; }
  void ShowMain() override { shown = "Main"; }
  void ShowShop() override { shown = "Shop"; }
  void ShowUnlockCrossword() override { shown = "Unlock"; }
  // Holds only the latest screen, so a test that expects a move to "Game" a second time first
  // calls ShowMain to make the change visible.
  std::string shown;
};

// Counts how often an event was raised.
struct EventCounter {
  // Subscribes under its own address, and the callback holds that address too, so a counter must
  // stay where it was created and not be copied.
  explicit EventCounter(SimpleEvent& e) : event(e) { event.Subscribe(this, [this] { ++count; }); }
  // Without this the event would keep a callback into a dead counter. The event must outlive the
  // counter, as the fixture's events outlive the locals of a test.
  ~EventCounter() { event.Unsubscribe(this); }
  SimpleEvent& event;
  int count = 0;
};

// A crossword with an Across and a Down word crossing at the first cell:
//   C A T
//   O . .
//   W . .
inline LevelData CrossingLevel(OrbynUtility_Encryption& cipher, const std::string& id, const std::string& category) {
  LevelData level;
  level.Id = id;
  level.C = category;
  level.W = 3;
  level.H = 3;
  auto across = std::make_shared<Word>();
  across->direction = WordDirection::Across;
  across->word = "CAT";
  across->clue = "Purring pet";
  // Both words carry number 1 because they start in the same cell, so a number alone does not
  // identify a word.
  across->number = 1;
  auto down = std::make_shared<Word>();
  down->direction = WordDirection::Down;
  down->word = "COW";
  down->clue = "Milk giver";
  down->number = 1;
  level.Words = {across, down};
  // Comes last, when the words and the size are complete.
  level.Encrypt(cipher);
  return level;
}

struct LevelManagerFixture {
  using OrderVariable = _DictionaryVariable_Generic<std::string, LevelsDataOrder>;
  // The default of the cost variable. Tests compute their expected prices from it, so the two stay
  // equal when it changes.
  static constexpr int kSingleGameCost = 50;

  // Sets the clock to 10:00 on 23 December 2026 and gives each variable its own key. Played days
  // start at 1 and onboarding is off, so a test gets plain dailies unless it turns onboarding on
  // before Make.
  LevelManagerFixture()
      : clock(DateTime::FromCivil(2026, 12, 23, 10, 0, 0).UnixMicros()),
        timeService(scheduler, clock),
        cipher(BuildKeys()),
        language(scheduler, LanguageVariable::Config{.key = "language", .defaultValue = SystemLanguage::English}),
        latest(scheduler, LatestGameDataVariable::Config{.key = "latest"}, language),
        active(scheduler, ActiveGamesDataVariable::Config{.key = "active"}, language, latest, onSystemsInitialized),
        completed(scheduler, CompletedGamesDataVariable::Config{.key = "completed"}, language),
        calendar(scheduler, PlayedCalendarGamesDataVariable::Config{.key = "calendar"}, language),
        purchased(scheduler, DictionaryVariable_LangStringArray::Config{.key = "purchased"}),
        purchasable(scheduler, PurchasableCrosswordDataVariable::Config{.key = "purchasable"}),
        playedDays(scheduler, IntVariable::Config{.key = "played_days", .defaultValue = 1}),
        singleGameCost(scheduler, IntVariable::Config{.key = "cost", .defaultValue = kSingleGameCost}),
        levelsData(scheduler, LevelsDataVariable::Config{.key = "levels_data"}),
        levelsOrder(scheduler, OrderVariable::Config{.key = "levels_order"}),
        levelsOverrides(scheduler, LevelsOnboardingOverridesVariable::Config{.key = "levels_overrides"}),
        onboardingEnabled(scheduler, BoolVariable::Config{.key = "onboarding_enabled", .defaultValue = false}),
        waitAttribution(scheduler, BoolVariable::Config{.key = "wait_attribution", .defaultValue = false}),
        attribution(scheduler, AttributionDataVariable::Config{.key = "attribution"}),
        urlHash(scheduler, StringVariable::Config{.key = "url_hash"}),
        record(scheduler, CachedRemoteLevelsVariable::Config{.key = "record"}),
        overridden(scheduler, OverriddenLevelsVariable::Config{.key = "overridden"}) {
    // These hooks are global and capture this fixture, so the destructor has to clear them.
    GameTimeSystem::GetDateTimeNow = [this] { return timeService.LocalNow(); };
    GameTimeSystem::GetDateTimeToday = [this] { return timeService.LocalNow().Date(); };
    // Loaded with the language first, because the other four were constructed with it.
    for (_ReactiveVariable* v : std::initializer_list<_ReactiveVariable*>{&language, &latest, &active, &completed,
                                                                           &calendar})
      v->Load();
    // Raised only once all five are loaded, as the active games were constructed with this event.
    onSystemsInitialized.Invoke();
  }

  ~LevelManagerFixture() {
    // The manager goes first, while the variables and events it refers to are still alive.
    manager.reset();
    // The reverse of the loading order, so the language is still loaded while the variables that
    // use it unload.
    for (_ReactiveVariable* v : std::initializer_list<_ReactiveVariable*>{&calendar, &completed, &active, &latest,
                                                                           &language})
      v->Unload();
    // A hook left in place would point at a destroyed fixture.
    GameTimeSystem::GetDateTimeNow = nullptr;
    GameTimeSystem::GetDateTimeToday = nullptr;
    // The tile events belong to the class and not to a tile, so subscriptions would otherwise
    // reach the next test.
    Tile::ResetClassEvents();
  }

  // A crossword shipped in the build (record entry marked local) of that type and category.
  void Ship(RemoteLevelType type, const std::string& category, const LevelData& level) {
    // A level needs two things to count as shipped: its file, named after its id, and an entry in
    // the record. Shipping one id twice overwrites the file but adds a second entry.
    auto dir = resources.Path() / "remote_levels";
    std::filesystem::create_directories(dir);
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement.
    std::ofstream(dir / (level.Id + ".json")) << LevelDictionaryToJson(level.ToDictionary()).dump();
    auto& categories = record.MutableValue()[std::string(EnumName(type))];
    // Levels of one category share one entry: all dailies of December 2026 are listed under
    // "2026_12".
    auto it = std::find_if(categories.begin(), categories.end(), [&](const auto& c) { return c.Id == category; });
    // Takes the iterator that insert returns, since growing the vector may invalidate the old one.
    if (it == categories.end()) it = categories.insert(categories.end(), CachedRemoteLevelCategory{category, {}});
    it->Levels.push_back({level.Id, 1, true, true});
  }
  void ShipDaily(const DateTime& date, DailyChallengeType type, const std::string& answer = "CAT") {
    // The category follows from the id: 20 December 2026 and Classic give "2026_12_20_Classic",
    // which belongs to "2026_12".
    const std::string id = LevelManager::GetLevelId(date, type);
    Ship(RemoteLevelType::Daily, RemoteLevelsSystem::GetCategory(id), MakeLevel(cipher, id, RemoteLevelsSystem::GetCategory(id), answer));
  }

  // Every fake, and the random source when the test set one.
  LevelServices Services() {
    // Reads the pointers at the time of the call, so a test that changes `random` has to call
    // Attach again. Before Make the board is still null.
    return {.board = board.get(), .coins = &coins, .rewardedAds = &ads, .navigator = &navigator, .random = random};
  }

  // Builds the systems after the test configured the variables; the onboarding system starts.
  // `withServices` false leaves every service out.
  LevelManager& Make(bool withServices = true) {
    // Call it once for each fixture: a second call would replace the stores while the earlier
    // manager still refers to them.
    RemoteLevelsSettings settings;
    settings.persistentDataPath = data.Path();
    settings.resourcesPath = resources.Path();
    remote = std::make_unique<RemoteLevelsSystem>(scheduler, web, cipher, nullptr, urlHash, record, settings);
    local = std::make_unique<LocalLevelsSystem>(
        scheduler, cipher,
        LocalLevelsSystem::Settings{levelsData, levelsOrder, levelsOverrides, onboardingEnabled, waitAttribution},
        &attribution);
    // The onboarding system is started before the manager that depends on it is built.
    local->Initialize();
    overrides = std::make_unique<OverridenLevelsHandler>(overridden, language);
    manager = std::make_unique<LevelManager>(LevelManager::Fields{
        scheduler, timeService, *remote, *local, *overrides, active, completed, latest, calendar, language, purchased,
        purchasable, playedDays, singleGameCost, cipher,
        LevelEvents{onLevelStarted, onNewGameStarted, onGameLoaded, onGameScreenShowed, onLevelCompleted}});
    // The manager takes the overrides by reference and the overrides need the manager, so this
    // second link can be made only now.
    overrides->SetLevelManager(manager.get());
    // The fake board needs the manager, so it cannot be among the constructor fields and is handed
    // over through Attach.
    board = std::make_unique<FakeBoard>(*manager);
    if (withServices) manager->Attach(Services());
    // Comes after Attach, so the manager is enabled with its services already in place.
    manager->OnEnable();
    return *manager;
  }

  // Opens a daily crossword as the calendar does.
  bool OpenDaily(const DateTime& date, DailyChallengeType type) {
    // Needs Make first. Returns false when the date has no crossword or the load is refused, and
    // in both cases the game screen is not asked for.
    auto level = manager->GetGameDataForDate(date, type);
    if (!level) return false;
    if (!manager->LoadLevelData(*level, type, date, level->isTutorial)) return false;
    manager->LoadGameScreen();
    return true;
  }

  // Fills every cell correctly and lets the board report the completion.
  void SolveActiveLevel() {
    // Needs an active level. The event tells the manager of the completion, and the step
    // afterwards lets it move the game to the completed store.
    manager->ActiveLevelData()->CompleteLevel();
    onLevelCompleted.Invoke();
    scheduler.Step(0.05);
  }

  // Each frame lasts 0.05 seconds. Work queued for the next frame needs one step, and tests that
  // expect nothing to happen take two.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scheduler.Step(0.05);
  }

  // The order of these members matters: they are constructed from top to bottom and destroyed in
  // reverse, so the scheduler, the clock and the cipher come before whatever is built on them.
  FrameScheduler scheduler;
  FixedClock clock;
  TimeService timeService;
  OrbynUtility_Encryption cipher;
  TempDir data;
  TempDir resources;
  OfflineWebClient web;
  SimpleEvent onSystemsInitialized;
  SimpleEvent onLevelStarted, onNewGameStarted, onGameLoaded, onGameScreenShowed, onLevelCompleted;
  LanguageVariable language;
  LatestGameDataVariable latest;
  ActiveGamesDataVariable active;
  CompletedGamesDataVariable completed;
  PlayedCalendarGamesDataVariable calendar;
  DictionaryVariable_LangStringArray purchased;
  PurchasableCrosswordDataVariable purchasable;
  IntVariable playedDays;
  IntVariable singleGameCost;
  LevelsDataVariable levelsData;
  OrderVariable levelsOrder;
  LevelsOnboardingOverridesVariable levelsOverrides;
  BoolVariable onboardingEnabled;
  BoolVariable waitAttribution;
  AttributionDataVariable attribution;
  StringVariable urlHash;
  CachedRemoteLevelsVariable record;
  OverriddenLevelsVariable overridden;
  FakeCoins coins;
  FakeRewardedAds ads;
  FakeNavigator navigator;
  // Null leaves the manager on its own random source. A test that sets it keeps ownership and must
  // clear it and attach again before the source dies.
  IRandom* random = nullptr;
  // These five are empty until Make fills them, so tests may touch the overrides or the board only
  // after it.
  std::unique_ptr<RemoteLevelsSystem> remote;
  std::unique_ptr<LocalLevelsSystem> local;
  std::unique_ptr<OverridenLevelsHandler> overrides;
  std::unique_ptr<LevelManager> manager;
  std::unique_ptr<FakeBoard> board;
};

// The onboarding list form of a crossword.
inline LevelDataSerialized Serialized(const LevelData& level) {
  LevelDataSerialized s;
  s.Id = level.Id;
  s.C = level.C;
  s.W = level.W;
  s.H = level.H;
  // G is passed on as Base64 text; the words themselves are not copied into this form.
  s.G = Base64Encode(level.G);
  return s;
}

}  // namespace cw::test
