/*
 * Keeps a run of seven day slots per language, counted from a start date, and pays a gift when the
 * last day of the current run length reaches the daily goal. OnLevelCompleted raises today's
 * count; CheckChallengeProgress later reads the counts and decides between a gift, a missed day
 * and nothing to do. A gift moves on to the next run length, and a restart clears the marks and
 * begins again today. State lives in the linked variables, so the steps depend on writing a value
 * before the next one reads it.
 */
#include "daily/TodayChallengeHandler.h"

#include <algorithm>
#include <cmath>

#include "framework/AbstractLogger.h"
#include "framework/CustomAnalyticsShortcuts.h"
#include "framework/EnumNames.h"
#include "framework/time/GameTimeSystem.h"
#include "levels/LevelManager.h"

namespace cw {

namespace {

// A process is added under one of these names and has to be removed under the same one once its
// animation is done.
constexpr std::string_view kRewardsProcess = "today_challenge_rewards_animation";
constexpr std::string_view kDayMissedProcess = "today_challenge_day_missed_animation";
constexpr double kDayMicros = static_cast<double>(DateTime::kSecondsPerDay) * DateTime::kMicrosPerSecond;

// Checks the two lists as a pair: lengths {3, 5, 7} need at least three coin entries, none
// negative. Extra coin entries do no harm, as the index is held to the run lengths.
bool RunLengthsRead(const std::vector<int>& lengths, const std::vector<int>& coins) {
  if (lengths.empty() || coins.size() < lengths.size()) return false;
  return std::all_of(lengths.begin(), lengths.end(), [](int n) { return n >= 1 && n <= TodayChallengeHandler::kSlots; }) &&
         std::all_of(coins.begin(), coins.end(), [](int n) { return n >= 0; });
}

}  // namespace

TodayChallengeHandler::TodayChallengeHandler(TodayChallengeLinks links) : _links(links) {}

// Ends the subscriptions and the pending mark-clearing step, since both would call back into this
// object.
TodayChallengeHandler::~TodayChallengeHandler() {
  OnDisable();
  if (_restart) _links.scheduler.Kill(_restart);
}

void TodayChallengeHandler::OnEnable() {
  // A second call must not subscribe the handler twice, or each finished crossword would count
  // double.
  if (_enabled) return;
  _enabled = true;
  _links.events.onMainSystemsInitialized.Subscribe(this, &TodayChallengeHandler::OnMainSystemsInitialized);
  _links.events.onLevelCompleted.Subscribe(this, &TodayChallengeHandler::OnLevelCompleted);
}

void TodayChallengeHandler::OnDisable() {
  if (!_enabled) return;
  _enabled = false;
  _links.events.onMainSystemsInitialized.Unsubscribe(this, &TodayChallengeHandler::OnMainSystemsInitialized);
  _links.events.onLevelCompleted.Unsubscribe(this, &TodayChallengeHandler::OnLevelCompleted);
}

DateTime TodayChallengeHandler::Today() { return GameTimeSystem::Today(); }

// ---- The run's state ----------------------------------------------------------------------------

std::vector<int> TodayChallengeHandler::ChallengeCompletionByDay() const {
  std::vector<int> counts = _links.challengeCompletionByDay.Item(_links.language.Value());
  counts.resize(kSlots, 0);  // missing (or damaged) for this language: seven zeros
  return counts;
}

// Brings the list to seven entries on writing too, so what is stored has one count per slot.
void TodayChallengeHandler::SetChallengeCompletionByDay(std::vector<int> counts) {
  counts.resize(kSlots, 0);
  _links.challengeCompletionByDay.SetItem(_links.language.Value(), std::move(counts));
}

DateTime TodayChallengeHandler::StartChallengeDate() const {
  return _links.startChallengeDate.Item(_links.language.Value());
}

void TodayChallengeHandler::SetStartChallengeDate(const DateTime& date) {
  _links.startChallengeDate.SetItem(_links.language.Value(), date);
}

// Days between the start and today, each reduced to its date, so the time of day plays no part: a
// start on 1 May gives 3 on 4 May. It is negative if the clock is before the start.
double TodayChallengeHandler::DaysPlayed() const {
  return static_cast<double>(Today().Date().UnixMicros() - StartChallengeDate().Date().UnixMicros()) / kDayMicros;
}

// Today's slot, 0 to 6. After the week is over it stays on the last one, so 9 days played still
// gives 6; callers that must notice the end of the week use DaysPlayed.
int TodayChallengeHandler::DayId() const {
  const double days = DaysPlayed();
  if (!(days > 0)) return 0;  // also a clock set back before the start
  return static_cast<int>(std::min<double>(std::trunc(days), kSlots - 1));
}

// Counts days with at least one finished crossword, even where the daily goal is higher.
int TodayChallengeHandler::CountOfDaysCompleted() const {
  const auto counts = ChallengeCompletionByDay();
  return static_cast<int>(std::count_if(counts.begin(), counts.end(), [](int n) { return n > 0; }));
}

// The upper limit of 3 matches the three daily types OnLevelCompleted handles. A configured value
// outside 1 to 3 is logged and replaced by the default, itself clamped to that range.
int TodayChallengeHandler::DailyGoal() const {
  const int goal = _links.minStreakCountConfig.Value();
  if (goal >= 1 && goal <= 3) return goal;
  FrameworkLogger::Log([&] { return "daily goal " + std::to_string(goal) + " cannot be reached; using the build's"; },
                       LogSeverity::Error);
  return std::clamp(_links.minStreakCountConfig.DefaultValue(), 1, 3);
}

// The run lengths and gift coins as configured, or the build's when the remote ones cannot hold
// (a run longer than the seven slots, fewer coin entries than runs).
const std::vector<int>& TodayChallengeHandler::RunLengths() const {
  const auto& lengths = _links.availableDailyChallengesConfig.Value();
  if (RunLengthsRead(lengths, _links.availableDailyCoinsConfig.Value())) return lengths;
  FrameworkLogger::Log([] { return "the configured streak runs cannot be used; the build's stay"; }, LogSeverity::Error);
  return _links.availableDailyChallengesConfig.DefaultValue();
}

const std::vector<int>& TodayChallengeHandler::GiftCoins() const {
  // Makes the same check as RunLengths, so lengths and coins come from the same source and an
  // index means the same run in both.
  if (RunLengthsRead(_links.availableDailyChallengesConfig.Value(), _links.availableDailyCoinsConfig.Value()))
    return _links.availableDailyCoinsConfig.Value();
  return _links.availableDailyCoinsConfig.DefaultValue();
}

int TodayChallengeHandler::GetDailyChallengesCount() const {
  const auto& lengths = RunLengths();
  if (lengths.empty()) return kSlots;
  // An index beyond the list takes the last entry, as can happen when a newly configured list is
  // shorter than the stored index.
  return lengths[static_cast<std::size_t>(std::clamp(DailyChallengesIndex(), 0, static_cast<int>(lengths.size()) - 1))];
}

int TodayChallengeHandler::GetDailyCoinsCount() const {
  const auto& coins = GiftCoins();
  if (coins.empty()) return 0;
  return coins[static_cast<std::size_t>(std::clamp(DailyChallengesIndex(), 0, static_cast<int>(coins.size()) - 1))];
}

void TodayChallengeHandler::SetDailyChallengesIndex(int index) {
  const int last = static_cast<int>(RunLengths().size()) - 1;
  // After the last run the index stays there: with three runs, 2 + 1 is stored as 2, and the
  // longest-serving entry repeats.
  _links.currentDailyChallengesIndex.SetValue(std::clamp(index, 0, std::max(0, last)));
}

bool TodayChallengeHandler::IsTodayChallengeCompleted() const { return GetDayCompletion(DayId()) == DailyGoal(); }

DateTime TodayChallengeHandler::GetChallengeDate(int dayId) const { return StartChallengeDate().Date().AddDays(dayId); }

// A slot outside 0 to 6 counts as 0 rather than reading past the list.
int TodayChallengeHandler::GetDayCompletion(int dayId) const {
  if (dayId < 0 || dayId >= kSlots) return 0;
  return ChallengeCompletionByDay()[static_cast<std::size_t>(dayId)];
}

bool TodayChallengeHandler::IsDayCompleted(int dayId) const { return GetDayCompletion(dayId) >= DailyGoal(); }

bool TodayChallengeHandler::HasRewardsAvailable() const {
  if (_links.rewardsCollected.Value()) return false;
  // Looks only at the last day of the run, slot 2 for a length of 3. Whether the days before it
  // were played is settled in CheckChallengeProgress, which picks the rewards.
  return GetDayCompletion(GetDailyChallengesCount() - 1) >= DailyGoal();
}

DailyChallengeState TodayChallengeHandler::SlotState(int dayId) const {
  // The order of the tests matters: the run's last slot shows the gift even when it is done, and
  // today's slot shows as done rather than current once its goal is reached.
  if (dayId == GetDailyChallengesCount() - 1) return DailyChallengeState::STATE_GIFT;
  if (IsDayCompleted(dayId)) return DailyChallengeState::STATE_DONE;
  const int today = DayId();
  if (dayId == today) return DailyChallengeState::STATE_CURRENT;
  return dayId > today ? DailyChallengeState::STATE_NEXT : DailyChallengeState::STATE_PREVIOUS;
}

// Tests the first `count` slots. A count above the list's size fails, and a count of 0 or less
// passes because there is nothing to test.
bool TodayChallengeHandler::HasStreakRewards(const std::vector<int>& counts, int count,
                                             const std::function<bool(int)>& predicate) {
  if (count > static_cast<int>(counts.size())) return false;
  return std::all_of(counts.begin(), counts.begin() + std::max(0, count), predicate);
}

std::vector<OB_Reward> TodayChallengeHandler::FilterRewardList(const std::vector<OB_Reward>& rewards) const {
  const bool showLetter = _links.showLetterBoosterEnabled && _links.showLetterBoosterEnabled->Value();
  std::vector<OB_Reward> kept;
  // Taken by value because the coin amount is changed below and the configured list must keep its
  // own.
  for (OB_Reward reward : rewards) {
    auto type = EnumFromName<RewardType>(reward.id);
    if (!type) {
      FrameworkLogger::Log([&] { return "gift reward \"" + reward.id + "\" names no reward; dropped"; },
                           LogSeverity::Warning);
      continue;
    }
    if (*type == RewardType::show_word && showLetter) continue;
    if (*type == RewardType::show_letter && !showLetter) continue;
    // The amount configured with the reward is replaced by the coins of the current run, so the
    // index must still be that of the run being paid.
    if (*type == RewardType::coins) reward.amount = GetDailyCoinsCount();
    if (reward.amount < 0) continue;
    kept.push_back(std::move(reward));
  }
  return kept;
}

// The action follows both variables, so a restart, which writes both, can call it more than once.
void TodayChallengeHandler::Subscribe(const void* owner, std::function<void()> action) {
  _links.challengeCompletionByDay.Subscribe(owner, action);
  _links.startChallengeDate.Subscribe(owner, std::move(action));
}

void TodayChallengeHandler::Unsubscribe(const void* owner) {
  _links.challengeCompletionByDay.Unsubscribe(owner);
  _links.startChallengeDate.Unsubscribe(owner);
}

// ---- Events -------------------------------------------------------------------------------------

void TodayChallengeHandler::OnMainSystemsInitialized() {
  // A date before 1970 means this language has no run yet. A stored start date is kept, so
  // launching the game again does not move the run.
  if (StartChallengeDate() < DateTime::FromCivil(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc)) SetStartChallengeDate(Today());
}

void TodayChallengeHandler::OnLevelCompleted() {
  const auto& game = _links.levels.ActiveLevelData();
  if (!game) return;
  const auto type = _links.levels.GetDailyChallengeTypeFromLevel(*game);
  if (!type) return;
  const auto todays = _links.levels.GetGameDataForDate(Today(), *type);
  if (!todays || todays->Id != game->Id) return;  // an archive day, a pack crossword

  // DayId stays within 0 to 6 and the list has seven entries, so the index below is valid.
  const int day = DayId();
  auto counts = ChallengeCompletionByDay();
  counts[static_cast<std::size_t>(day)] += 1;
  const int count = counts[static_cast<std::size_t>(day)];
  SetChallengeCompletionByDay(std::move(counts));
  // Reads the count back from the variable, so it has to come after the write above. The test is
  // for equality: with a goal of 1, the first crossword adds to the streak and a second one,
  // making 2, does not.
  if (IsTodayChallengeCompleted()) {
    _links.currentDailyStreak.SetValue(_links.currentDailyStreak.Value() + 1);
    if (_links.currentDailyTopStreak.Value() < _links.currentDailyStreak.Value())
      _links.currentDailyTopStreak.SetValue(_links.currentDailyStreak.Value());
  }
  // Count and day are copied, as the stored values may differ by the next frame. Days are reported
  // from 1, so slot 0 is sent as 1.
  _links.scheduler.NextFrame([count, day] {
    CustomAnalyticsShortcuts::LogEvent(count == 2 ? "streak_grand_daily_completed" : "streak_daily_completed", "day",
                                       day + 1);
  });
  switch (*type) {
    case DailyChallengeType::Classic: _links.classicChallengeCompleted.SetValue(true); break;
    case DailyChallengeType::Mini: _links.miniChallengeCompleted.SetValue(true); break;
    case DailyChallengeType::Mastery: _links.masteryChallengeCompleted.SetValue(true); break;
  }
}

// ---- Progress check and restart -----------------------------------------------------------------

void TodayChallengeHandler::CheckChallengeProgress() {
  // A language played for the first time in this run has no run yet: it starts today, as at
  // start-up, rather than as a run of missed days.
  if (StartChallengeDate() < DateTime::FromCivil(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc)) {
    SetStartChallengeDate(Today());
    return;
  }
  // The gift is looked at before missed days, so a run that has earned one is paid before any
  // restart.
  if (HasRewardsAvailable()) {
    _links.processes.AddProcess(std::string(kRewardsProcess));
    const auto counts = ChallengeCompletionByDay();
    const int length = GetDailyChallengesCount();
    // Over a run of 3, counts of 2, 2, 2 give the grand gift and 2, 1, 2 the plain one. With 2, 0,
    // 2 neither holds and the reward list stays empty, though the run still moves on.
    const bool streak = HasStreakRewards(counts, length, [](int n) { return n != 0; });
    const bool grand = HasStreakRewards(counts, length, [](int n) { return n == 2; });
    std::vector<OB_Reward> rewards = grand    ? _links.grandStreakRewardsConfig.Value().rewards
                                     : streak ? _links.streakRewardsConfig.Value().rewards
                                              : std::vector<OB_Reward>{};
    // Filtered now, while the index still names the finished run; onComplete advances it.
    rewards = FilterRewardList(rewards);
    // Shared, because the callback may be copied and the copies must see the same flag.
    auto claimed = std::make_shared<bool>(false);
    auto onComplete = [this, claimed, grand, streak] {
      if (*claimed) return;  // the box calls once per reward
      *claimed = true;
      _links.processes.RemoveProcess(std::string(kRewardsProcess));
      if (grand) {
        _links.totalGrandStreaksCompleted.SetValue(_links.totalGrandStreaksCompleted.Value() + 1);
        _links.events.onStreakGiftGranted.Invoke(true);
      } else if (streak) {
        _links.totalStreaksCompleted.SetValue(_links.totalStreaksCompleted.Value() + 1);
        _links.events.onStreakGiftGranted.Invoke(false);
      }
      SetDailyChallengesIndex(DailyChallengesIndex() + 1);
      // Stays true only if the seventh day is done. After a run of 3 the flag is false again, so a
      // next run of 5 can pay its gift at slot 4 in the same week, with the earlier marks kept.
      _links.rewardsCollected.SetValue(GetDayCompletion(kSlots - 1) >= DailyGoal());
      if (_views) _views->RebuildSlots();
      // The week has passed while the gift was waiting, so a new one begins at once.
      if (DaysPlayed() >= kSlots) RestartChallenge(false);
    };
    _links.scheduler.CallAfter(0.5, [this, rewards = std::move(rewards), onComplete]() mutable {
      if (_views) {
        _views->ShowGiftBox(rewards, "challenge_rewards", onComplete);
        return;
      }
      // No box on screen: the gift is granted all the same.
      for (const OB_Reward& reward : rewards) {
        if (_grant)
          _grant(reward, "challenge_rewards");
        else
          FrameworkLogger::Log([&] { return "no reward service: " + reward.id + " not granted"; }, LogSeverity::Error);
      }
      onComplete();
    });
    return;
  }
  const double days = DaysPlayed();
  // Nothing is missed while the days played keep up with the days gone by. On the fourth day 3
  // have passed, so 3 completed days are enough and today may still be open; 2 mean a missed day.
  // From 7 days on the run has ended in either case.
  if (CountOfDaysCompleted() >= static_cast<int>(std::trunc(days)) && days < kSlots) return;
  // With the gift of the seventh day collected this is a finished week, so it restarts without the
  // missed-day animation.
  if (_links.rewardsCollected.Value()) {
    RestartChallenge(false);
    return;
  }
  _links.processes.AddProcess(std::string(kDayMissedProcess));
  _links.scheduler.CallAfter(0.5, [this] {
    auto restart = [this] {
      // The process is removed only after the marks are cleared and the new run is stored.
      RestartChallenge(true, [this] { _links.processes.RemoveProcess(std::string(kDayMissedProcess)); });
    };
    if (_views)
      _views->PlayDayMissed(restart);
    else
      restart();
  });
}

void TodayChallengeHandler::RestartChallenge(bool animate, std::function<void()> done) {
  // Stops a clearing already under way, so two chains do not work on the same marks.
  if (_restart) _links.scheduler.Kill(_restart);
  _restart = 0;
  if (!animate) {
    FinishRestart(std::move(done));
    return;
  }
  ClearMarksFrom(kSlots - 1, std::move(done));
}

// Clears the marks from `slot` down, 0.2 s between marks (empty slots cost no wait).
void TodayChallengeHandler::ClearMarksFrom(int slot, std::function<void()> done) {
  // The step that was scheduled is the one running now, so its handle no longer refers to anything
  // to kill.
  _restart = 0;
  while (slot >= 0 && GetDayCompletion(slot) == 0) --slot;
  if (slot < 0) {
    FinishRestart(std::move(done));
    return;
  }
  auto counts = ChallengeCompletionByDay();
  counts[static_cast<std::size_t>(slot)] = 0;
  SetChallengeCompletionByDay(std::move(counts));
  // Each step schedules the next and hands `done` along, until no slot is left and FinishRestart
  // calls it.
  _restart = _links.scheduler.CallAfter(0.2, [this, slot, done = std::move(done)]() mutable {
    ClearMarksFrom(slot - 1, std::move(done));
  });
}

void TodayChallengeHandler::FinishRestart(std::function<void()> done) {
  // Read before the flag is reset below. A collected week adds the last configured length to the
  // total, 7 for runs of {3, 5, 7}.
  if (_links.rewardsCollected.Value()) {
    const auto& lengths = RunLengths();
    _links.currentDailyStreakCount.SetValue(_links.currentDailyStreakCount.Value() + (lengths.empty() ? 0 : lengths.back()));
  }
  SetStartChallengeDate(Today());
  SetChallengeCompletionByDay(std::vector<int>(kSlots, 0));
  _links.rewardsCollected.SetValue(false);
  _links.currentDailyStreak.SetValue(0);
  // Called last, so it sees the new start date and the cleared counts.
  if (done) done();
}

}  // namespace cw
