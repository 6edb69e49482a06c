#pragma once
// The remotely configured offer of a free booster to a player who is stuck.
//
// FreeBoosterWhenStuckVariable_Configurable holds FreeBoosterWhenStuckData as JSON:
//   {"enabled":true,"booster":"add_letters","minLevel":3,"gridCompletionPercentage":0.5,
//    "maxPerGrid":1,"delay":[60,120]}
// It is read when a fetch completes, and an empty remote text leaves it as it is. A field of the
// wrong type, a completion share outside 0..1, a negative count or a delay below one second makes
// the text unreadable: the build's default stays (ConfigurableRecordVariable). A delay of zero
// would open the offer on the very frame the player selects a tile.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "board/ConfigurableRecordVariable.h"
#include "model/Enums.h"

namespace cw {

struct FreeBoosterWhenStuckData {
  bool enabled = false;
  // The offered booster's key, matched against FreeBoosterData::boosterKey.
  std::string booster;
  int minLevel = 0;
  double gridCompletionPercentage = 0.0;
  int maxPerGrid = 0;
  // Seconds of the 1st, 2nd, ... countdown after a crossword is opened.
  std::vector<int> delay;
  bool operator==(const FreeBoosterWhenStuckData&) const = default;
};

void to_json(nlohmann::json& json, const FreeBoosterWhenStuckData& value);
void from_json(const nlohmann::json& json, FreeBoosterWhenStuckData& value);

class FreeBoosterWhenStuckVariable_Configurable : public ConfigurableRecordVariable<FreeBoosterWhenStuckData> {
 public:
  using ConfigurableRecordVariable::ConfigurableRecordVariable;
};

// One booster the offer can show: its key, its type and the name of its icon sprite.
struct FreeBoosterData {
  std::string boosterKey;
  BoosterType boosterType = BoosterType::add_letters;
  std::string boosterIcon;
};

// The boosters the offer knows, keyed by their type names.
[[nodiscard]] const std::vector<FreeBoosterData>& DefaultFreeBoostersData();

}  // namespace cw
