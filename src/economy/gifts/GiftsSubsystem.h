#pragma once
// The daily gift boxes: their variables and their handler. Installed by the economy subsystem,
// which owns it; the popup (UIBehaviour_DailyRewardsPopup) attaches its state and the booster
// check when the screens are built.

#include <memory>

#include "economy/gifts/DailyGiftsHandler.h"
#include "economy/gifts/DailyRewardData.h"
#include "framework/GameContext.h"
#include "framework/variables/ArrayVariables.h"
#include "framework/variables/ScalarVariables.h"
#include "platform/device/DeviceServices.h"

namespace cw {

struct GiftsVariables {
  VariableRegistry& made;
  DailyRewardsVariable_Configurable& dailyRewardsConfig = made.Make<DailyRewardsVariable_Configurable>("DailyRewardsConfig");
  DailyRewardsVariable& dailyRewardsToday = made.Make<DailyRewardsVariable>("DailyRewardsToday");
  IntArrayVariable& dailyRewardsOpenedToday = made.Make<IntArrayVariable>("DailyRewardsOpenedToday");
  DateTimeVariable& lastDailyRewardDate = made.Make<DateTimeVariable>("LastDailyRewardDate");
};

class GiftsSubsystem {
 public:
  // `random` draws the day's order; none: a generator seeded by the device.
  static std::unique_ptr<GiftsSubsystem> Install(GameContext& context, std::unique_ptr<IRandom> random = nullptr);
  GiftsSubsystem(GameContext& context, std::unique_ptr<IRandom> random);

  GiftsVariables vars;
  std::unique_ptr<IRandom> random;
  DailyGiftsHandler dailyGifts;
};

}  // namespace cw
