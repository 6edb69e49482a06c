#pragma once
// Letter frenzy's remotely configured rules and the player's choice of bursts.
//
// FrenzyDataVariable_Configurable holds FrenzyData as JSON, the field names as keys:
//   {"enableNewSystem":true,"enableFinishWord":false,"enablePlayerFrenzySettings":true,
//    "minTimeOnSkippedWords":15,
//    "frenzyClassic":{"disableCompletionRate":0.9,"percentageFillFrenzy":0.1,
//                     "baseFrenzyTriggers":[20,40,60],"bonusFrenzyPerXLetters":30,
//                     "bonusFrenzySkipTriggers":[2,4]},
//    "frenzyMini":{...}}
// A missing field takes its default. A field of the wrong type, a fraction outside 0..1, a
// negative count or threshold makes the whole text unreadable (the build's default stays, see
// ConfigurableRecordVariable). Thresholds written out of order are read sorted: each is still a
// count of correct tiles, and the walk over them assumes they ascend.
//
// FrenzySettingsVariable is the player's choice, stored as its number (0 regular, 1 reduced,
// 2 disabled); a stored number outside those reads as regular.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "board/ConfigurableRecordVariable.h"
#include "model/Enums.h"

namespace cw {

struct FrenzyCrosswordTypeData {
  // No burst once correct tiles / playable tiles reaches this.
  double disableCompletionRate = 1.0;
  // Share of the still unsolved tiles a burst reveals.
  double percentageFillFrenzy = 0.0;
  // Correct-tile counts, ascending.
  std::vector<int> baseFrenzyTriggers;
  // One bonus burst allowed per this many playable tiles; 0: none.
  int bonusFrenzyPerXLetters = 0;
  // Skipped words needed for the 1st, 2nd, ... bonus burst; the last repeats.
  std::vector<int> bonusFrenzySkipTriggers;
  bool operator==(const FrenzyCrosswordTypeData&) const = default;
};

struct FrenzyData {
  bool enableNewSystem = false;
  bool enableFinishWord = true;
  bool enablePlayerFrenzySettings = false;
  int minTimeOnSkippedWords = 0;
  FrenzyCrosswordTypeData frenzyClassic;
  FrenzyCrosswordTypeData frenzyMini;
  bool operator==(const FrenzyData&) const = default;
};

void to_json(nlohmann::json& json, const FrenzyCrosswordTypeData& value);
void from_json(const nlohmann::json& json, FrenzyCrosswordTypeData& value);
void to_json(nlohmann::json& json, const FrenzyData& value);
void from_json(const nlohmann::json& json, FrenzyData& value);

class FrenzyDataVariable_Configurable : public ConfigurableRecordVariable<FrenzyData> {
 public:
  using ConfigurableRecordVariable::ConfigurableRecordVariable;
};

class CustomSerializer_FrenzySettings final : public _CustomSerializer<FrenzySettings> {
 public:
  [[nodiscard]] std::string Serialize(const FrenzySettings& value) const override;
  // Throws SerializationError for a text that is not a whole number.
  [[nodiscard]] FrenzySettings Deserialize(std::string_view text) const override;
};

class FrenzySettingsVariable
    : public _ReactiveVariable_CustomSerialized<FrenzySettings, CustomSerializer_FrenzySettings> {
 public:
  using _ReactiveVariable_CustomSerialized::_ReactiveVariable_CustomSerialized;
};

struct FrenzySettingsUtility {
  // "regular", "reduced", "disabled"; any other value gives "regular".
  [[nodiscard]] static std::string FrenzySettingsToString(FrenzySettings settings);
};

}  // namespace cw
