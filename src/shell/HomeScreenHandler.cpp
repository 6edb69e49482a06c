#include "shell/HomeScreenHandler.h"

#include "board/UIText_GameTime.h"
#include "framework/AbstractLogger.h"
#include "framework/localization/LocalizationSystem.h"
#include "levels/LevelEntryPointHelper.h"
#include "levels/LevelManager.h"
#include "model/DailyKeys.h"
#include "platform/device/DeviceClock.h"

namespace cw {

namespace {

// "12 of 40 letters": the filled share of a game's playable cells.
std::pair<int, int> FilledCells(const GameLevelData& game) {
  int filled = 0;
  int cells = 0;
  for (const auto& tile : game.Tiles) {
    if (!tile->IsActivated()) continue;
    ++cells;
    if (!tile->LetterInput().empty()) ++filled;
  }
  return {filled, cells};
}

}  // namespace

std::string HomeScreenHandler::TodayText() const {
  DateTime now = DateTime::FromUnixMicros(_links.clock.LocalMicros(), DateTimeKind::Local);
  std::string day = _links.localization.Localize("full_" + std::string(DailyKeys::DayKey(now.GetDayOfWeek())));
  return day + " \u00B7 " + _links.localizedDate(now);
}

HomeRowInfo HomeScreenHandler::TodayRow(DailyChallengeType type) const {
  HomeRowInfo info;
  LevelManager& levels = _links.levels;
  const LocalizationSystem& localization = _links.localization;
  // What the tap on the row opens, so the row never promises another crossword.
  std::shared_ptr<LevelData> data = levels.GetTodayDailyLevel(type);
  if (!data) return info;
  info.title =
      std::to_string(data->W) + " \u00D7 " + std::to_string(data->H) + " \u00B7 " + data->GetLocalizedCrosswordType();
  info.playable = true;
  if (levels.IsGameCompleted(data->Id)) {
    if (auto done = levels.GetCompletedGameData(data->Id)) {
      info.stars = done->Stars();
      info.subtitle = localization.Localize("game_solved") + " " + UIText_GameTime::FormatTime(done->Time());
    } else if (auto game = levels.GetActiveGameData(data->Id)) {
      info.stars = game->S;
      info.subtitle = localization.Localize("game_solved") + " " + UIText_GameTime::FormatTime(game->T);
    }
  } else if (auto game = levels.GetActiveGameData(data->Id)) {
    auto [filled, cells] = FilledCells(*game);
    info.subtitle =
        localization.Localize("game_in_progress") + " " + std::to_string(filled) + "/" + std::to_string(cells);
  }
  return info;
}

std::string HomeScreenHandler::GameTitle(const GameLevelData& game) const {
  if (game.P) return game.GetLocalizedCategory(true);
  std::string type;
  if (auto daily = _links.levels.GetDailyChallengeTypeFromLevel(game)) {
    static constexpr const char* kKeys[] = {"classic", "mini", "mastery"};
    type = _links.localization.Localize(kKeys[static_cast<int>(*daily)]);
  } else {
    type = game.GetLocalizedCrosswordType();
  }
  if (game.CalT == 0) return type;
  return type + " \u00B7 " + _links.localizedDate(game.CalendarDate());
}

std::vector<HomeGameInProgress> HomeScreenHandler::GamesInProgress() const {
  std::vector<HomeGameInProgress> games;
  LevelManager& levels = _links.levels;
  for (const std::string& id : levels.GetUncompletedLevelIdsByLastPlayed()) {
    if (games.size() == kGamesInProgressShown) break;
    auto game = levels.GetActiveGameData(id);
    if (!game || game->Tiles.empty()) continue;
    auto [filled, cells] = FilledCells(*game);
    games.push_back({id, GameTitle(*game),
                     std::to_string(game->W) + " \u00D7 " + std::to_string(game->H) + " \u00B7 " +
                         _links.localization.Localize("game_in_progress") + " " + std::to_string(filled) + "/" +
                         std::to_string(cells) + " \u00B7 " + UIText_GameTime::FormatTime(game->T)});
  }
  return games;
}

void HomeScreenHandler::OpenToday(DailyChallengeType type) {
  if (!_links.levels.StartTodayDailyLevel(type))
    FrameworkLogger::Log([&] { return std::string("today's crossword is not on the device yet"); },
                         LogSeverity::Warning);
}

void HomeScreenHandler::OpenGame(const std::string& id) {
  LevelManager& levels = _links.levels;
  auto game = levels.GetActiveGameData(id);
  if (!game) {
    FrameworkLogger::Log([&] { return "the game " + id + " is not in progress any more"; }, LogSeverity::Warning);
    return;
  }
  LevelEntryPointHelper::SetLevelEntryPoint(LevelEntryPoint::HomeAlreadyStarted);
  levels.LoadLevelAndShowGame(*game);
}

}  // namespace cw
