#pragma once
// The one object that answers every question about the four boosters (enabled, unlocked, units
// held, price, advertisement or coins, pre-level texts) and spends or buys their units. It keeps
// nothing itself: the units are the inventory's resources, everything else lives in the board's
// variables. On the first start it writes the configured initial state into the four pre-level
// selection variables, once per installation.
//
// One for the run, made and owned by the board subsystem; everything in Fields outlives it.
// OnEnable subscribes the first-run step to the systems-initialized event, OnDisable undoes it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "board/boosters/BoosterConfigVariables.h"
#include "framework/DateTime.h"
#include "framework/Event.h"
#include "framework/inventory/Resource.h"
#include "framework/variables/ScalarVariables.h"
#include "levels/LevelInPlay.h"
#include "model/Enums.h"

namespace cw {

class LocalizationSystem;
class TimeService;

class BoostersHandler {
 public:
  // The variables of one booster.
  struct Booster {
    Resource_SoftCurrency& resource;
    // With no unit held: true offers a rewarded advertisement, false offers coins.
    BoolVariable& showAdEnabledConfig;
    // The coin price shown for one unit.
    IntVariable& cost;
    // Usable from this UTC instant on.
    DateTimeVariable& unlockedTime;
    // The "selected" state of the booster's toggle before a level.
    BoolVariable& initialState;
  };

  struct Fields {
    Booster seeWrong;
    Booster showWord;
    Booster showLetter;
    Booster addLetters;
    Resource_HardCurrency& coins;
    // true: the level offers show-letter; false: show-word.
    BoolVariable& showLetterBoosterEnabled;
    IntVariable& addLettersBoosterCountClassicConfig;
    IntVariable& addLettersBoosterCountMiniConfig;
    PreLevelBoosterVariable& preLevelBoosterVariableConfig;
    ILevelInPlay& levelManager;
    TimeService& cloudTimeSystem;
    LocalizationSystem& localizationSystem;
    BoolVariable& defaultBoosterStatesAppliedVariable;
    IntVariable& levelsCompletedVariable;
    BoolVariable& initialStateConfig;
    SimpleEvent& onSystemsInitialized;
  };

  static constexpr std::string_view kWatchAdKey = "pre_level_booster_watch_ad";
  static constexpr std::string_view kCoinsSprite = "<sprite name=\"coins\">";

  explicit BoostersHandler(Fields fields);
  ~BoostersHandler();
  BoostersHandler(const BoostersHandler&) = delete;
  BoostersHandler& operator=(const BoostersHandler&) = delete;

  void OnEnable();
  void OnDisable();
  // The first-run initial states (see the class comment).
  void InitializeBoostersState();

  // The completed levels reach the pre-level settings' minLevel.
  [[nodiscard]] bool ShowPreLevelBoosters() const;
  [[nodiscard]] bool IsUnlocked(BoosterType type) const;
  // The minimum date for a value outside the four types.
  [[nodiscard]] DateTime UnlockedTime(BoosterType type) const;
  // Before a level: the booster's pre-level entry (none: not offered). In a level: see-wrong and
  // add-letters always, and either show-letter or show-word as the show-letter switch says.
  [[nodiscard]] bool IsEnabled(BoosterType type, bool isPreLevel) const;
  [[nodiscard]] int ResourceValue(BoosterType type) const;
  [[nodiscard]] bool HasResourceAvailable(BoosterType type) const { return ResourceValue(type) > 0; }
  // Before a level: the entry's forceRewarded (none: false); in a level: the booster's ad flag.
  [[nodiscard]] bool ShouldWatchAd(BoosterType type, bool isPreLevel) const;
  [[nodiscard]] int GetBoosterCost(BoosterType type) const;
  [[nodiscard]] int GetAddLettersCount(CrosswordType type) const;
  // The watch-advertisement text, or "<cost> <coin icon>".
  [[nodiscard]] std::string GetPreLevelBoosterPriceText(BoosterType type) const;
  // The text under the booster's name ("see_wrong", ...); add-letters' has the count in {0}.
  [[nodiscard]] std::string GetPreLevelBoosterDescriptionText(BoosterType type) const;

  // Spends one unit, recorded with the source "<source>_<type name>". False without a unit.
  [[nodiscard]] bool TrySpendBooster(BoosterType type, std::string_view source);
  // Buys one unit with coins at the resource's own price (same composed source). False when the
  // coins do not suffice; nothing is spent then.
  [[nodiscard]] bool TryConvertFromHardCurrency(BoosterType type, std::string_view source);

  // Calls back on every change of the booster's units or unlocked time (on the next frame, as
  // variables notify). The owner key identifies the subscription.
  void Subscribe(BoosterType type, const void* owner, std::function<void()> callback);
  void Unsubscribe(BoosterType type, const void* owner);

  [[nodiscard]] Resource_HardCurrency& Coins() const { return _coins; }
  // The "selected" state of the booster's toggle before a level; none for a value that names none.
  [[nodiscard]] BoolVariable* InitialState(BoosterType type) const {
    const Booster* booster = Find(type);
    return booster ? &booster->initialState : nullptr;
  }
  [[nodiscard]] Resource_SoftCurrency* Resource(BoosterType type) const;
  [[nodiscard]] int LevelsCompleted() const { return _levelsCompletedVariable.Value(); }

 private:
  [[nodiscard]] const Booster* Find(BoosterType type) const;

  Booster _seeWrong;
  Booster _showWord;
  Booster _showLetter;
  Booster _addLetters;
  Resource_HardCurrency& _coins;
  BoolVariable& _showLetterBoosterEnabled;
  IntVariable& _addLettersBoosterCountClassicConfig;
  IntVariable& _addLettersBoosterCountMiniConfig;
  PreLevelBoosterVariable& _preLevelBoosterVariableConfig;
  ILevelInPlay& _levelManager;
  TimeService& _cloudTimeSystem;
  LocalizationSystem& _localizationSystem;
  BoolVariable& _defaultBoosterStatesAppliedVariable;
  IntVariable& _levelsCompletedVariable;
  BoolVariable& _initialStateConfig;
  SimpleEvent& _onSystemsInitialized;
};

}  // namespace cw
