#pragma once
// The gift bundles of the daily gift boxes, as remote configuration delivers them:
//
//   {"data": [{"Rewards": {"rewards": [{"id": "coins", "amount": 50}]}, "Weight": 3}, ...]}
//
// `Weight` is the bundle's relative chance in the day's draw: a whole number, 0 or more. The text
// is read strictly: a weight that is not a whole number of 0 or more, a reward without a text id
// or a whole amount, or anything that is not this shape does not read at all (the serializer
// throws SerializationError), so one bad bundle never slips into the draw with a guessed weight.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/Rewards.h"
#include "framework/variables/ConfigurableVariable.h"
#include "framework/variables/CustomSerializer.h"
#include "framework/variables/ReactiveVariable.h"

namespace cw {

struct DailyRewardData {
  OB_Rewards Rewards;
  int Weight = 0;
  bool operator==(const DailyRewardData&) const = default;
};

struct DailyRewardDataArray {
  std::vector<DailyRewardData> data;
  bool operator==(const DailyRewardDataArray&) const = default;
};

class CustomSerializer_DailyRewards final : public _CustomSerializer<DailyRewardDataArray> {
 public:
  [[nodiscard]] std::string Serialize(const DailyRewardDataArray& value) const override;
  [[nodiscard]] DailyRewardDataArray Deserialize(std::string_view text) const override;
};

// A list of bundles: the configured ones, or the day's shuffled order.
class DailyRewardsVariable : public _ReactiveVariable_CustomSerialized<DailyRewardDataArray, CustomSerializer_DailyRewards> {
 public:
  using _ReactiveVariable_CustomSerialized::_ReactiveVariable_CustomSerialized;
};

// The configured bundles. A remote text that does not read is logged and the build's default
// bundles are used (not whatever an earlier configuration left), as with an empty or missing one.
class DailyRewardsVariable_Configurable : public _ConfigurableVariable<DailyRewardsVariable> {
 public:
  DailyRewardsVariable_Configurable(FrameScheduler& scheduler, Config config, RemoteConfigSource source)
      : _ConfigurableVariable(scheduler, std::move(config), source), _remote(source.values) {}

  void Sync(bool activated) override;

 private:
  const IRemoteConfig& _remote;
};

}  // namespace cw
