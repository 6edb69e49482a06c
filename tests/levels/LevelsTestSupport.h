#pragma once
// Small builders for the remote level tests: crossword files and catalogues as a content server
// publishes them. The servers and the recording web client are the shared test support's.

#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "framework/OrbynUtility_Encryption.h"
#include "model/LevelData.h"
#include "support/TestServers.h"

namespace cw::test {

// A small crossword in its dictionary form, as the content server publishes it.
inline LevelData MakeLevel(OrbynUtility_Encryption& cipher, const std::string& id, const std::string& category,
                           const std::string& answer = "CAT") {
  LevelData level;
  level.Id = id;
  level.C = category;
  level.W = static_cast<int>(answer.size());
  level.H = 1;
  auto word = std::make_shared<Word>();
  word->direction = WordDirection::Across;
  word->word = answer;
  word->clue = "Clue for " + answer;
  word->number = 1;
  level.Words = {word};
  level.Encrypt(cipher);
  return level;
}

inline std::string LevelFileText(OrbynUtility_Encryption& cipher, const std::string& id, const std::string& category,
                                 const std::string& answer = "CAT") {
  return LevelDictionaryToJson(MakeLevel(cipher, id, category, answer).ToDictionary()).dump();
}

// (type, category, id, version) rows -> catalogue JSON, in row order.
using CatalogueRow = std::tuple<std::string, std::string, std::string, int>;
inline std::string CatalogueText(const std::vector<CatalogueRow>& rows) {
  nlohmann::ordered_json container = nlohmann::ordered_json::object();
  for (const auto& [type, category, id, version] : rows) {
    auto& levels = container[type]["Category"][category]["Level"];
    if (levels.is_null()) levels = nlohmann::ordered_json::array();
    levels.push_back({{"Id", id}, {"Version", version}});
  }
  return nlohmann::ordered_json{{"Container", container}}.dump();
}

}  // namespace cw::test
