#pragma once
// One crossword as a level source delivers it: id, category, size and the enciphered words blob.
// `G` is the single source of truth for the answers; `Words` is rebuilt from it by Decrypt.

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "framework/OrbynUtility_Encryption.h"
#include "model/Enums.h"
#include "model/Word.h"

namespace cw {

// A value of a level's dictionary form: text or an integer.
using LevelDictionaryValue = std::variant<std::string, long long>;
using LevelDictionary = std::map<std::string, LevelDictionaryValue>;

// The serialized-level record of the local level set: the words blob as Base64 text.
struct LevelDataSerialized {
  std::string Id;
  std::string C;
  int W = 0;
  int H = 0;
  std::string G;
};

// The dictionary form as the JSON object level files and the tools exchange.
nlohmann::json LevelDictionaryToJson(const LevelDictionary& dict);
// Strings stay text, integral numbers become integers, any other value its JSON text.
LevelDictionary LevelDictionaryFromJson(const nlohmann::json& json);

class LevelData {
 public:
  // The largest width or height of a crossword the game plays (LevelValidation refuses larger).
  static constexpr int kMaxGridSide = 21;

  std::string Id;
  std::string C;
  int W = 0;
  int H = 0;
  bool isTutorial = false;
  // The crossword's own title, as a file opened from the disk gives it; empty for the game's own
  // crosswords, which are named by their category. Saved with a game, not in the content tree.
  std::string Title;
  Bytes G;
  // Runtime only; shared with a GameLevelData built from this level.
  std::vector<std::shared_ptr<Word>> Words;

  LevelData() = default;
  // Copies Id, C, W, H, isTutorial and the bytes of G; not the words.
  LevelData(const LevelData& data);
  // The same copy, then deciphers `data` in place and shares its words. Throws as Decrypt does.
  LevelData(LevelData& data, OrbynUtility_Encryption& encryptionTool);
  LevelData& operator=(const LevelData&) = default;
  LevelData(LevelData&&) = default;
  LevelData& operator=(LevelData&&) = default;
  virtual ~LevelData() = default;

  [[nodiscard]] CrosswordType GetCrosswordType() const;
  // C + "_" + "classic" / "mini".
  [[nodiscard]] std::string LocalizationKey() const;

  [[nodiscard]] virtual std::string ToString() const;
  [[nodiscard]] std::string GetLocalizedCategory(bool isPack) const;
  [[nodiscard]] std::string GetLocalizedCrosswordType() const;
  [[nodiscard]] static std::string GetLocalizedPackType(int index, int count);

  // Words -> G under the primary key.
  virtual void Encrypt(OrbynUtility_Encryption& encryptionTool);
  // G -> Words, primary key first, then the fallback key; throws when both fail.
  virtual void Decrypt(OrbynUtility_Encryption& encryptionTool);
  [[nodiscard]] virtual LevelDictionary ToDictionary() const;
  // Never throws: a bad value is logged ("Failed to parse level data with {0}") and the fields
  // stored before it keep their new values.
  virtual void FromDictionary(const LevelDictionary& dict);
  virtual void FromLevelDataSerialized(const LevelDataSerialized& serialized);
  // Reads the words of the deciphered blob, one JSON object per part; throws on a bad part.
  virtual void ParseWords(const std::vector<std::string>& wordsData);

  // The blob's plain text for the words (JSON objects joined by "]]").
  [[nodiscard]] static std::string WordsPlaintext(const std::vector<std::shared_ptr<Word>>& words);
};

}  // namespace cw
