#pragma once
// The crosswords in play, per game language: crossword id -> game. The level manager adds a game
// when a crossword is started, makes it the latest, and removes it once it is finished.
//
// The game in play is one object shared with LatestGameDataVariable. Stored values come back as
// separate objects, so at start-up (the systems-initialised event) the latest game replaces the
// active entry of the same id, and both share one object again. When the active games' stored
// text did not read and the unfinished latest game is missing from them, it is taken back from
// the latest game (and saved), so a damaged record costs no game in progress.
//
// Writing the active games does not serialise every game anew: each game's JSON text is cached
// until that game may have changed. The games held as latest (in any language) are always written
// fresh, since they are the ones being played; a game that stops being latest is written fresh
// once more. A caller that changes another game in place says so with MarkGameChanged.
//
// Stored as SavedGamesText records. A stored game that does not read back is logged with its id
// and skipped; its text is kept and written back as stored until a game of the same id replaces
// it or it is removed, so nothing stored is lost by reading it.
//
// A shared object of src/app; the scheduler, the language variable, the latest-game variable and
// the start-up event outlive it.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/Event.h"
#include "framework/variables/DictionaryVariables.h"
#include "framework/variables/ReactiveVariable.h"
#include "framework/variables/ScalarVariables.h"
#include "levels/saved/LatestGameDataVariable.h"
#include "levels/saved/SavedGamesText.h"
#include "model/GameLevelData.h"

namespace cw {

using ActiveGames = std::map<std::string, std::shared_ptr<GameLevelData>>;
using ActiveGamesByLanguage = std::map<SystemLanguage, ActiveGames>;

// The plain stored form of the active games (every game serialised anew).
class CustomSerializer_ActiveGames final : public _CustomSerializer<ActiveGamesByLanguage> {
 public:
  [[nodiscard]] std::string Serialize(const ActiveGamesByLanguage& value) const override;
  // Records that do not read back are logged and left out.
  [[nodiscard]] ActiveGamesByLanguage Deserialize(std::string_view text) const override;
};

class ActiveGamesDataVariable
    : public _ReactiveVariable_CustomSerialized<ActiveGamesByLanguage, CustomSerializer_ActiveGames>,
      public iLanguageVariable {
 public:
  static constexpr double kSaveDelaySeconds = 1.0;

  ActiveGamesDataVariable(FrameScheduler& scheduler, Config config, LanguageVariable& languageVariable,
                          LatestGameDataVariable& latestGameDataVariable, SimpleEvent& onSystemsInitialized);
  ~ActiveGamesDataVariable() override;

  // The current language's games (an empty entry is created first when there is none).
  [[nodiscard]] ActiveGames& LangValue();
  // False for an empty id.
  [[nodiscard]] bool ContainsGame(const std::string& id);
  // Null when there is no such game.
  [[nodiscard]] std::shared_ptr<GameLevelData> GetGame(const std::string& id);
  // Adds under game->Id without saving. An id already present is the caller's error: it is logged
  // and the game in play is kept.
  void AddGameData(std::shared_ptr<GameLevelData> game);
  // Makes `game` the latest game and saves the active games one second from now.
  void SetLatestGameData(std::shared_ptr<GameLevelData> game);
  // Removes the game (and a stored text of that id that did not read back) and saves one second
  // from now; nothing when there is no such game.
  void RemoveGameDataById(const std::string& id);
  // Finished games still in play (the level manager moves them to the completed records).
  [[nodiscard]] std::vector<std::shared_ptr<GameLevelData>> GetCompletedLevels();
  // Unfinished games of that type, in id order.
  [[nodiscard]] std::vector<std::string> GetUncompletedGameIds(CrosswordType crosswordType);
  // Unfinished games, most recently played first; equal times keep id order.
  [[nodiscard]] std::vector<std::string> GetUncompletedGameIdsByLastPlayed();
  // ForceSerialize one second from now; every call schedules its own.
  void Save();
  // The game of that id (current language) was changed in place while not the latest game.
  void MarkGameChanged(const std::string& id);

  void Load() override;
  void Unload() override;

 protected:
  [[nodiscard]] std::string SerializeValue() const override;
  void DeserializeValue(std::string_view text) override;

 private:
  struct CachedText {
    std::weak_ptr<GameLevelData> game;
    std::string json;
  };

  static Config WithLangSpecific(Config config);
  void OnSystemsInitialized();
  [[nodiscard]] bool LostInStoredText(SystemLanguage language, const GameLevelData& latest) const;
  void OnLatestGameReplaced(const GameLevelData* game);
  [[nodiscard]] bool IsLatestGame(const GameLevelData* game) const;
  [[nodiscard]] bool HasGame(const SavedGameRecord& record) const;

  LanguageVariable& _languageVariable;
  LatestGameDataVariable& _latestGameDataVariable;
  SimpleEvent& _onSystemsInitialized;
  // Serialising is const to the value; the cache is not part of it.
  mutable std::unordered_map<const GameLevelData*, CachedText> _cache;
  std::vector<SavedGameRecord> _unread;
  std::string _unreadTail;
};

}  // namespace cw
