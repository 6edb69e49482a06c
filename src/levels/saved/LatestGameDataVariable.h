#pragma once
// The crossword most recently opened, one per game language: the game in play. Every tile change
// saves it within a second (the letters of that second are written once, and steady typing is
// still written every second); the level manager forces a save at once after boosters, stars and
// ratings.
//
// A shared object of src/app, created with the language variable and scheduler, which outlive it.
// Its games are shared with the active games (the same object under both), see
// ActiveGamesDataVariable. Stored as SavedGamesText records; a stored game that does not read back
// is logged with its id, skipped, and kept as stored text until a real game of its language
// replaces it.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Event.h"
#include "framework/variables/DictionaryVariables.h"
#include "framework/variables/ReactiveVariable.h"
#include "framework/variables/ScalarVariables.h"
#include "levels/saved/SavedGamesText.h"
#include "model/GameLevelData.h"

namespace cw {

using LatestGamesByLanguage = std::map<SystemLanguage, std::shared_ptr<GameLevelData>>;

// The plain stored form of the latest games (every game serialised anew).
class CustomSerializer_LatestGames final : public _CustomSerializer<LatestGamesByLanguage> {
 public:
  [[nodiscard]] std::string Serialize(const LatestGamesByLanguage& value) const override;
  // Records that do not read back are logged and left out.
  [[nodiscard]] LatestGamesByLanguage Deserialize(std::string_view text) const override;
};

class LatestGameDataVariable : public _ReactiveVariable_CustomSerialized<LatestGamesByLanguage, CustomSerializer_LatestGames>,
                               public iLanguageVariable {
 public:
  static constexpr double kSaveDelaySeconds = 1.0;

  LatestGameDataVariable(FrameScheduler& scheduler, Config config, LanguageVariable& languageVariable);
  ~LatestGameDataVariable() override;

  // The current language's game; never null: a language without one gets a new empty game (empty
  // Id, matching no active game), which is stored.
  [[nodiscard]] const std::shared_ptr<GameLevelData>& LangValue();
  // Stores without saving. A null game is ignored (logged): the getter must never yield nothing.
  void SetLangValue(std::shared_ptr<GameLevelData> game);
  // Writes the latest games within a second: one second from now, or sooner with the save still
  // pending from an earlier change.
  void Save();

  // Raised with the game a language's entry held before it was replaced (never null).
  [[nodiscard]] Event<const GameLevelData*>& OnGameReplaced() { return _onGameReplaced; }

  // Subscribes Save to Tile::OnTileDataChanged (tiles reset after this save on change).
  void Load() override;
  void Unload() override;

 protected:
  [[nodiscard]] std::string SerializeValue() const override;
  void DeserializeValue(std::string_view text) override;

 private:
  static Config WithLangSpecific(Config config);

  LanguageVariable& _languageVariable;
  Event<const GameLevelData*> _onGameReplaced;
  // Stored records that did not read back, and text whose framing broke: written back as stored.
  std::vector<SavedGameRecord> _unread;
  std::string _unreadTail;
};

}  // namespace cw
