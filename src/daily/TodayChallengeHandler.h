#pragma once
// Today's daily crosswords and the streak challenge: counts a completed crossword when it is one of
// today's, keeps the run of day slots (a start date and seven counts, per content language), grants
// the streak gift or the grand streak gift when the run's last slot reaches the daily goal, and
// restarts the run after a missed day (with the slots cleared one by one on screen).
//
// The views it drives (the gift box, the missed-day animation, the row of day slots) are reached
// through ITodayChallengeViews; with none attached the gift is granted without a box and the
// restart runs without animation.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FrameScheduler.h"
#include "framework/DateTime.h"
#include "framework/GameEvents.h"
#include "framework/ProcessesVariable.h"
#include "framework/Rewards.h"
#include "framework/variables/ArrayVariables.h"
#include "framework/variables/ConfigurableVariable.h"
#include "framework/variables/DictionaryVariables.h"
#include "framework/variables/ScalarVariables.h"
#include "levels/saved/PlayedCalendarGamesDataVariable.h"
#include "model/Enums.h"

namespace cw {

class LevelManager;

class ITodayChallengeViews {
 public:
  virtual ~ITodayChallengeViews() = default;
  // Shows the gift box of `rewards` (from the gift slot) and grants them; `onComplete` runs after
  // each reward's grant (the handler acts on the first call).
  virtual void ShowGiftBox(const std::vector<OB_Reward>& rewards, const std::string& source,
                           std::function<void()> onComplete) = 0;
  // Plays the missed-day animation and then runs `done`.
  virtual void PlayDayMissed(std::function<void()> done) = 0;
  // The run's length changed: the row of day slots is built again.
  virtual void RebuildSlots() = 0;
};

struct TodayChallengeLinks {
  FrameScheduler& scheduler;
  LevelManager& levels;
  LanguageVariable& language;
  ProcessesVariable& processes;
  GameEvents& events;
  DictionaryVariable_LangIntArray& challengeCompletionByDay;
  DictionaryVariable_LangDateTime& startChallengeDate;
  IntVariable& totalStreaksCompleted;
  IntVariable& totalGrandStreaksCompleted;
  IntVariable& currentDailyChallengesIndex;
  IntVariable& currentDailyStreakCount;
  IntVariable& currentDailyStreak;
  IntVariable& currentDailyTopStreak;
  BoolVariable& rewardsCollected;
  BoolVariable& classicChallengeCompleted;
  BoolVariable& miniChallengeCompleted;
  BoolVariable& masteryChallengeCompleted;
  MultipleRewardsVariable_Configurable& streakRewardsConfig;
  MultipleRewardsVariable_Configurable& grandStreakRewardsConfig;
  IntVariable_Configurable& minStreakCountConfig;
  IntArrayVariable_Configurable& availableDailyChallengesConfig;
  IntArrayVariable_Configurable& availableDailyCoinsConfig;
  // True: gifts offer show-letter, not show-word (the board's switch); none reads as false.
  const BoolVariable* showLetterBoosterEnabled = nullptr;
};

class TodayChallengeHandler {
 public:
  static constexpr int kSlots = 7;

  explicit TodayChallengeHandler(TodayChallengeLinks links);
  ~TodayChallengeHandler();
  TodayChallengeHandler(const TodayChallengeHandler&) = delete;
  TodayChallengeHandler& operator=(const TodayChallengeHandler&) = delete;

  void OnEnable();
  void OnDisable();
  void AttachViews(ITodayChallengeViews* views) { _views = views; }
  // Grants one reward of a gift when no gift box is on screen to grant it.
  void SetRewardGrant(std::function<void(const OB_Reward&, const std::string& source)> grant) {
    _grant = std::move(grant);
  }

  [[nodiscard]] static DateTime Today();

  [[nodiscard]] std::vector<int> ChallengeCompletionByDay() const;
  void SetChallengeCompletionByDay(std::vector<int> counts);
  [[nodiscard]] DateTime StartChallengeDate() const;
  void SetStartChallengeDate(const DateTime& date);
  [[nodiscard]] double DaysPlayed() const;
  [[nodiscard]] int DayId() const;
  [[nodiscard]] int CountOfDaysCompleted() const;
  [[nodiscard]] int DailyGoal() const;
  [[nodiscard]] int GetDailyChallengesCount() const;
  [[nodiscard]] int GetDailyCoinsCount() const;
  [[nodiscard]] int GetCurrentDailyStreakCount() const { return _links.currentDailyStreakCount.Value(); }
  [[nodiscard]] int DailyChallengesIndex() const { return _links.currentDailyChallengesIndex.Value(); }
  void SetDailyChallengesIndex(int index);
  [[nodiscard]] bool IsTodayChallengeCompleted() const;
  [[nodiscard]] DateTime GetChallengeDate(int dayId) const;
  [[nodiscard]] int GetDayCompletion(int dayId) const;
  [[nodiscard]] bool IsDayCompleted(int dayId) const;
  [[nodiscard]] bool HasRewardsAvailable() const;
  // The look of day slot `dayId` of the current run.
  [[nodiscard]] DailyChallengeState SlotState(int dayId) const;
  [[nodiscard]] static bool HasStreakRewards(const std::vector<int>& counts, int count,
                                             const std::function<bool(int)>& predicate);
  [[nodiscard]] std::vector<OB_Reward> FilterRewardList(const std::vector<OB_Reward>& rewards) const;

  // Run by the home screen once it has reloaded and nothing blocks input.
  void CheckChallengeProgress();
  // Starts a new run from today; with `animate` the marks are cleared one by one first.
  void RestartChallenge(bool animate, std::function<void()> done = {});

  // Change listeners of both per-language dictionaries.
  void Subscribe(const void* owner, std::function<void()> action);
  void Unsubscribe(const void* owner);

 private:
  void OnMainSystemsInitialized();
  void OnLevelCompleted();
  void ClearMarksFrom(int slot, std::function<void()> done);
  void FinishRestart(std::function<void()> done);
  [[nodiscard]] const std::vector<int>& RunLengths() const;
  [[nodiscard]] const std::vector<int>& GiftCoins() const;

  TodayChallengeLinks _links;
  ITodayChallengeViews* _views = nullptr;
  std::function<void(const OB_Reward&, const std::string& source)> _grant;
  bool _enabled = false;
  RoutineHandle _restart = 0;
};

}  // namespace cw
