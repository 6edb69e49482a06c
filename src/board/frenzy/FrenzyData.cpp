/*
 * Converts the letter frenzy rules to and from JSON, and the player's choice to and from a number
 * in text. Reading starts from the defaults, overwrites the fields that are present and then
 * checks the ranges. The rules nested in FrenzyData are read through their own from_json, so their
 * checks run as part of the outer read and one bad value fails the whole of it.
 */
#include "board/frenzy/FrenzyData.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

namespace cw {

namespace {

// Needed because contains() answers false on an array or a number: without this check such a text
// would pass as an object with no fields and quietly give the defaults.
void RequireObject(const nlohmann::json& json, const char* what) {
  if (!json.is_object())
    throw SerializationError(std::string(what) + " must be a JSON object, not " + json.type_name());
}

template <class T>
void ReadField(const nlohmann::json& json, const char* key, T& into) {
  // An absent key leaves `into` as it was. A key set to null is present, so it does not count as
  // missing: reading it throws.
  if (json.contains(key)) json.at(key).get_to(into);
}

// The range test is negated so that NaN, which fails both comparisons, is refused too; testing for
// below 0 or above 1 would let it through.
void RequireFraction(double value, const char* key) {
  if (!(value >= 0.0 && value <= 1.0))
    throw SerializationError(std::string(key) + " must lie between 0 and 1, not " + std::to_string(value));
}

void RequireCounts(const std::vector<int>& values, const char* key) {
  for (int value : values)
    if (value < 0) throw SerializationError(std::string(key) + " holds " + std::to_string(value) + ", below zero");
}

}  // namespace

void to_json(nlohmann::json& json, const FrenzyCrosswordTypeData& value) {
  json = nlohmann::json{{"disableCompletionRate", value.disableCompletionRate},
                        {"percentageFillFrenzy", value.percentageFillFrenzy},
                        {"baseFrenzyTriggers", value.baseFrenzyTriggers},
                        {"bonusFrenzyPerXLetters", value.bonusFrenzyPerXLetters},
                        {"bonusFrenzySkipTriggers", value.bonusFrenzySkipTriggers}};
}

void from_json(const nlohmann::json& json, FrenzyCrosswordTypeData& value) {
  RequireObject(json, "a crossword type's frenzy rules");
  // Resets the target first, so that a field absent from the JSON gets its default and not what
  // the caller's object held before.
  value = FrenzyCrosswordTypeData{};
  ReadField(json, "disableCompletionRate", value.disableCompletionRate);
  ReadField(json, "percentageFillFrenzy", value.percentageFillFrenzy);
  ReadField(json, "baseFrenzyTriggers", value.baseFrenzyTriggers);
  ReadField(json, "bonusFrenzyPerXLetters", value.bonusFrenzyPerXLetters);
  ReadField(json, "bonusFrenzySkipTriggers", value.bonusFrenzySkipTriggers);
  // A rate of 0 is allowed and turns bursts off from the first tile, since correct / tiles >= 0
  // then holds at once.
  if (!(value.disableCompletionRate >= 0.0))
    throw SerializationError("disableCompletionRate must not be below zero");
  RequireFraction(value.percentageFillFrenzy, "percentageFillFrenzy");
  if (value.bonusFrenzyPerXLetters < 0) throw SerializationError("bonusFrenzyPerXLetters must not be below zero");
  RequireCounts(value.baseFrenzyTriggers, "baseFrenzyTriggers");
  RequireCounts(value.bonusFrenzySkipTriggers, "bonusFrenzySkipTriggers");
  // Only the base thresholds are sorted. The skip counts are picked by position, one per bonus
  // burst, so [4,2] must stay 4 for the first and 2 for the second.
  std::sort(value.baseFrenzyTriggers.begin(), value.baseFrenzyTriggers.end());
}

void to_json(nlohmann::json& json, const FrenzyData& value) {
  json = nlohmann::json{{"enableNewSystem", value.enableNewSystem},
                        {"enableFinishWord", value.enableFinishWord},
                        {"enablePlayerFrenzySettings", value.enablePlayerFrenzySettings},
                        {"minTimeOnSkippedWords", value.minTimeOnSkippedWords},
                        {"frenzyClassic", value.frenzyClassic},
                        {"frenzyMini", value.frenzyMini}};
}

void from_json(const nlohmann::json& json, FrenzyData& value) {
  RequireObject(json, "the letter frenzy settings");
  value = FrenzyData{};
  ReadField(json, "enableNewSystem", value.enableNewSystem);
  ReadField(json, "enableFinishWord", value.enableFinishWord);
  ReadField(json, "enablePlayerFrenzySettings", value.enablePlayerFrenzySettings);
  ReadField(json, "minTimeOnSkippedWords", value.minTimeOnSkippedWords);
  ReadField(json, "frenzyClassic", value.frenzyClassic);
  ReadField(json, "frenzyMini", value.frenzyMini);
  if (value.minTimeOnSkippedWords < 0) throw SerializationError("minTimeOnSkippedWords must not be below zero");
}

// Writes the enumerator's own number, while Deserialize maps 1 and 2 by hand; renumbering the enum
// would change what stored choices mean.
std::string CustomSerializer_FrenzySettings::Serialize(const FrenzySettings& value) const {
  return std::to_string(static_cast<int>(value));
}

FrenzySettings CustomSerializer_FrenzySettings::Deserialize(std::string_view text) const {
  int number = 0;
  // from_chars stops at the first character that does not fit, so the end is compared as well:
  // "1x" parses as 1 with "x" left over and is rejected. An empty text, a leading space and a
  // number too large for int fail too.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size())
    throw SerializationError("a letter frenzy choice is a number, not \"" + std::string(text) + "\"");
  switch (number) {
    case 1:
      return FrenzySettings::Reduced;
    case 2:
      return FrenzySettings::Disabled;
    default:
      return FrenzySettings::Regular;
  }
}

// These words are more than display text: the settings popup builds its localization keys from
// them and sends them to analytics, so a changed word changes both.
std::string FrenzySettingsUtility::FrenzySettingsToString(FrenzySettings settings) {
  switch (settings) {
    case FrenzySettings::Reduced:
      return "reduced";
    case FrenzySettings::Disabled:
      return "disabled";
    default:
      return "regular";
  }
}

}  // namespace cw
