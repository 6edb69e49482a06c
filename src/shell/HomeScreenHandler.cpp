/*
 * Gathers what the home screen shows and opens what the player picks there. The date line, today's
 * rows, the games in progress and the featured pair are computed on request from the level
 * manager, the localization and the clock in _links. ChooseFeatured also keeps its pair in
 * _featured and remembers the chosen days in stored variables, which steer its next call. The Open
 * methods hand the chosen crossword to the level manager, with an advertisement or a purchase in
 * between when a featured one is locked.
 */
#include "shell/HomeScreenHandler.h"

#include <algorithm>

#include "framework/time/GameTimeSystem.h"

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
    // Cells that are not activated count on neither side, so a finished grid reads 40/40 whatever
    // its full size.
    if (!tile->IsActivated()) continue;
    ++cells;
    if (!tile->LetterInput().empty()) ++filled;
  }
  return {filled, cells};
}

}  // namespace

std::string HomeScreenHandler::TodayText() const {
  DateTime now = DateTime::FromUnixMicros(_links.clock.LocalMicros(), DateTimeKind::Local);
  // The weekday opens the line: capitalised in the languages that write it in lower case
  // ("lundi", "lunes").
  std::string day = _links.localization.Localize("full_" + std::string(DailyKeys::DayKey(now.GetDayOfWeek())),
                                                 TextCase::Capitalized);
  return day + " \u00B7 " + _links.localizedDate(now);
}

// Without a level on the device the row stays at its defaults and is not playable. A completed
// level takes its stars and time from the completed record, or from the active game when there is
// no such record. A level not yet started gets a title but no subtitle.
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
    info.progress = 1.0f;
    if (auto done = levels.GetCompletedGameData(data->Id)) {
      info.stars = done->Stars();
      info.subtitle = localization.Localize("game_solved") + " " + UIText_GameTime::FormatTime(done->Time());
    } else if (auto game = levels.GetActiveGameData(data->Id)) {
      info.stars = game->S;
      info.subtitle = localization.Localize("game_solved") + " " + UIText_GameTime::FormatTime(game->T);
    }
  } else if (auto game = levels.GetActiveGameData(data->Id)) {
    auto [filled, cells] = FilledCells(*game);
    // 12 filled cells of 40 give 0.3; the check avoids dividing by zero for a game without
    // playable cells.
    info.progress = cells > 0 ? static_cast<float>(filled) / static_cast<float>(cells) : 0.0f;
    info.subtitle =
        localization.Localize("game_in_progress") + " " + std::to_string(filled) + "/" + std::to_string(cells);
  }
  return info;
}

std::string HomeScreenHandler::GameTitle(const GameLevelData& game) const {
  if (game.P) return game.GetLocalizedCategory(true);
  if (!game.Title.empty()) return game.Title;
  std::string type;
  if (auto daily = _links.levels.GetDailyChallengeTypeFromLevel(game)) {
    static constexpr const char* kKeys[] = {"classic", "mini", "mastery"};
    // The enumerator's number picks the key, so the list must keep the order of DailyChallengeType
    // and grow with it.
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
  // Today's dailies have their own buttons.
  std::vector<std::string> today;
  for (auto type : {DailyChallengeType::Classic, DailyChallengeType::Mini, DailyChallengeType::Mastery})
    if (auto level = levels.GetTodayDailyLevel(type)) today.push_back(level->Id);
  for (const std::string& id : levels.GetUncompletedLevelIdsByLastPlayed()) {
    // Skipped games do not use up a place, because the limit counts the entries already added.
    if (games.size() == kGamesInProgressShown) break;
    if (std::find(today.begin(), today.end(), id) != today.end()) continue;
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

// Picks up to two unplayed past dailies, one from yesterday or earlier and one from at least two
// days ago. Skipping the other card's day keeps the cards steady: with the 9th and 8th shown on
// the 10th, playing everything of the 9th makes the first search pass over the 8th and take the
// 7th, while the second finds the 8th again.
const std::array<HomeScreenHandler::Featured, 2>& HomeScreenHandler::ChooseFeatured(FeaturedVariables v) {
  LevelManager& levels = _links.levels;
  const DateTime today = LevelManager::Today();
  if (v.updateDate.Value().Date() != today) {
    v.lastTimestamp.SetValue(0);
    v.beforeLastTimestamp.SetValue(0);
    v.updateDate.SetValue(today);
  }
  const DateTime earliest = DateTime::FromCivil(2024, 2, 1);
  auto search = [&](int daysBack, std::int64_t skip) -> Featured {
    for (DateTime day = today.AddDays(-daysBack); day >= earliest; day = day.AddDays(-1)) {
      if (GameTimeSystem::Timestamp(day) == skip) continue;
      for (auto type : {DailyChallengeType::Classic, DailyChallengeType::Mini}) {
        if (!levels.HasDailyGameDataAvailable(day, type)) continue;
        auto level = levels.GetGameDataForDate(day, type);
        // Completed and started crosswords are both passed over; a day's mini can still be chosen
        // after its classic was played.
        if (!level || levels.HasCompletedGameData(level->Id) || levels.HasActiveGameData(level->Id)) continue;
        return {level, day, type};
      }
    }
    // Nothing found still yields a valid date and type, which the callers store; the null level
    // marks the card as empty.
    return {nullptr, earliest, DailyChallengeType::Classic};
  };
  std::array<Featured, 2>& featured = _featured;
  featured[0] = search(1, v.beforeLastTimestamp.Value());
  v.lastTimestamp.SetValue(static_cast<int>(GameTimeSystem::Timestamp(featured[0].date)));
  v.lastType.SetValue(featured[0].type);
  // Runs after the first card's day is stored, so both cards cannot show the same day.
  featured[1] = search(2, v.lastTimestamp.Value());
  v.beforeLastTimestamp.SetValue(static_cast<int>(GameTimeSystem::Timestamp(featured[1].date)));
  v.beforeLastType.SetValue(featured[1].type);
  std::vector<std::string> ids;
  for (const Featured& f : featured)
    if (f.level) ids.push_back(f.level->Id);
  levels.SetFeaturedContent("", ids);
  return featured;
}

void HomeScreenHandler::OpenFeatured(const Featured& featured, bool unlockWithAdvertisement) {
  if (!featured.level) return;
  LevelManager& levels = _links.levels;
  LevelEntryPointHelper::SetLevelEntryPoint(LevelEntryPoint::HomeSelected);
  // Level, type and date are copied because this may run after an advertisement or a purchase,
  // when ChooseFeatured may have overwritten the entry behind the reference.
  auto open = [&levels, level = featured.level, type = featured.type, date = featured.date] {
    if (levels.LoadLevelData(*level, type, date, false)) levels.LoadGameScreen();
  };
  if (levels.CanPlayGame(featured.level->Id)) {
    open();
  } else if (unlockWithAdvertisement) {
    levels.PurchaseGameWithAd(featured.level->Id, "featured_game_clicked", open);
  } else {
    PurchasableCrosswordData offer;
    offer.Id = featured.level->Id;
    offer.Category = featured.level->C;
    offer.Date = featured.date;
    offer.CrosswordType = featured.level->GetCrosswordType();
    offer.OnComplete = open;
    levels.TryPurchaseGame(std::move(offer));
  }
}

void HomeScreenHandler::OpenToday(DailyChallengeType type) {
  if (!_links.levels.StartTodayDailyLevel(type))
    FrameworkLogger::Log([&] { return std::string("today's crossword is not on the device yet"); },
                         LogSeverity::Warning);
}

// The id may come from a list built earlier, so the game is looked up again; if it is gone, the
// entry point stays untouched.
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
