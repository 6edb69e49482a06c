#pragma once
// Decides which crossword is in play. It turns a request (today's Classic, a pack's next level, a
// game in progress, the crossword named by a notification) into the active game, creating,
// resuming or re-opening its saved record; shows the game screen and has the board built; records
// when a level is first opened and when it is completed; knows the level id formats, which daily
// crosswords the player may open, and how past daily crosswords are unlocked with coins or a
// rewarded advertisement.
//
// One shared object for the run, created and owned by src/app (GameCore); everything it is built
// with outlives it. What lives elsewhere (the board, the screens, the economy, the packs, a random
// source) comes in one LevelServices bundle, attached later by whoever builds it: the game shell
// attaches its board and its screens (UIStateNavigator), tests attach fakes. A service left out is
// a null object that logs and does nothing (a purchase is refused), so a call never needs to ask
// what is attached.
//
// Daily ids are "yyyy_MM_dd_<type>" (2024_05_01_Classic; the older 2024-05-01_Classic is still
// recognised), pack ids "<category>_<number>". Every lookup by a daily id goes through the
// overrides handler first.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FrameScheduler.h"
#include "framework/DateTime.h"
#include "framework/Event.h"
#include "framework/OrbynUtility_Encryption.h"
#include "framework/time/TimeService.h"
#include "framework/variables/DictionaryVariables.h"
#include "framework/variables/ScalarVariables.h"
#include "levels/LevelInPlay.h"
#include "levels/LevelManagerServices.h"
#include "levels/NullLevelServices.h"
#include "levels/PurchasableCrosswordData.h"
#include "levels/saved/ActiveGamesDataVariable.h"
#include "levels/saved/CompletedGamesDataVariable.h"
#include "levels/saved/LatestGameDataVariable.h"
#include "levels/saved/PlayedCalendarGamesDataVariable.h"
#include "model/Enums.h"
#include "model/GameLevelData.h"
#include "model/LevelData.h"
#include "platform/device/DeviceServices.h"

namespace cw {

class RemoteLevelsSystem;
class LocalLevelsSystem;
class OverridenLevelsHandler;

// The level events, owned by the caller: the board raises onLevelCompleted; the timer, stars and
// analytics listen to the others.
struct LevelEvents {
  SimpleEvent& onLevelStarted;
  SimpleEvent& onNewGameStarted;
  SimpleEvent& onGameLoaded;
  SimpleEvent& onGameScreenShowed;
  SimpleEvent& onLevelCompleted;
};

class LevelManager final : public ILevelInPlay {
 public:
  struct Fields {
    FrameScheduler& scheduler;
    // The clock of game records' start times (UTC seconds).
    TimeService& cloudTimeSystem;
    RemoteLevelsSystem& remoteLevelsSystem;
    LocalLevelsSystem& localLevelsSystem;
    OverridenLevelsHandler& overridenLevelsHandler;
    ActiveGamesDataVariable& activeGamesDataVariable;
    CompletedGamesDataVariable& completedGamesDataVariable;
    LatestGameDataVariable& latestLevelDataVariable;
    PlayedCalendarGamesDataVariable& playedCalendarLevelsVariable;
    LanguageVariable& languageVariable;
    // Per language, the purchase names of unlocked past crosswords.
    DictionaryVariable_LangStringArray& purchasedCrosswordsVariable;
    PurchasableCrosswordDataVariable& purchasableCrosswordDataVariable;
    IntVariable& playedDays;
    // Coins per unlocked past crossword.
    IntVariable& singleGameCostConfig;
    OrbynUtility_Encryption& encryptionTool;
    LevelEvents events;
  };

  static constexpr std::string_view kPurchaseGamesReason = "purchase_games";

  explicit LevelManager(Fields fields);
  ~LevelManager() override;
  LevelManager(const LevelManager&) = delete;
  LevelManager& operator=(const LevelManager&) = delete;

  // ---- Attached later ------------------------------------------------------------------------
  // Replaces every service at once; a null member falls back to its null object (the random source
  // to the manager's own). The attached objects must outlive the manager or be detached first.
  void Attach(const LevelServices& services);
  // Back to the null objects and the manager's own random source.
  void Detach() { Attach({}); }
  // The featured pack and puzzles the main menu shows (for IsFeaturedGame).
  void SetFeaturedContent(std::string packCategory, std::vector<std::string> puzzleIds);

  // Subscribes OnLevelCompleted to the level-completed event; OnDisable undoes it.
  void OnEnable();
  void OnDisable();

  // ---- ILevelInPlay --------------------------------------------------------------------------
  [[nodiscard]] const std::shared_ptr<GameLevelData>& ActiveLevelData() override;
  [[nodiscard]] std::optional<DailyChallengeType> ActiveDailyChallengeType() override;
  void ForceSerialize() override;

  [[nodiscard]] bool IsInOnboarding() const;
  [[nodiscard]] static DateTime Today();
  [[nodiscard]] const std::string& ActiveGameId() const { return _activeGameId; }

  // ---- Ids and dates -------------------------------------------------------------------------
  [[nodiscard]] static std::string GetLevelId(const DateTime& date, DailyChallengeType dailyChallengeType);
  [[nodiscard]] static std::optional<DateTime> GetDateFromLevelId(std::string_view levelId);
  [[nodiscard]] static std::optional<DailyChallengeType> GetDailyChallengeTypeFromId(std::string_view levelId);
  [[nodiscard]] std::optional<DailyChallengeType> GetDailyChallengeTypeFromLevel(const LevelData& levelData) const;
  // 2024-05-01_Classic <-> 2024_05_01_Classic; an id without "-" keeps its last "_".
  [[nodiscard]] static std::string GetFallbackLevelId(std::string_view levelId);

  // ---- Saved games ---------------------------------------------------------------------------
  [[nodiscard]] bool HasActiveGameData(const std::string& id) const;
  [[nodiscard]] bool HasCompletedGameData(const std::string& id) const;
  // Deciphered; null when absent (or when its words do not decipher, logged).
  [[nodiscard]] std::shared_ptr<GameLevelData> GetActiveGameData(const std::string& id) const;
  [[nodiscard]] std::optional<CompletedGameData> GetCompletedGameData(const std::string& id) const;
  [[nodiscard]] bool IsGameCompleted(const std::string& id) const;
  [[nodiscard]] std::vector<std::string> GetUncompletedLevelIds(CrosswordType crosswordType) const;
  [[nodiscard]] std::vector<std::string> GetUncompletedLevelIdsByLastPlayed() const;
  void MarkGameCompleted(const GameLevelData& game);
  void NormalizeActiveLevelsData();
  void SetRating(LevelRating rating);
  // Activated tiles of the game in play that are empty or wrong, in a random order.
  [[nodiscard]] std::vector<Tile*> GetIncorrectTiles();

  // ---- Level data lookup (null: not found) ---------------------------------------------------
  [[nodiscard]] std::shared_ptr<LevelData> GetGameDataForDate(const DateTime& date, DailyChallengeType type);
  [[nodiscard]] std::shared_ptr<LevelData> GetOnboardingGameDataForType(DailyChallengeType type);
  // The crossword a tap on today's row opens: the onboarding one while onboarding lasts, unless
  // today's id already stands for another; else today's daily (or its replacement). None when it
  // is not on the device.
  [[nodiscard]] std::shared_ptr<LevelData> GetTodayDailyLevel(DailyChallengeType type);
  bool TryGetGameDataForDate(const DateTime& date, DailyChallengeType type, std::shared_ptr<LevelData>& levelData);
  bool TryGetOnboardingGameDataForType(DailyChallengeType type, std::shared_ptr<LevelData>& levelData);
  [[nodiscard]] bool HasDailyGameDataAvailable(const DateTime& date, DailyChallengeType type) const;
  [[nodiscard]] bool IsDailyChallengeGame(const LevelData& levelData) const;
  [[nodiscard]] bool IsFeaturedGame(const LevelData& levelData) const;

  // ---- Starting and showing levels (false: the level was not found or did not decipher) -------
  bool LoadLevelData(const std::string& pack, const std::string& id);
  bool LoadLevelData(LevelData& data, DailyChallengeType dailyChallengeType, const DateTime& date, bool isOnboarding);
  bool SetActiveLevelData(LevelData& data, std::int64_t startTimestamp, std::int64_t calendarTimestamp,
                          const std::string& packId);
  // Shows the game screen for the level made active last and has the board built. Does nothing
  // (logged) when the last load failed, so a failed request never shows another level.
  void LoadGameScreen();
  bool LoadLevelAndShowGame(GameLevelData& game);
  void StartNextPackLevel();
  [[nodiscard]] std::optional<std::string> GetNextPackLevelId() const;
  // False when that crossword is no longer in progress (completed, removed or locked).
  bool LoadActiveGameAndSelectWord(const std::string& levelId, const std::string& clue);
  // Today's daily crossword of that type, as the today-challenge button opens it: the onboarding
  // crossword of the day while in onboarding, else today's daily. False when there is none.
  bool StartTodayDailyLevel(DailyChallengeType type);
  // The pack being played (the packs handler's, or the one kept here without it).
  [[nodiscard]] std::optional<std::string> ActivePack() const;

  // ---- Unlocking past daily crosswords -------------------------------------------------------
  // "<date and time> [<type>]"; none for an id without a date or type.
  [[nodiscard]] static std::optional<std::string> GetPurchaseName(std::string_view levelId);
  [[nodiscard]] bool IsCrosswordPurchased(const std::optional<std::string>& purchaseName) const;
  void MarkGamePurchased(const std::string& levelId);
  void RemoveGameFromPurchasedList(const std::string& levelId);
  [[nodiscard]] bool CanPlayGame(const std::string& levelId) const;
  // Coins for one unlocked past crossword.
  [[nodiscard]] int SingleGameCost() const { return _singleGameCostConfig.Value(); }
  [[nodiscard]] std::vector<DateTime> GetLockedGamesForMonth(const DateTime& date, DailyChallengeType type) const;
  void TryPurchaseGame(PurchasableCrosswordData data);
  // The crossword the unlock popup offers: the one handed to TryPurchaseGame last.
  [[nodiscard]] const PurchasableCrosswordData& PurchasableCrossword() const {
    return _purchasableCrosswordDataVariable.Value();
  }
  void PurchaseGames(const std::vector<DateTime>& dates, DailyChallengeType type, std::function<void()> onComplete);
  void PurchaseGameWithAd(const std::string& id, std::string_view placement, std::function<void()> onComplete);

 private:
  void OnLevelCompleted();
  [[nodiscard]] std::string Resolve(const std::string& id) const;
  [[nodiscard]] std::int64_t CloudTimestamp() const;
  void SelectWordByClue(const std::string& levelId, const std::string& clue);
  bool DecryptInPlace(LevelData& data) const;

  FrameScheduler& _scheduler;
  TimeService& _cloudTimeSystem;
  RemoteLevelsSystem& _remoteLevelsSystem;
  LocalLevelsSystem& _localLevelsSystem;
  OverridenLevelsHandler& _overridenLevelsHandler;
  ActiveGamesDataVariable& _activeGamesDataVariable;
  CompletedGamesDataVariable& _completedGamesDataVariable;
  LanguageVariable& _languageVariable;
  DictionaryVariable_LangStringArray& _purchasedCrosswordsVariable;
  PurchasableCrosswordDataVariable& _purchasableCrosswordDataVariable;
  IntVariable& _playedDays;
  PlayedCalendarGamesDataVariable& _playedCalendarLevelsVariable;
  OrbynUtility_Encryption& _encryptionTool;
  LatestGameDataVariable& _latestLevelDataVariable;
  LevelEvents _events;
  IntVariable& _singleGameCostConfig;

  // The stand-ins for services not attached. The packs stand-in keeps the active pack, so it
  // lives as long as the manager, across attaches.
  NullPuzzleBoard _nullBoard;
  NullCoinsSpender _nullCoins;
  NullRewardedAdShower _nullRewardedAds;
  NullLevelPacks _nullPacks;
  NullLevelNavigator _nullNavigator;
  StdRandom _ownRandom;
  // The services in use, never null: attached ones or the stand-ins above.
  IPuzzleBoard* _boardManager = &_nullBoard;
  ICoinsSpender* _coinsResource = &_nullCoins;
  IRewardedAdShower* _rewardedAds = &_nullRewardedAds;
  ILevelPacks* _packsDataHandler = &_nullPacks;
  ILevelNavigator* _navigator = &_nullNavigator;
  IRandom* _random = &_ownRandom;

  std::string _activeGameId;
  std::string _featuredPackCategory;
  std::vector<std::string> _featuredPuzzleIds;
  bool _enabled = false;
  // Scheduled calls capture this flag, so they do nothing once the manager is gone.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace cw
