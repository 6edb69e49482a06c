/*
 * Turns a finished crossword's play time into stars and books them once. The completion event
 * calls the award without arguments, which checks that a real crossword is in play and hands it to
 * the overload that computes, stores, saves and totals. The time it reads is the value the level
 * timer writes through LevelInPlayTimeSource. Questions about the crossword in play go through
 * LevelInPlay, so the empty game counts as none.
 */
#include "board/StarsHandler.h"

#include <cstdint>

#include "board/LevelInPlayTimeSource.h"
#include "framework/AbstractLogger.h"

namespace cw {

namespace {
constexpr std::int64_t kSecondsPerMinute = 60;
}  // namespace

StarsHandler::StarsHandler(Fields fields)
    : _currentStarsVariable(fields.currentStarsVariable),
      _levelManager(fields.levelManager),
      _starsClassicCrosswordConfig(fields.starsClassicCrosswordConfig),
      _starsMiniCrosswordConfig(fields.starsMiniCrosswordConfig),
      _onLevelCompletedEvent(fields.onLevelCompletedEvent) {
  // Both overloads share a name, so the member pointer needs its exact type.
  void (StarsHandler::*award)() = &StarsHandler::AwardStarsGameWon;
  _onLevelCompletedEvent.Subscribe(this, award);
}

StarsHandler::~StarsHandler() {
  // The same overload as in the constructor has to be named here, or the event would keep a
  // handler bound to a destroyed object.
  void (StarsHandler::*award)() = &StarsHandler::AwardStarsGameWon;
  _onLevelCompletedEvent.Unsubscribe(this, award);
}

const GameLevelData* StarsHandler::LevelInPlay() const {
  const GameLevelData* level = _levelManager.ActiveLevelData().get();
  return IsCrosswordInPlay(level) ? level : nullptr;
}

const std::vector<int>& StarsHandler::ConfigFor(CrosswordType type) const {
  return type == CrosswordType::Mini ? _starsMiniCrosswordConfig.Value() : _starsClassicCrosswordConfig.Value();
}

const std::vector<int>& StarsHandler::ActiveConfig() const {
  const GameLevelData* level = LevelInPlay();
  return ConfigFor(level ? level->GetCrosswordType() : CrosswordType::Classic);
}

int StarsHandler::GetTargetStarsCount(int time) const { return GetTargetStarsCount(time, ActiveConfig()); }

int StarsHandler::GetTargetStarsCount(int time, const std::vector<int>& limits) {
  // The strictest limit is tried first, so the first match is the most stars. With limits of 10, 6
  // and 3 minutes, 200 seconds misses 180 but fits 360 and earns two; 700 seconds fits none and
  // falls through to one. The 64-bit product keeps a large limit from overflowing.
  for (int k = kMaxStars - 1; k >= 0; --k) {
    const auto index = static_cast<std::size_t>(k);
    if (index < limits.size() && static_cast<std::int64_t>(limits[index]) * kSecondsPerMinute >= time) return k + 1;
  }
  return 1;
}

void StarsHandler::AwardStarsGameWon() {
  const std::shared_ptr<GameLevelData>& level = _levelManager.ActiveLevelData();
  if (!IsCrosswordInPlay(level.get())) {
    FrameworkLogger::Log([] { return "StarsHandler: a level was completed with no crossword in play"; },
                         LogSeverity::Warning);
    return;
  }
  AwardStarsGameWon(*level);
}

void StarsHandler::AwardStarsGameWon(GameLevelData& level) {
  if (level.S > 0) {
    FrameworkLogger::Log([&] { return "StarsHandler: crossword " + level.Id + " already holds its stars"; },
                         LogSeverity::Warning);
    return;
  }
  // S is set before the save, so the save runs with the stars in place and the guard above stops a
  // second award.
  level.S = GetTargetStarsCount(level.T, ConfigFor(level.GetCrosswordType()));
  _levelManager.ForceSerialize();
  _currentStarsVariable.SetValue(_currentStarsVariable.Value() + level.S);
}

bool StarsHandler::IsStarAchieved(int starId) const {
  const GameLevelData* level = LevelInPlay();
  // Star ids count from zero: with S at 2, ids 0 and 1 are achieved and 2 is not.
  return level != nullptr && level->S > starId;
}

int StarsHandler::MinutesToGetStars(int stars, CrosswordType type) const {
  if (type != CrosswordType::Classic && type != CrosswordType::Mini) return 0;
  const std::vector<int>& limits = ConfigFor(type);
  // Zero has to be turned away here, because the index below is one less than the star count.
  if (stars < 1 || static_cast<std::size_t>(stars) > limits.size()) return 0;
  return limits[static_cast<std::size_t>(stars - 1)];
}

}  // namespace cw
