/*
 * Keeps the books of the daily gift boxes: whether a day is due, the weighted order of its
 * bundles, and which bundle each opened box got. Progress sits in the linked variables: the length
 * of the opened list is the index of the next bundle, and an id's position in it is the index of
 * the bundle that box was given. NextRewards therefore has to be read before OnRewardCompleted,
 * which adds the id and moves that index on.
 */
#include "economy/gifts/DailyGiftsHandler.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "economy/EconomyLogger.h"
#include "framework/EnumNames.h"
#include "framework/time/GameTimeSystem.h"

namespace cw {

DailyGiftsHandler::DailyGiftsHandler(Links links) : _links(std::move(links)) {
  _links.onSystemsInitialized.Subscribe(this, &DailyGiftsHandler::OnSystemsInitialized);
}

DailyGiftsHandler::~DailyGiftsHandler() {
  _links.onSystemsInitialized.Unsubscribe(this, &DailyGiftsHandler::OnSystemsInitialized);
}

DateTime DailyGiftsHandler::Today() const { return _links.today ? _links.today() : GameTimeSystem::Today(); }

bool DailyGiftsHandler::ShouldShowToday() const {
  return Today().DaysSince(_links.lastDailyRewardDate.Value()) >= 1;
}

// The opened list carries no date, so the date of the last gift tells whether its ids are stale;
// an empty list is not written again.
void DailyGiftsHandler::ClearEarlierDays() {
  if (ShouldShowToday() && AnyGiftOpenedToday()) _links.dailyRewardsOpenedToday.SetValue({});
}

bool DailyGiftsHandler::TryShowDailyGifts() {
  if (!ShouldShowToday()) return false;
  ClearEarlierDays();
  if (!_dailyRewardsState) {
    EconomyLogger::Log([] { return "the daily gifts are due, but no popup is there to show them"; },
                       LogSeverity::Warning);
    return false;
  }
  _dailyRewardsState->Activate();
  return true;
}

void DailyGiftsHandler::OnSystemsInitialized() { FilterAvilableRewards(); }

std::vector<DailyRewardData> DailyGiftsHandler::Available(const std::vector<DailyRewardData>& bundles) const {
  std::vector<DailyRewardData> kept;
  for (const DailyRewardData& bundle : bundles) {
    DailyRewardData filtered{{}, bundle.Weight};
    for (const OB_Reward& reward : bundle.Rewards.rewards) {
      if (!EnumFromName<RewardType>(reward.id)) {
        EconomyLogger::Log([&] { return "gift reward \"" + reward.id + "\" names no reward; dropped"; },
                           LogSeverity::Warning);
        continue;
      }
      if (reward.amount <= 0) {
        EconomyLogger::Log(
            [&] { return "gift reward \"" + reward.id + "\" of " + std::to_string(reward.amount) + " dropped"; },
            LogSeverity::Warning);
        continue;
      }
      auto booster = EnumFromName<BoosterType>(reward.id);
      // An id that is no BoosterType, such as the one for coins, skips this check; a disabled
      // booster is dropped without a log line.
      if (booster && _boosterEnabled && !_boosterEnabled(*booster)) continue;
      filtered.Rewards.rewards.push_back(reward);
    }
    // An emptied bundle takes its weight out of the draw too, so it cannot win a box that would
    // grant nothing.
    if (!filtered.Rewards.rewards.empty()) kept.push_back(std::move(filtered));
  }
  return kept;
}

std::vector<DailyRewardData> DailyGiftsHandler::AvailableConfigured() const {
  std::vector<DailyRewardData> bundles = Available(_links.dailyRewardsConfig.Value().data);
  if (bundles.empty()) bundles = Available(_links.dailyRewardsConfig.DefaultValue().data);
  return bundles;
}

void DailyGiftsHandler::FilterAvilableRewards() {
  if (_links.dailyRewardsConfig.Value().data.empty()) _links.dailyRewardsConfig.SetDefaultValue();
  std::vector<DailyRewardData> kept = Available(_links.dailyRewardsConfig.Value().data);
  if (kept != _links.dailyRewardsConfig.Value().data) _links.dailyRewardsConfig.SetValue({std::move(kept)});
}

// Subtracts each weight from a draw in 0..total-1 until it falls below zero. Weights 3, 0, 2 total
// 5: draws 0 to 2 give index 0, while a draw of 3 goes 0, 0, -2 and gives index 2. When no weight
// is positive the answer is 0, which is no valid index for an empty list.
std::size_t DailyGiftsHandler::PickWeighted(const std::vector<DailyRewardData>& bundles) const {
  std::int64_t total = 0;
  for (const DailyRewardData& bundle : bundles) total += std::max(bundle.Weight, 0);
  if (total <= 0) return 0;
  // Weights are ints, so only a long list of huge weights leaves the int range of the generator.
  std::int64_t draw = total <= INT_MAX ? _links.random.Range(0, static_cast<int>(total))
                                       : static_cast<std::int64_t>(_links.random.Value() * static_cast<double>(total));
  draw = std::clamp<std::int64_t>(draw, 0, total - 1);
  for (std::size_t i = 0; i < bundles.size(); ++i) {
    draw -= std::max(bundles[i].Weight, 0);
    if (draw < 0) return i;
  }
  return bundles.size() - 1;
}

void DailyGiftsHandler::ShuffleDailyRewards(int rewardCount) {
  // Must come first: an earlier day's ids still in the list would make the next check return and
  // keep that day's order.
  ClearEarlierDays();
  // The day's order is fixed once a box is open (an order lost from the store is drawn again).
  if (AnyGiftOpenedToday() && !TodayRewards().empty()) return;
  if (_links.dailyRewardsConfig.Value().data.empty()) _links.dailyRewardsConfig.SetDefaultValue();
  // The bundles are filtered here too: a configuration fetched after start-up is not filtered yet.
  std::vector<DailyRewardData> pool = AvailableConfigured();
  if (pool.empty()) {
    EconomyLogger::Log([] { return "no gift bundle is left to offer; the gift boxes are empty today"; },
                       LogSeverity::Warning);
    _links.dailyRewardsToday.SetValue({});
    return;
  }
  while (static_cast<int>(pool.size()) < rewardCount) pool.push_back(pool.back());
  // With two bundles A, B and three boxes the pool is now A, B, B, each copy drawing with B's full
  // weight; a pool larger than rewardCount is ordered whole.
  std::vector<DailyRewardData> order;
  order.reserve(pool.size());
  while (!pool.empty()) {
    const std::size_t picked = PickWeighted(pool);
    order.push_back(pool[picked]);
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(picked));
  }
  _links.dailyRewardsToday.SetValue({std::move(order)});
}

std::vector<OB_Reward> DailyGiftsHandler::NextRewards() const {
  const auto& order = TodayRewards();
  const auto index = static_cast<std::size_t>(OpenedCount());
  if (index < order.size()) return order[index].Rewards.rewards;
  if (order.empty()) return {};
  // More boxes than bundles (the box count changed since the draw): the last one again.
  return order.back().Rewards.rewards;
}

std::vector<OB_Reward> DailyGiftsHandler::RewardsOfOpenedBox(int id) const {
  const auto& opened = _links.dailyRewardsOpenedToday.Value();
  auto it = std::find(opened.begin(), opened.end(), id);
  const auto& order = TodayRewards();
  if (it == opened.end() || order.empty()) return {};
  // Opened ids 2, 0 put box 0 at position 1, so it shows order[1]; the cap repeats the last bundle
  // just as NextRewards does.
  const auto index = static_cast<std::size_t>(it - opened.begin());
  return order[std::min(index, order.size() - 1)].Rewards.rewards;
}

void DailyGiftsHandler::OnRewardCompleted(int id) {
  const DateTime today = Today();
  // The date goes first: while it is still an earlier day's, ClearEarlierDays would empty a list
  // that already held the new id.
  if (_links.lastDailyRewardDate.Value() != today) _links.lastDailyRewardDate.SetValue(today);
  // A repeated id would lengthen the list and make NextRewards skip a bundle.
  if (!GiftOpenedToday(id)) _links.dailyRewardsOpenedToday.Add(id);
}

}  // namespace cw
