/*
 * Puts a real BoostersHandler behind the board fixture, so a booster used on the board works with
 * balances, prices and flags that a test can set and read. Members are declared in the order they
 * depend on one another, and the handler comes after all that it refers to. The constructor then
 * connects the board to the handler, the random source and the pack marker, and records marked
 * packs and used boosters. The two fakes are not members of the fixture: a test that needs one
 * makes its own.
 */
#pragma once
// The board fixture with the boosters wired as the game wires them: the four unit balances and
// the coins, the handler's variables, a fixed clock, texts from a small locale folder of the
// test's own, a seeded random source for add-letters, and fakes for the rewarded advertisement
// and the shop.

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardTestSupport.h"
#include "board/boosters/BoostersHandler.h"
#include "framework/inventory/Resource.h"
#include "framework/localization/LocalizationSystem.h"
#include "framework/time/TimeService.h"
#include "levels/LevelManagerServices.h"
#include "platform/device/DeviceClock.h"
#include "platform/device/DeviceServices.h"
#include "support/TestSupport.h"

namespace cw::test {

// Holds the callback instead of showing anything, so the test decides when and how the
// advertisement ends. A second ShowRewardedAd before Finish replaces the first callback, which
// then never runs.
class FakeRewardedAds final : public IRewardedAdShower {
 public:
  void ShowRewardedAd(std::string_view placement, std::function<void(bool)> onDone) override {
    placements.emplace_back(placement);
    pending = std::move(onDone);
  }
  // The player watched (true) or closed (false) the advertisement shown last.
  void Finish(bool rewarded) {
    // The callback is moved out and the field cleared before the call, because the callback may
    // ask for another advertisement and set pending again; clearing afterwards would lose it. With
    // nothing pending, Finish does nothing.
    auto done = std::move(pending);
    pending = nullptr;
    if (done) done(rewarded);
  }
  std::vector<std::string> placements;
  std::function<void(bool)> pending;
};

// Only shop visits are counted; the other screens are accepted and ignored.
class FakeNavigator final : public ILevelNavigator {
 public:
  void ShowGame() override {}
  void ShowMain() override {}
  void ShowShop() override { ++shops; }
  void ShowUnlockCrossword() override {}
  int shops = 0;
};

inline std::filesystem::path WriteLocale(const std::filesystem::path& dir) {
  // The unnamed stream closes at the end of this statement, so the file is written before the
  // folder is returned. It does not create folders, so dir must exist. The adjacent literals join
  // into one JSON object.
  std::ofstream(dir / "en.json") << R"({"see_wrong":"Colours the wrong letters","add_letters":"Reveals {0} letters",)"
                                    R"("pre_level_booster_watch_ad":"Watch"})";
  return dir;
}

class BoostersFixture : public BoardFixture {
 protected:
  template <class V>
  using Config = typename V::Config;

  BoostersFixture()
      : clock(DateTime::FromCivil(2026, 12, 24, 9).UnixMicros()),
        time(scheduler, clock),
        localization(WriteLocale(localeDir.Path())),
        handler(BoostersHandler::Fields{
            Booster(seeWrongUnits, 0), Booster(showWordUnits, 1), Booster(showLetterUnits, 2),
            Booster(addLettersUnits, 3), coins, showLetterEnabled, countClassic, countMini, preLevel, levels, time,
            localization, applied, levelsCompleted, initialStateConfig, onSystemsInitialized}) {
    board.SetBoostersHandler(&handler);
    board.SetRandom(&random);
    board.SetPackPurchasedMarker([this](const std::string& category) { packsMarked.push_back(category); });
    onBoosterUsed.Subscribe(this, [this] { ++boostersUsed; });
    // Enough for any one of the units' own prices, but not for all four together: 45 + 85 + 35 +
    // 65 is 230.
    coins.SetValue(200);
    // Shown prices 10 to 40; the units' own prices (45, 85, 35, 65) differ, so a test sees which one paid.
    for (int i = 0; i < 4; ++i) shownCost[i].SetValue(10 * (i + 1));
  }

  // The index ties a unit balance to its own advertisement flag, shown price, unlock time and
  // initial state. For example, show_word has index 1, so its shown price is 20 while its units'
  // own price is 85.
  BoostersHandler::Booster Booster(Resource_SoftCurrency& units, int i) {
    return {units, adFlag[i], shownCost[i], unlocked[i], initialState[i]};
  }
  // Asks the handler for the balance, so a test reads the one the handler uses. The type must have
  // a resource, as the result is dereferenced.
  Resource_SoftCurrency& Units(BoosterType type) { return *handler.Resource(type); }

  // Must come before localization, whose constructor argument writes the locale file here.
  TempDir localeDir;
  FixedClock clock;
  TimeService time;
  LocalizationSystem localization;
  StdRandom random{20261224};
  IntVariable_Configurable coinsStart{scheduler, {.key = "coins_start", .defaultValue = 200}, {remote, onFetch}};
  Resource_HardCurrency coins{scheduler, {.key = "coins"}, "coins", coinsStart};
  IntVariable_Configurable unitsStart{scheduler, {.key = "units_start"}, {remote, onFetch}};
  IntVariable_Configurable seeWrongPrice{scheduler, {.key = "sw_price", .defaultValue = 45}, {remote, onFetch}};
  IntVariable_Configurable showWordPrice{scheduler, {.key = "sh_price", .defaultValue = 85}, {remote, onFetch}};
  IntVariable_Configurable showLetterPrice{scheduler, {.key = "sl_price", .defaultValue = 35}, {remote, onFetch}};
  IntVariable_Configurable addLettersPrice{scheduler, {.key = "al_price", .defaultValue = 65}, {remote, onFetch}};
  Resource_SoftCurrency seeWrongUnits{scheduler, {.key = "sw"}, "see_wrong", unitsStart, seeWrongPrice, coins};
  Resource_SoftCurrency showWordUnits{scheduler, {.key = "sh"}, "show_word", unitsStart, showWordPrice, coins};
  Resource_SoftCurrency showLetterUnits{scheduler, {.key = "sl"}, "show_letter", unitsStart, showLetterPrice, coins};
  Resource_SoftCurrency addLettersUnits{scheduler, {.key = "al"}, "add_letters", unitsStart, addLettersPrice, coins};
  BoolVariable adFlag[4]{{scheduler, {.key = "ad0"}}, {scheduler, {.key = "ad1"}}, {scheduler, {.key = "ad2"}},
                         {scheduler, {.key = "ad3"}}};
  IntVariable shownCost[4]{{scheduler, {.key = "c0"}}, {scheduler, {.key = "c1"}}, {scheduler, {.key = "c2"}},
                           {scheduler, {.key = "c3"}}};
  DateTimeVariable unlocked[4]{{scheduler, DateTimeVariable::Config{.key = "u0"}},
                               {scheduler, DateTimeVariable::Config{.key = "u1"}},
                               {scheduler, DateTimeVariable::Config{.key = "u2"}},
                               {scheduler, DateTimeVariable::Config{.key = "u3"}}};
  BoolVariable initialState[4]{{scheduler, {.key = "i0"}}, {scheduler, {.key = "i1"}}, {scheduler, {.key = "i2"}},
                               {scheduler, {.key = "i3"}}};
  BoolVariable showLetterEnabled{scheduler, {.key = "show_letter_enabled"}};
  IntVariable countClassic{scheduler, {.key = "count_classic", .defaultValue = 5}};
  IntVariable countMini{scheduler, {.key = "count_mini", .defaultValue = 3}};
  PreLevelBoosterVariable preLevel{scheduler, PreLevelBoosterVariable::Config{.key = "pre_level"}};
  BoolVariable applied{scheduler, {.key = "applied"}};
  IntVariable levelsCompleted{scheduler, {.key = "levels_completed"}};
  BoolVariable initialStateConfig{scheduler, {.key = "initial_state"}};
  SimpleEvent onSystemsInitialized;
  BoostersHandler handler;
  std::vector<std::string> packsMarked;
  int boostersUsed = 0;
};

}  // namespace cw::test
