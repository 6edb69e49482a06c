/*
 * Maps a booster type to its bundle of variables through Find, and answers each query from their
 * current values, so a changed setting shows at the next call. A type outside the four gets a
 * neutral answer: null, zero, false or the minimum date. Queries with a pre-level flag take a
 * separate path through the settings entries and do not look at the in-level switches. Spending
 * and buying are delegated to the booster's resource, which receives a composed source name.
 */
#include "board/boosters/BoostersHandler.h"

#include "framework/AbstractLogger.h"
#include "framework/EnumNames.h"
#include "framework/localization/LocalizationSystem.h"
#include "framework/time/TimeService.h"

namespace cw {

namespace {

// For example, source "level" and see_wrong give "level_see_wrong".
std::string ComposedSource(std::string_view source, BoosterType type) {
  return std::string(source) + "_" + std::string(EnumName(type));
}

}  // namespace

BoostersHandler::BoostersHandler(Fields fields)
    : _seeWrong(fields.seeWrong),
      _showWord(fields.showWord),
      _showLetter(fields.showLetter),
      _addLetters(fields.addLetters),
      _coins(fields.coins),
      _showLetterBoosterEnabled(fields.showLetterBoosterEnabled),
      _addLettersBoosterCountClassicConfig(fields.addLettersBoosterCountClassicConfig),
      _addLettersBoosterCountMiniConfig(fields.addLettersBoosterCountMiniConfig),
      _preLevelBoosterVariableConfig(fields.preLevelBoosterVariableConfig),
      _levelManager(fields.levelManager),
      _cloudTimeSystem(fields.cloudTimeSystem),
      _localizationSystem(fields.localizationSystem),
      _defaultBoosterStatesAppliedVariable(fields.defaultBoosterStatesAppliedVariable),
      _levelsCompletedVariable(fields.levelsCompletedVariable),
      _initialStateConfig(fields.initialStateConfig),
      _onSystemsInitialized(fields.onSystemsInitialized) {}

// The event outlives the handler, so a subscription left behind would call into a destroyed
// object.
BoostersHandler::~BoostersHandler() { OnDisable(); }

void BoostersHandler::OnEnable() { _onSystemsInitialized.Subscribe(this, &BoostersHandler::InitializeBoostersState); }

void BoostersHandler::OnDisable() {
  _onSystemsInitialized.Unsubscribe(this, &BoostersHandler::InitializeBoostersState);
}

void BoostersHandler::InitializeBoostersState() {
  // The stored flag makes later starts leave the toggles alone, keeping whatever they hold by
  // then.
  if (_defaultBoosterStatesAppliedVariable.Value()) return;
  _defaultBoosterStatesAppliedVariable.SetValue(true);
  const bool initial = _initialStateConfig.Value();
  // The pointers are to const, yet the variables can be written: Booster holds references, and
  // constness does not reach through them.
  for (const Booster* booster : {&_seeWrong, &_showWord, &_showLetter, &_addLetters})
    booster->initialState.SetValue(initial);
}

// There is no default case; a value cast from outside the enum falls through to null, which
// callers must check before using the result.
const BoostersHandler::Booster* BoostersHandler::Find(BoosterType type) const {
  switch (type) {
    case BoosterType::see_wrong:
      return &_seeWrong;
    case BoosterType::show_word:
      return &_showWord;
    case BoosterType::add_letters:
      return &_addLetters;
    case BoosterType::show_letter:
      return &_showLetter;
  }
  return nullptr;
}

Resource_SoftCurrency* BoostersHandler::Resource(BoosterType type) const {
  const Booster* booster = Find(type);
  return booster ? &booster->resource : nullptr;
}

bool BoostersHandler::ShowPreLevelBoosters() const {
  // The limit is inclusive: with minLevel 3, two completed levels give false and three give true.
  return _levelsCompletedVariable.Value() >= _preLevelBoosterVariableConfig.Value().minLevel;
}

DateTime BoostersHandler::UnlockedTime(BoosterType type) const {
  const Booster* booster = Find(type);
  return booster ? booster->unlockedTime.Value() : DateTime::MinValue();
}

bool BoostersHandler::IsUnlocked(BoosterType type) const {
  // Without this check an unknown type would count as unlocked, because UnlockedTime returns the
  // minimum date for it and any current time is at or past that.
  if (!Find(type)) return false;
  return _cloudTimeSystem.UtcNow() >= UnlockedTime(type);
}

bool BoostersHandler::IsEnabled(BoosterType type, bool isPreLevel) const {
  if (isPreLevel) {
    // The show-letter switch plays no part here, so show_word and show_letter can both be enabled
    // before a level if their entries say so.
    const auto config = _preLevelBoosterVariableConfig.GetPreLevelBoosterConfig(type);
    return config && config->enabled;
  }
  switch (type) {
    case BoosterType::see_wrong:
    case BoosterType::add_letters:
      return true;
    case BoosterType::show_word:
      // This and the next case read the same switch in opposite senses, so exactly one of the two
      // boosters is offered in a level.
      return !_showLetterBoosterEnabled.Value();
    case BoosterType::show_letter:
      return _showLetterBoosterEnabled.Value();
  }
  return false;
}

int BoostersHandler::ResourceValue(BoosterType type) const {
  const Booster* booster = Find(type);
  return booster ? booster->resource.Value() : 0;
}

bool BoostersHandler::ShouldWatchAd(BoosterType type, bool isPreLevel) const {
  if (isPreLevel) {
    const auto config = _preLevelBoosterVariableConfig.GetPreLevelBoosterConfig(type);
    return config && config->forceRewarded;
  }
  const Booster* booster = Find(type);
  return booster && booster->showAdEnabledConfig.Value();
}

// This is the displayed price only; buying goes through the resource and does not read this
// variable.
int BoostersHandler::GetBoosterCost(BoosterType type) const {
  const Booster* booster = Find(type);
  return booster ? booster->cost.Value() : 0;
}

int BoostersHandler::GetAddLettersCount(CrosswordType type) const {
  // Every type other than Mini takes the classic count.
  return type == CrosswordType::Mini ? _addLettersBoosterCountMiniConfig.Value()
                                     : _addLettersBoosterCountClassicConfig.Value();
}

std::string BoostersHandler::GetPreLevelBoosterPriceText(BoosterType type) const {
  if (ShouldWatchAd(type, true)) {
    std::string text = _localizationSystem.Localize(kWatchAdKey);
    // Getting the key back means there is no translation; an empty text is returned so that the
    // raw key is not shown.
    return text == kWatchAdKey ? std::string() : text;
  }
  return std::to_string(GetBoosterCost(type)) + " " + std::string(kCoinsSprite);
}

std::string BoostersHandler::GetPreLevelBoosterDescriptionText(BoosterType type) const {
  const std::string_view key = EnumName(type);
  // A type without a name has no key to look up.
  if (key.empty()) return {};
  // The localisation falls back to the key itself when no language has a text for it.
  if (_localizationSystem.Localize(key) == key) return {};
  if (type != BoosterType::add_letters) return _localizationSystem.Localize(key);
  const auto& level = _levelManager.ActiveLevelData();
  // With no level loaded the classic count fills the text.
  const CrosswordType crosswordType = level ? level->GetCrosswordType() : CrosswordType::Classic;
  return _localizationSystem.Localize(key, TextCase::AsIs, {std::to_string(GetAddLettersCount(crosswordType))});
}

bool BoostersHandler::TrySpendBooster(BoosterType type, std::string_view source) {
  const Booster* booster = Find(type);
  if (!booster) return false;
  return booster->resource.TrySpend(1, ComposedSource(source, type));
}

bool BoostersHandler::TryConvertFromHardCurrency(BoosterType type, std::string_view source) {
  const Booster* booster = Find(type);
  if (!booster) return false;
  return booster->resource.TryConvertFromHardCurrency(1, ComposedSource(source, type));
}

// One callback serves both variables, so it is not told which of them changed. To undo this, pass
// the same type and owner to Unsubscribe.
void BoostersHandler::Subscribe(BoosterType type, const void* owner, std::function<void()> callback) {
  const Booster* booster = Find(type);
  if (!booster) return;
  // Passed as a copy here and moved only in the last call; moving it first would leave the second
  // subscription with an unusable callback.
  booster->resource.Subscribe(owner, callback);
  booster->unlockedTime.Subscribe(owner, std::move(callback));
}

void BoostersHandler::Unsubscribe(BoosterType type, const void* owner) {
  const Booster* booster = Find(type);
  if (!booster) return;
  booster->resource.Unsubscribe(owner);
  booster->unlockedTime.Unsubscribe(owner);
}

}  // namespace cw
