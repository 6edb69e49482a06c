/*
 * Turns level and streak moments into named analytics events. The Send methods read the counters
 * and the active level when they are called, and the level ones stay silent when LevelInPlay()
 * finds none. Each level event puts CommonLevelParameters() in front of its own entries. The
 * milestones run on their own: between OnEnable() and OnDisable() a change of the current level
 * variable reaches OnLevelChanged(), which checks it against _lastLevel and the listed numbers.
 */
#include "stats/AnalyticsEventsHandler.h"

#include <algorithm>

#include "framework/Facade.h"
#include "levels/LevelEntryPointHelper.h"
#include "levels/LevelManager.h"

namespace cw {

namespace {

const char* TrueFalse(bool value) { return value ? "true" : "false"; }

void Append(std::vector<Parameter>& to, std::vector<Parameter> more) {
  to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

}  // namespace

AnalyticsEventsHandler::AnalyticsEventsHandler(Fields fields)
    : _levelManager(fields.levelManager),
      _totalStreaksCompletedVariable(fields.totalStreaksCompletedVariable),
      _totalGrandStreaksCompletedVariable(fields.totalGrandStreaksCompletedVariable),
      _levelsStartedVariable(fields.levelsStartedVariable),
      _levelsWonVariable(fields.levelsWonVariable),
      _currentLevelVariable(fields.currentLevelVariable),
      _frenzySettingsVariable(fields.frenzySettingsVariable),
      _levelEvents(fields.levelEvents) {}

// Ends the subscription, which refers to this object; OnDisable() does nothing when it is already
// off.
AnalyticsEventsHandler::~AnalyticsEventsHandler() { OnDisable(); }

void AnalyticsEventsHandler::OnEnable() {
  if (_enabled) return;
  _enabled = true;
  // Taken before subscribing, so a first notification that merely repeats the present level
  // compares equal and sends nothing.
  _lastLevel = _currentLevelVariable.Value();
  _currentLevelVariable.Subscribe(this, &AnalyticsEventsHandler::OnLevelChanged);
}

void AnalyticsEventsHandler::OnDisable() {
  if (!_enabled) return;
  _enabled = false;
  _currentLevelVariable.Unsubscribe(this, &AnalyticsEventsHandler::OnLevelChanged);
}

// Change notifications come a frame late and also when the stored value is read: only a level
// the player has not been on just before counts.
void AnalyticsEventsHandler::OnLevelChanged() {
  const int level = _currentLevelVariable.Value();
  if (level == _lastLevel) return;
  // Remembered before the list is checked, so an unlisted level counts as a step too. Starting
  // from 4 with only 5 listed, notifications for 5, 5, 6 and 5 send "level_5" for the first and
  // the last: the second equals _lastLevel, and 6 replaces it.
  _lastLevel = level;
  const std::vector<int>& listed = _levelEvents.Value();
  if (std::find(listed.begin(), listed.end(), level) == listed.end()) return;
  const std::string name = "level_" + std::to_string(level);
  Facade& facade = Facade::Instance();
  // Attribution needs a receiver on the facade; the analytics event below is logged either way.
  if (facade.HasReceiver(AttributionCommands::TrackEvent)) facade.Execute(AttributionCommands::TrackEvent, {name});
  CustomAnalyticsShortcuts::LogEvent(name);
}

// A level with an empty Id counts as none. The raw pointer does not keep the level alive, so use
// it within the call and do not store it.
const GameLevelData* AnalyticsEventsHandler::LevelInPlay() const {
  const std::shared_ptr<GameLevelData>& game = _levelManager.ActiveLevelData();
  return game && !game->Id.empty() ? game.get() : nullptr;
}

// Adding or removing an entry shifts everything callers append: these seven and the six of
// PlayParameters() leave place 14 for the last entry of "level_won" and "level_quit".
std::vector<Parameter> AnalyticsEventsHandler::CommonLevelParameters(const GameLevelData& game) const {
  return {{"level_id", game.Id},
          {"levels_started", _levelsStartedVariable.Value()},
          {"levels_won", _levelsWonVariable.Value()},
          {"type", game.P ? "pack" : "calendar"},
          {"format", game.GetCrosswordType() == CrosswordType::Mini ? "mini" : "regular"},
          {"is_daily_puzzle", TrueFalse(_levelManager.IsDailyChallengeGame(game))},
          {"is_featured", TrueFalse(_levelManager.IsFeaturedGame(game))}};
}

std::vector<Parameter> AnalyticsEventsHandler::PlayParameters(const GameLevelData& game) {
  return {{"number_of_words", static_cast<int>(game.Words.size())},
          {"time", game.T},
          {"show_wrong_used", TrueFalse(game.BSeeP)},
          {"show_word_used", TrueFalse(game.BShowP)},
          {"show_letter_used", TrueFalse(game.BSletP)},
          {"letter_burst_used", TrueFalse(game.BLetP)}};
}

void AnalyticsEventsHandler::SendLevelStartEvent() {
  const GameLevelData* game = LevelInPlay();
  if (!game) return;
  std::vector<Parameter> parameters = CommonLevelParameters(*game);
  Append(parameters, {{"number_of_words", static_cast<int>(game->Words.size())},
                      {"puzzle_entry_point", std::string(LevelEntryPointHelper::GetEntryPointName())}});
  CustomAnalyticsShortcuts::LogEvent("level_start", parameters);
}

void AnalyticsEventsHandler::SendLevelWonEvent() {
  const GameLevelData* game = LevelInPlay();
  if (!game) return;
  std::vector<Parameter> parameters = CommonLevelParameters(*game);
  Append(parameters, PlayParameters(*game));
  parameters.emplace_back("frenzy_settings", FrenzySettingsUtility::FrenzySettingsToString(_frenzySettingsVariable.Value()));
  CustomAnalyticsShortcuts::LogEvent("level_won", parameters);
}

void AnalyticsEventsHandler::SendLevelQuitEvent() {
  const GameLevelData* game = LevelInPlay();
  // A level without tiles is dropped as well, before IsCompleted() is asked.
  if (!game || game->Tiles.empty() || game->IsCompleted()) return;
  std::vector<Parameter> parameters = CommonLevelParameters(*game);
  Append(parameters, PlayParameters(*game));
  parameters.emplace_back("words_placed", game->CountOfCorrectWords());
  CustomAnalyticsShortcuts::LogEvent("level_quit", parameters);
}

// The counters are read at the call, so the total has to be raised beforehand if the event is to
// include this streak.
void AnalyticsEventsHandler::SendStreakCompletedEvent() {
  CustomAnalyticsShortcuts::LogEvent("streak_weekly_completed",
                                     {{"total_streaks_completed", _totalStreaksCompletedVariable.Value()},
                                      {"levels_started", _levelsStartedVariable.Value()},
                                      {"levels_won", _levelsWonVariable.Value()}});
}

void AnalyticsEventsHandler::SendGrandStreakCompletedEvent() {
  CustomAnalyticsShortcuts::LogEvent("streak_grand_weekly_completed",
                                     {{"total_grand_streaks_completed", _totalGrandStreaksCompletedVariable.Value()},
                                      {"levels_started", _levelsStartedVariable.Value()},
                                      {"levels_won", _levelsWonVariable.Value()}});
}

}  // namespace cw
