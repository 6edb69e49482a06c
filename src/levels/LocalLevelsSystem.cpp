/*
 * Prepares the onboarding crosswords and hands them out by day and by id. Initialize either
 * completes at once or waits for the final attribution, with a timer as the way out; both routes
 * end in Complete, which picks the day order, indexes the configured levels and marks the system
 * initialized. A caller then turns a day and type into an id, and the id into a level. Levels are
 * indexed as configured and deciphered only when requested, so one broken entry does not stop the
 * start.
 */
#include "levels/LocalLevelsSystem.h"

#include <algorithm>
#include <any>
#include <cctype>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "framework/AbstractLogger.h"
#include "framework/Facade.h"
#include "framework/variables/CustomSerializer.h"
#include "model/LevelValidation.h"

namespace cw {

namespace {

// An absent or null member leaves `out` as it was; one of the wrong type throws from get.
template <class T>
void ReadMember(const nlohmann::json& json, const char* key, T& out) {
  auto it = json.find(key);
  if (it != json.end() && !it->is_null()) out = it->get<T>();
}

// Empty text counts as blank, since all_of holds on an empty range. The unsigned char matters:
// isspace is undefined for negative values, which bytes of non-ASCII text can be.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

void to_json(nlohmann::json& json, const LevelDataSerialized& value) {
  json = nlohmann::json{{"Id", value.Id}, {"C", value.C}, {"W", value.W}, {"H", value.H}, {"G", value.G}};
}

void from_json(const nlohmann::json& json, LevelDataSerialized& value) {
  // On an array or a number, find gives end(), so without this check such input would pass as an
  // empty level.
  if (!json.is_object()) throw SerializationError("a level must be a JSON object");
  ReadMember(json, "Id", value.Id);
  ReadMember(json, "C", value.C);
  ReadMember(json, "W", value.W);
  ReadMember(json, "H", value.H);
  ReadMember(json, "G", value.G);
}

void to_json(nlohmann::json& json, const LevelsDataArraySerialized& value) { json = nlohmann::json{{"Data", value.Data}}; }

void from_json(const nlohmann::json& json, LevelsDataArraySerialized& value) {
  if (!json.is_object()) throw SerializationError("the level list must be a JSON object");
  ReadMember(json, "Data", value.Data);
}

LocalLevelsSystem::LocalLevelsSystem(FrameScheduler& scheduler, OrbynUtility_Encryption& encryption, Settings settings,
                                     const AttributionDataVariable* attributionData, double attributionWaitSeconds)
    : _OrbynSystem("LocalLevelsSystem", scheduler),
      _encryption(encryption),
      _settings(settings),
      _attributionData(attributionData),
      _attributionWaitSeconds(attributionWaitSeconds) {}

// The subscription and the timer both capture `this`, so neither may outlive the system.
LocalLevelsSystem::~LocalLevelsSystem() {
  if (_waiting) Facade::Instance().RemoveSubscribers(AttributionEvents::OnAttributionUpdate, this);
  _scheduler.Kill(_attributionTimeout);
}

void LocalLevelsSystem::Initialize() {
  _OrbynSystem::Initialize();
  // A repeated call while waiting or after completion must not subscribe or start the timer a
  // second time.
  if (_completed || _waiting) return;
  if (!_settings.levelsOnboardingWaitAttribution.Value()) {
    Complete();
    return;
  }
  // Set before subscribing, because the history call can run Complete inside AddSubscriber; set
  // afterwards, the flag would undo the false that Complete leaves.
  _waiting = true;
  // With history on, a final attribution that arrived before this system started is delivered now.
  Facade::Instance().AddSubscriber(
      AttributionEvents::OnAttributionUpdate, [this](const FacadeParams& p) { OnAttributionUpdate(p); }, this, false,
      true);
  // The history call runs before the subscription is stored, so it cannot remove it itself.
  if (_completed) {
    Facade::Instance().RemoveSubscribers(AttributionEvents::OnAttributionUpdate, this);
    return;
  }
  // An attribution service that never answers must not keep a new player at the loading bar, nor
  // leave them without onboarding crosswords: after the wait, go on with the attribution known.
  _attributionTimeout = _scheduler.CallAfter(_attributionWaitSeconds, [this] {
    // The timer has fired, so its handle is dropped before Complete would try to kill it.
    _attributionTimeout = 0;
    if (_completed) return;
    LocalLevelsLogger::Log(
        [&] { return "no final attribution after " + std::to_string(_attributionWaitSeconds) + " s; starting without it"; },
        LogSeverity::Warning);
    // From here a late final attribution changes nothing: the order chosen now stays until Reset.
    Facade::Instance().RemoveSubscribers(AttributionEvents::OnAttributionUpdate, this);
    Complete();
  });
}

void LocalLevelsSystem::Reset() {
  if (_waiting) Facade::Instance().RemoveSubscribers(AttributionEvents::OnAttributionUpdate, this);
  _scheduler.Kill(_attributionTimeout);
  _attributionTimeout = 0;
  _waiting = false;
  // Clearing both flags is what lets the next Initialize go through the whole choice again.
  _completed = false;
  _levelsOnboarding.clear();
  _currentOnboardingLevelsOrder.clear();
  _OrbynSystem::Reset();
}

void LocalLevelsSystem::OnAttributionUpdate(const std::vector<std::any>& parameters) {
  if (_completed || parameters.empty()) return;
  // The pointer form of any_cast gives null for another type instead of throwing, so an unexpected
  // payload is ignored and the wait goes on, as it does for a state that is not final.
  const auto* state = std::any_cast<AttributionState>(&parameters.front());
  if (!state || *state != AttributionState::Final) return;
  Facade::Instance().RemoveSubscribers(AttributionEvents::OnAttributionUpdate, this);
  _waiting = false;
  Complete();
}

// The order and the levels must both be in place before MarkInitialized announces the system as
// ready.
void LocalLevelsSystem::Complete() {
  _scheduler.Kill(_attributionTimeout);
  _attributionTimeout = 0;
  _completed = true;
  _waiting = false;
  ChooseOrder();
  BuildOnboardingLevels();
  MarkInitialized();
}

// The first override with a matching condition wins, and one matching condition is enough. If the
// first override lists conditions A and B and the second lists B, an install matching B gets the
// first one's order. An override without conditions never matches.
void LocalLevelsSystem::ChooseOrder() {
  AttributionData install;
  if (_attributionData) install = _attributionData->Value();
  for (const auto& override : _settings.levelsOnboardingOverrides.Value().overrides) {
    for (const auto& condition : override.conditions) {
      if (condition.IsValid(install.network, install.campaign, install.siteid)) {
        // The override replaces the configured order whole, with no merging: if it holds only
        // "1_Day", day 2 has no crossword even when the configured order names one.
        _currentOnboardingLevelsOrder = override.data.order;
        return;
      }
    }
  }
  _currentOnboardingLevelsOrder = _settings.levelsDataOnboardingOrderConfig.Value();
}

void LocalLevelsSystem::BuildOnboardingLevels() {
  _levelsOnboarding.clear();
  const auto& list = _settings.levelsDataOnboardingConfig.Value().Data;
  if (list.empty()) {
    LocalLevelsLogger::Log([] { return std::string("_levelsDataOnboardingConfig is NULL or EMPTY!"); }, LogSeverity::Error);
    return;
  }
  for (const auto& serialized : list) {
    LevelData level;
    level.FromLevelDataSerialized(serialized);
    level.isTutorial = true;
    // On a duplicate id the earlier entry in the list is kept.
    if (_levelsOnboarding.count(level.Id) != 0) {
      LocalLevelsLogger::Log([&] { return level.Id + " key already exists! Skipping..."; }, LogSeverity::Warning);
      continue;
    }
    // The id is copied out first, so the key does not depend on when the level is moved from.
    std::string id = level.Id;
    _levelsOnboarding.emplace(std::move(id), std::move(level));
  }
}

bool LocalLevelsSystem::IsOnboardingEnabled() const { return _settings.levelsDataOnboardingEnabled.Value(); }

// Counts the days of the chosen order, whether or not onboarding is enabled.
int LocalLevelsSystem::OnboardingLevelsCount() const { return static_cast<int>(_currentOnboardingLevelsOrder.size()); }

std::optional<std::string> LocalLevelsSystem::GetOnboardingLevelDataId(int day, DailyChallengeType dailyChallengeType) const {
  if (!IsOnboardingEnabled()) {
    LocalLevelsLogger::Log([] { return std::string("Levels onboarding disabled!"); }, LogSeverity::Warning);
    return std::nullopt;
  }
  const std::string key = OnboardingDayKey(day);
  auto it = _currentOnboardingLevelsOrder.find(key);
  if (it == _currentOnboardingLevelsOrder.end()) {
    LocalLevelsLogger::Log([&] { return key + " key not found in the order config!"; }, LogSeverity::Error);
    return std::nullopt;
  }
  // An empty id is passed on as it stands; GetOnboardingLevelData then turns it away as blank.
  return it->second.IdFor(dailyChallengeType);
}

std::optional<DailyChallengeType> LocalLevelsSystem::GetDailyChallengeTypeFromOnboardingLevelId(
    const std::string& levelId) const {
  for (const auto& [day, order] : _settings.levelsDataOnboardingOrderConfig.Value())
    if (auto type = order.TypeOf(levelId)) return type;
  return std::nullopt;
}

// Looks only at the index, so an id can be known here while GetOnboardingLevelData gives none
// because onboarding is disabled.
bool LocalLevelsSystem::IsOnboardingLevel(const std::string& levelId) const { return _levelsOnboarding.count(levelId) != 0; }

std::optional<LevelData> LocalLevelsSystem::GetOnboardingLevelData(const std::string& levelId) {
  if (!IsOnboardingEnabled()) {
    LocalLevelsLogger::Log([] { return std::string("Levels onboarding disabled!"); }, LogSeverity::Warning);
    return std::nullopt;
  }
  if (IsBlank(levelId)) {
    LocalLevelsLogger::Log([] { return std::string("levelId is NULL or EMPTY!"); }, LogSeverity::Error);
    return std::nullopt;
  }
  auto it = _levelsOnboarding.find(levelId);
  if (it == _levelsOnboarding.end()) {
    LocalLevelsLogger::Log([&] { return levelId + " key not found in _levelsOnboarding!"; }, LogSeverity::Error);
    return std::nullopt;
  }
  try {
    // The grid size is checked before deciphering, so a level with bad dimensions never reaches
    // that step.
    if (std::optional<std::string> size = LevelValidation::GridSizeProblem(it->second.W, it->second.H))
      throw std::runtime_error(*size);
    LevelData level(it->second, _encryption);
    LevelValidation::RequirePlayable(level);
    return level;
  } catch (const std::exception& e) {
    // A failed size check, decipher or playability check all end here and become "none", so
    // callers need to handle a missing level but not these exceptions.
    LocalLevelsLogger::Exception(e, LogSeverity::Error, "onboarding crossword " + levelId + " does not decipher or play");
    return std::nullopt;
  }
}

}  // namespace cw
