/*
 * Reads the hidden-word and special-word settings from JSON, writes them back, and answers the
 * board's questions from them. Each from_json resets its target, fills in the keys that are
 * present and throws on a wrong shape, so one bad nested row fails the whole text. The lookups
 * leave the parsed tables unchanged: one finds a burst size by progress band, the other computes
 * the celebration thresholds. After a sync the oddities of the band tables are logged, and the
 * tables stay in use as written.
 */
#include "board/hidden/HiddenWordsData.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

namespace cw {

namespace {

// contains() answers false for anything but an object, so without this check an array or a number
// would pass as a record with every field at its default.
void RequireObject(const nlohmann::json& json, const char* what) {
  if (!json.is_object())
    throw SerializationError(std::string(what) + " must be a JSON object, not " + json.type_name());
}

template <class T>
void ReadField(const nlohmann::json& json, const char* key, T& into) {
  // A missing key leaves the default in place. A key that is present with null does not count as
  // missing: get_to throws on it for the field types used here.
  if (json.contains(key)) json.at(key).get_to(into);
}

void RequireNotNegative(int value, const char* key) {
  if (value < 0) throw SerializationError(std::string(key) + " is " + std::to_string(value) + ", below zero");
}

struct Range {
  int from = 0;
  int to = 0;
};

// A band's levels as a range, its ends in either order; none for a band that is skipped.
std::optional<Range> BandRange(const HiddenWord& band) {
  if (band.levels.empty() || band.words.empty()) return std::nullopt;
  // Only the two ends matter: [10,5,1] gives 1..10, and a single entry [5] gives 5..5.
  const int first = band.levels.front();
  const int last = band.levels.back();
  return Range{std::min(first, last), std::max(first, last)};
}

std::string RangeText(const Range& range) {
  return "[" + std::to_string(range.from) + ".." + std::to_string(range.to) + "]";
}

}  // namespace

// The first covering band ends the search even when it has no matching trigger. With levels [1,10]
// and 2 letters at word 3, a player with 4 levels completed gets 2 for the third word and 0 for
// the fourth; with 11 completed and no further band the answer is -1.
int HiddenWordLetters(const std::vector<HiddenWord>& bands, int levelsCompleted, int foundWords) {
  for (const HiddenWord& band : bands) {
    const auto range = BandRange(band);
    if (!range || levelsCompleted < range->from || levelsCompleted > range->to) continue;
    for (const HiddenWordIndex& trigger : band.words)
      if (trigger.word == foundWords) return trigger.letters;
    return 0;
  }
  return -1;
}

std::vector<std::string> DescribeBands(const std::vector<HiddenWord>& bands) {
  std::vector<std::string> notes;
  std::vector<Range> earlier;
  for (std::size_t i = 0; i < bands.size(); ++i) {
    const HiddenWord& band = bands[i];
    const std::string name = "band " + std::to_string(i + 1);
    const auto range = BandRange(band);
    if (!range) {
      notes.push_back(name + " has no levels or no words and is skipped");
      continue;
    }
    if (band.levels.front() > band.levels.back())
      notes.push_back(name + " is written backwards and is read as " + RangeText(*range));
    for (std::size_t j = 0; j < earlier.size(); ++j) {
      // Both ends are inclusive, so [1..10] and [10..20] overlap at 10.
      if (range->from <= earlier[j].to && earlier[j].from <= range->to) {
        notes.push_back(name + " " + RangeText(*range) + " overlaps an earlier band " + RangeText(earlier[j]) +
                        ", which wins where both apply");
        // One note per band is enough; it names the first earlier band that overlaps.
        break;
      }
    }
    // Skipped bands do not get this far, so no later band is reported as overlapping them.
    earlier.push_back(*range);
  }
  return notes;
}

std::vector<int> SpecialWordsData::GetWordIndexesForCrossword(int totalWords) const {
  if (number_of_words_setting.empty()) return {};
  // The last row is the fallback for a word count that no row covers, such as 40 words when the
  // rows end at 30. It serves as such even if its own range has fewer than two entries.
  const Settings* row = &number_of_words_setting.back();
  for (const Settings& candidate : number_of_words_setting) {
    if (candidate.words.size() < 2) continue;
    if (candidate.words[0] <= totalWords && totalWords <= candidate.words[1]) {
      row = &candidate;
      break;
    }
  }
  const int count = row->special_words;
  if (count <= 0) return {};
  // Integer division rounds down: 20 words with 3 special words give step 5 and thresholds 5, 10
  // and 15, while 2 words with 2 special words give step 0. The last threshold stays below the
  // word count.
  const int step = totalWords / (count + 1);
  // A step of no words would celebrate before anything is found.
  if (step <= 0) return {};
  std::vector<int> thresholds;
  for (int i = 1; i <= count; ++i) thresholds.push_back(i * step);
  return thresholds;
}

void to_json(nlohmann::json& json, const HiddenWordIndex& value) {
  json = nlohmann::json{{"word", value.word}, {"letters", value.letters}};
}

void from_json(const nlohmann::json& json, HiddenWordIndex& value) {
  RequireObject(json, "a hidden-word trigger");
  // Clears what the target held before, so an absent key means the default and not an old value.
  value = HiddenWordIndex{};
  ReadField(json, "word", value.word);
  ReadField(json, "letters", value.letters);
  RequireNotNegative(value.letters, "letters");
}

void to_json(nlohmann::json& json, const HiddenWord& value) {
  json = nlohmann::json{{"levels", value.levels}, {"words", value.words}};
}

void from_json(const nlohmann::json& json, HiddenWord& value) {
  RequireObject(json, "a hidden-words band");
  value = HiddenWord{};
  ReadField(json, "levels", value.levels);
  ReadField(json, "words", value.words);
}

void to_json(nlohmann::json& json, const HiddenWordsConfig& value) {
  json = nlohmann::json{{"hiddenWordsClassic", value.hiddenWordsClassic}, {"hiddenWordsMini", value.hiddenWordsMini}};
}

void from_json(const nlohmann::json& json, HiddenWordsConfig& value) {
  RequireObject(json, "the hidden-words table");
  value = HiddenWordsConfig{};
  ReadField(json, "hiddenWordsClassic", value.hiddenWordsClassic);
  ReadField(json, "hiddenWordsMini", value.hiddenWordsMini);
}

void to_json(nlohmann::json& json, const SpecialWordsData::Settings& value) {
  json = nlohmann::json{{"words", value.words}, {"special_words", value.special_words}};
}

void from_json(const nlohmann::json& json, SpecialWordsData::Settings& value) {
  RequireObject(json, "a special-words row");
  value = SpecialWordsData::Settings{};
  ReadField(json, "words", value.words);
  ReadField(json, "special_words", value.special_words);
  RequireNotNegative(value.special_words, "special_words");
}

void to_json(nlohmann::json& json, const SpecialWordsData& value) {
  json = nlohmann::json{{"active", value.active},
                        {"number_of_words_setting", value.number_of_words_setting},
                        {"reward_coins", value.reward_coins},
                        {"reward_multiplier", value.reward_multiplier},
                        {"interstitial_start_level", value.interstitial_start_level}};
}

void from_json(const nlohmann::json& json, SpecialWordsData& value) {
  RequireObject(json, "the special-words settings");
  value = SpecialWordsData{};
  ReadField(json, "active", value.active);
  ReadField(json, "number_of_words_setting", value.number_of_words_setting);
  ReadField(json, "reward_coins", value.reward_coins);
  ReadField(json, "reward_multiplier", value.reward_multiplier);
  ReadField(json, "interstitial_start_level", value.interstitial_start_level);
  // Checked after all fields are read; zero passes for both rewards.
  RequireNotNegative(value.reward_coins, "reward_coins");
  RequireNotNegative(value.reward_multiplier, "reward_multiplier");
}

void HiddenWordsVariable_Configurable::Sync(bool activated) {
  // The base call comes first so that Value() below is the table now in force.
  ConfigurableRecordVariable::Sync(activated);
  const HiddenWordsConfig& table = Value();
  // The pairs hold pointers, which keeps the band lists from being copied just to be described.
  for (const auto& [name, bands] : {std::pair{"Classic", &table.hiddenWordsClassic}, std::pair{"Mini", &table.hiddenWordsMini}})
    for (const std::string& note : DescribeBands(*bands))
      FrameworkLogger::Log([&] { return "hidden words (" + std::string(name) + "): " + note; }, LogSeverity::Warning);
}

}  // namespace cw
