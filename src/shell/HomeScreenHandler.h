#pragma once
// What the home screen shows and does, without a window: today's date line, the rows of today's
// crosswords (the crossword each row's tap opens), the newest games in progress, and opening
// either. The home screen's view (UIBehaviour_MainMenu) asks it.
//
// One per home screen, owned by it; the level manager, the localisation and the clock outlive it.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/DateTime.h"
#include "model/Enums.h"
#include "shell/UIBehaviour_MainMenu.h"
#include "daily/DailySubsystem.h"

namespace cw {

class GameLevelData;
class LevelData;
class IDeviceClock;
class LevelManager;
class LocalizationSystem;

class HomeScreenHandler {
 public:
  // The most games in progress the home screen lists.
  static constexpr std::size_t kGamesInProgressShown = 5;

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

  // The two featured older dailies: the newest suitable day from yesterday back (first, unlocked
  // by an advertisement) and from two days ago back (second, unlocked with coins), never the same
  // day; suitable means on the device, readable, neither completed nor in progress. The choice is
  // kept for the day in the featured variables (`lastTimestamp` / `beforeLastTimestamp`: seconds,
  // 0 for none).
  struct Featured {
    std::shared_ptr<LevelData> level;  // null: the button is hidden
    DateTime date;
    DailyChallengeType type = DailyChallengeType::Classic;
  };
  struct FeaturedVariables {
    IntVariable& lastTimestamp;
    IntVariable& beforeLastTimestamp;
    DateTimeVariable& updateDate;
    DailyChallengeTypeVariable& lastType;
    DailyChallengeTypeVariable& beforeLastType;
  };
  const std::array<Featured, 2>& ChooseFeatured(FeaturedVariables variables);
  [[nodiscard]] const std::array<Featured, 2>& CurrentFeatured() const { return _featured; }
  // Opens a featured crossword: at once when it can be played, else after its unlock (an
  // advertisement for the first, coins for the second).
  void OpenFeatured(const Featured& featured, bool unlockWithAdvertisement);

  // Starts today's crossword of a type; logged when it is not on the device yet.
  void OpenToday(DailyChallengeType type);
  // Goes on with a game in progress; logged when it is not in progress any more.
  void OpenGame(const std::string& id);

 private:
  Links _links;
  std::array<Featured, 2> _featured{};
};

}  // namespace cw
