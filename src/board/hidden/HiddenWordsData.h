#pragma once
// The remotely configured tables of hidden and special words.
//
// HiddenWordsVariable_Configurable holds HiddenWordsConfig as JSON:
//   {"hiddenWordsClassic":[{"levels":[1,10],"words":[{"word":3,"letters":2}, ...]}, ...],
//    "hiddenWordsMini":[...]}
// A band covers the levels completed from its first `levels` entry to its last, inclusive (the
// entries between are not read). Bands are looked up in the order written and the first band
// that covers the player decides, so where two bands overlap the earlier one wins. A band
// written backwards ([10,1]) covers the same levels as [1,10]. A band with no levels or no words
// is skipped. Both cases are logged when the table is read (DescribeBands), not refused.
//
// SpecialWordsVariable_Configurable holds SpecialWordsData:
//   {"active":true,"number_of_words_setting":[{"words":[0,15],"special_words":1}, ...],
//    "reward_coins":25,"reward_multiplier":3,"interstitial_start_level":10}
//
// A field of the wrong type or a negative count makes either text unreadable: the build's default
// stays (ConfigurableRecordVariable).

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "board/ConfigurableRecordVariable.h"

namespace cw {

struct HiddenWordIndex {
  // Found-word count that triggers (1 = the first word found).
  int word = 0;
  int letters = 0;
  bool operator==(const HiddenWordIndex&) const = default;
};

struct HiddenWord {
  std::vector<int> levels;
  std::vector<HiddenWordIndex> words;
  bool operator==(const HiddenWord&) const = default;
};

struct HiddenWordsConfig {
  std::vector<HiddenWord> hiddenWordsClassic;
  std::vector<HiddenWord> hiddenWordsMini;
  bool operator==(const HiddenWordsConfig&) const = default;
};

// The band lookup: the letters of the first band covering `levelsCompleted` for found-word count
// `foundWords` (0 when that band has no such trigger); -1 when no band covers the player.
[[nodiscard]] int HiddenWordLetters(const std::vector<HiddenWord>& bands, int levelsCompleted, int foundWords);
// What is odd in a table (bands backwards, bands overlapping an earlier one, empty bands), one
// line each, for the log; empty for a clean table.
[[nodiscard]] std::vector<std::string> DescribeBands(const std::vector<HiddenWord>& bands);

struct SpecialWordsData {
  struct Settings {
    // Inclusive range of the crossword's word count.
    std::vector<int> words;
    int special_words = 0;
    bool operator==(const Settings&) const = default;
  };

  bool active = false;
  std::vector<Settings> number_of_words_setting;
  int reward_coins = 0;
  int reward_multiplier = 1;
  int interstitial_start_level = 0;

  // The correct-word counts at which a special word is celebrated in a crossword of `totalWords`
  // words: step, 2 x step, ... with step = totalWords / (special words + 1). Empty without a row,
  // and for a crossword too small to give a step of at least one word.
  [[nodiscard]] std::vector<int> GetWordIndexesForCrossword(int totalWords) const;
  bool operator==(const SpecialWordsData&) const = default;
};

void to_json(nlohmann::json& json, const HiddenWordIndex& value);
void from_json(const nlohmann::json& json, HiddenWordIndex& value);
void to_json(nlohmann::json& json, const HiddenWord& value);
void from_json(const nlohmann::json& json, HiddenWord& value);
void to_json(nlohmann::json& json, const HiddenWordsConfig& value);
void from_json(const nlohmann::json& json, HiddenWordsConfig& value);
void to_json(nlohmann::json& json, const SpecialWordsData::Settings& value);
void from_json(const nlohmann::json& json, SpecialWordsData::Settings& value);
void to_json(nlohmann::json& json, const SpecialWordsData& value);
void from_json(const nlohmann::json& json, SpecialWordsData& value);

class HiddenWordsVariable_Configurable : public ConfigurableRecordVariable<HiddenWordsConfig> {
 public:
  using ConfigurableRecordVariable::ConfigurableRecordVariable;
  // Reads as every configurable does, then logs what is odd in the tables now in force.
  void Sync(bool activated) override;
};

class SpecialWordsVariable_Configurable : public ConfigurableRecordVariable<SpecialWordsData> {
 public:
  using ConfigurableRecordVariable::ConfigurableRecordVariable;
};

}  // namespace cw
