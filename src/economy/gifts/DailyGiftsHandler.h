#pragma once
// The daily gift boxes' bookkeeping. Once per calendar day (the game clock's local today) the home
// screen offers a popup of closed boxes: the first box opened that day is free, each further one
// costs a rewarded advertisement, and each opened box grants the next bundle of the day's order,
// a weighted draw without replacement from the configured bundles. The first box opened gets
// entry 0 of the order, the second entry 1, whichever box the player taps.
//
// The day's order is kept in its own stored variable, apart from the configured bundles, so a
// restart in the middle of a day goes on with the same order (a new remote configuration cannot
// reshuffle a day that has begun). The order is drawn each time the popup initialises while no
// box of the day is open, and fixed from the first opened box until the next day.
//
// Bundle rewards of a booster that is not enabled are dropped (coins always stay); a bundle left
// empty is dropped. An empty configuration falls back to the build's default bundles.
//
// One for the run, owned by the gifts subsystem; the variables, the event and the random source
// it is given outlive it. The popup state and the booster check are attached once the screens
// exist; before that no popup opens and every booster counts as enabled.

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "economy/gifts/DailyRewardData.h"
#include "framework/DateTime.h"
#include "framework/Event.h"
#include "framework/Rewards.h"
#include "framework/ui/UIState.h"
#include "framework/variables/ArrayVariables.h"
#include "framework/variables/ScalarVariables.h"
#include "model/Enums.h"
#include "platform/device/DeviceServices.h"

namespace cw {

class DailyGiftsHandler {
 public:
  // The analytics source of every gift, and the advertisement placement of the paid boxes.
  static constexpr std::string_view kSource = "daily_rewards";
  static constexpr std::string_view kAdPlacement = "daily_rewards";
  // The popup's UI state.
  static constexpr std::string_view kStateName = "DailyGifts";

  struct Links {
    // The configured bundles (remote configuration, else the build's default).
    DailyRewardsVariable_Configurable& dailyRewardsConfig;
    // The day's shuffled order.
    DailyRewardsVariable& dailyRewardsToday;
    // Ids of the boxes opened today, in opening order.
    IntArrayVariable& dailyRewardsOpenedToday;
    // The day on which a gift was last granted (a local midnight).
    DateTimeVariable& lastDailyRewardDate;
    // Raised once every system has started and the stored values are read.
    SimpleEvent& onSystemsInitialized;
    // Uniform integers for the draw.
    IRandom& random;
    // The local today; none reads the game clock (GameTimeSystem::Today()).
    std::function<DateTime()> today;
  };

  explicit DailyGiftsHandler(Links links);
  ~DailyGiftsHandler();
  DailyGiftsHandler(const DailyGiftsHandler&) = delete;
  DailyGiftsHandler& operator=(const DailyGiftsHandler&) = delete;

  // The popup state TryShowDailyGifts opens (none: it opens nothing). It must outlive the handler
  // or be detached (nullptr) first.
  void AttachState(UIStateBase* state) { _dailyRewardsState = state; }
  // Whether a booster is enabled for gifts; none counts every booster as enabled.
  void SetBoosterEnabled(std::function<bool(BoosterType)> isEnabled) { _boosterEnabled = std::move(isEnabled); }

  [[nodiscard]] DateTime Today() const;
  [[nodiscard]] bool AnyGiftOpenedToday() const { return !_links.dailyRewardsOpenedToday.Value().empty(); }
  [[nodiscard]] bool GiftOpenedToday(int id) const { return _links.dailyRewardsOpenedToday.Contains(id); }
  [[nodiscard]] int OpenedCount() const { return static_cast<int>(_links.dailyRewardsOpenedToday.Value().size()); }
  // The first box of the day is free; a closed box after that costs a rewarded advertisement.
  [[nodiscard]] bool NeedsAdToOpen(int id) const { return AnyGiftOpenedToday() && !GiftOpenedToday(id); }
  // A day or more has passed since the last gift: the popup is due. The home screen asks this at
  // the end of its opening sequence.
  [[nodiscard]] bool ShouldShowToday() const;
  // When due: clears the opened boxes and opens the popup state. Returns whether it opened.
  bool TryShowDailyGifts();
  // Boxes recorded as open while no gift was granted today are an earlier day's: they are
  // cleared, however the popup was opened.
  void ClearEarlierDays();

  // Draws the day's order of `rewardCount` bundles or more, unless a box is open today already.
  // Clears an earlier day's boxes first.
  void ShuffleDailyRewards(int rewardCount);
  // Drops what the enabled boosters do not allow from the configured bundles (run at start-up).
  void FilterAvilableRewards();

  [[nodiscard]] const std::vector<DailyRewardData>& TodayRewards() const { return _links.dailyRewardsToday.Value().data; }
  // What the next box opened today grants; empty when the day's order has nothing for it.
  [[nodiscard]] std::vector<OB_Reward> NextRewards() const;
  // What box `id` granted today; empty when it is closed.
  [[nodiscard]] std::vector<OB_Reward> RewardsOfOpenedBox(int id) const;
  // The gift of box `id` was granted: today is the last gift day and the box is open. Repeating it
  // changes nothing.
  void OnRewardCompleted(int id);

 private:
  void OnSystemsInitialized();
  [[nodiscard]] std::vector<DailyRewardData> Available(const std::vector<DailyRewardData>& bundles) const;
  [[nodiscard]] std::vector<DailyRewardData> AvailableConfigured() const;
  [[nodiscard]] std::size_t PickWeighted(const std::vector<DailyRewardData>& bundles) const;

  Links _links;
  UIStateBase* _dailyRewardsState = nullptr;
  std::function<bool(BoosterType)> _boosterEnabled;
};

}  // namespace cw
