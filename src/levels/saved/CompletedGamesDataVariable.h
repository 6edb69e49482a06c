#pragma once
// Compact records of finished crosswords, per game language: crossword id -> CompletedGameData.
// A finished crossword leaves the active games for one of these; opening it again rebuilds the
// game from the record (stars, time and rating kept). Written at once on every change.
//
// A shared object of src/app; the scheduler and the language variable outlive it.

#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "framework/DateTime.h"
#include "framework/variables/DictionaryVariables.h"
#include "framework/variables/ScalarVariables.h"
#include "model/Enums.h"
#include "model/GameLevelData.h"

namespace cw {

// One finished crossword; the field names are the stored keys.
struct CompletedGameData {
  std::string id;
  std::string c;         // Category
  std::int64_t st = 0;   // StartTimestamp
  std::int64_t cal = 0;  // CalendarTimestamp; 0 = not a calendar crossword
  CrosswordType ct = CrosswordType::Classic;
  bool p = false;        // IsPartOfPack
  std::int32_t t = 0;    // Time
  std::int32_t s = 0;    // Stars
  LevelRating R = LevelRating::None;
  std::int64_t ft = 0;   // FinishTimestamp: when it was completed (local clock reading); 0 = not kept

  [[nodiscard]] const std::string& Category() const { return c; }
  [[nodiscard]] std::int64_t StartTimestamp() const { return st; }
  [[nodiscard]] std::int64_t CalendarTimestamp() const { return cal; }
  [[nodiscard]] DateTime CalendarDate() const;
  [[nodiscard]] CrosswordType GetCrosswordType() const { return ct; }
  [[nodiscard]] bool IsPartOfPack() const { return p; }
  [[nodiscard]] std::int32_t Time() const { return t; }
  [[nodiscard]] std::int32_t Stars() const { return s; }
  [[nodiscard]] LevelRating Rating() const { return R; }

  bool operator==(const CompletedGameData&) const = default;
};

// Enums by name ("Mini", "Positive"); reading also takes their numbers. Missing keys keep their
// defaults; a value of the wrong type throws SerializationError.
void to_json(nlohmann::json& json, const CompletedGameData& value);
void from_json(const nlohmann::json& json, CompletedGameData& value);

using CompletedGames = std::map<std::string, CompletedGameData>;

class CompletedGamesDataVariable
    : public DictionaryVariable_GenericCollection<SystemLanguage, CompletedGames>,
      public iLanguageVariable {
 public:
  CompletedGamesDataVariable(FrameScheduler& scheduler, Config config, LanguageVariable& languageVariable);

  // The current language's records (an empty entry is created first when there is none).
  [[nodiscard]] CompletedGames& LangValue();
  // False for an empty id.
  [[nodiscard]] bool ContainsGame(const std::string& id);
  // Null when there is no record.
  [[nodiscard]] const CompletedGameData* GetGame(const std::string& id);
  // Stores the game's record under its id (replacing one there) with no rating and the moment it
  // was completed (now), and writes at once.
  void AddCompletedGame(const GameLevelData& game);
  // Stores the player's rating on the record and writes at once; false when there is no record.
  bool SetRating(const std::string& id, LevelRating rating);

 private:
  static Config WithLangSpecific(Config config);

  LanguageVariable& _languageVariable;
};

}  // namespace cw
