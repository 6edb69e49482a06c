#pragma once
// The log of calendar crosswords started, per game language: category -> the crosswords started
// from the calendar with their calendar day. The level manager appends and writes at once.
//
// A shared object of src/app; the scheduler and the language variable outlive it.

#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "framework/DateTime.h"
#include "framework/variables/DictionaryVariables.h"
#include "framework/variables/ScalarVariables.h"

namespace cw {

struct PlayedCalendarLevelData {
  std::string id;
  std::int64_t timestamp = 0;  // the calendar day

  [[nodiscard]] DateTime Date() const;
  bool operator==(const PlayedCalendarLevelData&) const = default;
};

struct PlayedCalendarLevels {
  std::vector<PlayedCalendarLevelData> Levels;
  bool operator==(const PlayedCalendarLevels&) const = default;
};

// Keys "id", "timestamp" and "Levels"; missing keys keep their defaults.
void to_json(nlohmann::json& json, const PlayedCalendarLevelData& value);
void from_json(const nlohmann::json& json, PlayedCalendarLevelData& value);
void to_json(nlohmann::json& json, const PlayedCalendarLevels& value);
void from_json(const nlohmann::json& json, PlayedCalendarLevels& value);

using PlayedCalendarGames = std::map<std::string, PlayedCalendarLevels>;

class PlayedCalendarGamesDataVariable
    : public DictionaryVariable_GenericCollection<SystemLanguage, PlayedCalendarGames>,
      public iLanguageVariable {
 public:
  PlayedCalendarGamesDataVariable(FrameScheduler& scheduler, Config config, LanguageVariable& languageVariable);

  // The current language's log (an empty entry is created first when there is none).
  [[nodiscard]] PlayedCalendarGames& LangValue();

 private:
  static Config WithLangSpecific(Config config);

  LanguageVariable& _languageVariable;
};

// A date-time per language; a language without one reads as the minimum date-time. Setting writes
// at once.
class DictionaryVariable_LangDateTime
    : public _LanguageDictionaryVariable<DictionaryVariable_GenericCollection<SystemLanguage, DateTime>> {
 public:
  using _LanguageDictionaryVariable::_LanguageDictionaryVariable;

 protected:
  [[nodiscard]] DateTime EmptyItem() const override { return DateTime::MinValue(); }
};

}  // namespace cw
