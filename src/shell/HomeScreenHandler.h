#pragma once
// What the home screen shows and does, without a window: today's date line, the rows of today's
// crosswords (the crossword each row's tap opens), the newest games in progress, and opening
// either. The home screen's view (UIBehaviour_Home) asks it through its links.
//
// One per home screen, owned by it; the level manager, the localisation and the clock outlive it.

#include <functional>
#include <string>
#include <vector>

#include "framework/DateTime.h"
#include "model/Enums.h"
#include "shell/UIBehaviour_Home.h"

namespace cw {

class GameLevelData;
class IDeviceClock;
class LevelManager;
class LocalizationSystem;

class HomeScreenHandler {
 public:
  // The most games in progress the home screen lists.
  static constexpr std::size_t kGamesInProgressShown = 2;

  struct Links {
    LevelManager& levels;
    LocalizationSystem& localization;
    const IDeviceClock& clock;
    // A date as the player's country writes it.
    std::function<std::string(const DateTime&)> localizedDate;
  };

  explicit HomeScreenHandler(Links links) : _links(std::move(links)) {}

  // "Thursday · 12/24/2026": the device's day and date.
  [[nodiscard]] std::string TodayText() const;
  // What the row of today's crossword of a type shows; empty (not playable) when it is not on the
  // device yet.
  [[nodiscard]] HomeRowInfo TodayRow(DailyChallengeType type) const;
  // The newest games in progress, newest first, at most kGamesInProgressShown.
  [[nodiscard]] std::vector<HomeGameInProgress> GamesInProgress() const;
  // A game's title on the home screen: its pack, or its type and, for a calendar game, its date.
  [[nodiscard]] std::string GameTitle(const GameLevelData& game) const;

  // Starts today's crossword of a type; logged when it is not on the device yet.
  void OpenToday(DailyChallengeType type);
  // Goes on with a game in progress; logged when it is not in progress any more.
  void OpenGame(const std::string& id);

 private:
  Links _links;
};

}  // namespace cw
