#pragma once
// One run of the game's saved-games store over a real SQLite file: the five variables, one storage
// set saving on change, the storage system, and a store wrapper that counts writes per key.

#include <map>
#include <memory>
#include <string>

#include "engine/core/FrameScheduler.h"
#include "framework/storage/OrbynGameData.h"
#include "framework/storage/OrbynStorageSystem.h"
#include "levels/saved/ActiveGamesDataVariable.h"
#include "levels/saved/CompletedGamesDataVariable.h"
#include "levels/saved/LatestGameDataVariable.h"
#include "levels/saved/PlayedCalendarGamesDataVariable.h"
#include "model/Tile.h"
#include "platform/kvstore/CountingKeyValueStore.h"
#include "platform/kvstore/SqliteKeyValueStore.h"

namespace cw::test {

using CountingStore = CountingKeyValueStore;

// A w x h game whose every cell is a letter cell with the correct letter "A", listening for
// changes (so the latest game's delayed save runs on every change).
inline std::shared_ptr<GameLevelData> MakeGame(const std::string& id, int w = 5, int h = 5, std::int64_t lastPlayed = 0) {
  auto game = std::make_shared<GameLevelData>();
  game->Id = id;
  game->C = "2026_12";
  game->W = w;
  game->H = h;
  game->LpT = lastPlayed;
  game->CreateTiles();
  for (auto& tile : game->Tiles) {
    tile->SetIsActivated(true);
    tile->StoreCorrectLetter("A");
    tile->ResetEvents(true);
  }
  return game;
}

// Hooks a game read back from storage to the tile callbacks, as the board does when it shows it.
inline void Attach(GameLevelData& game) {
  for (auto& tile : game.Tiles) tile->ResetEvents(true);
}

struct SavedGamesLaunch {
  explicit SavedGamesLaunch(const std::filesystem::path& dir)
      : sqlite(dir),
        store(sqlite),
        language(scheduler, LanguageVariable::Config{.key = "language", .defaultValue = SystemLanguage::English}),
        latest(scheduler, LatestGameDataVariable::Config{.key = "latest_game"}, language),
        active(scheduler, ActiveGamesDataVariable::Config{.key = "active_games"}, language, latest, onSystemsInitialized),
        completed(scheduler, CompletedGamesDataVariable::Config{.key = "completed_games"}, language),
        calendar(scheduler, PlayedCalendarGamesDataVariable::Config{.key = "played_calendar"}, language),
        dates(scheduler, DictionaryVariable_LangDateTime::Config{.key = "lang_dates"}),
        set("saved") {
    set.dataVariables = {&language, &latest, &active, &completed, &calendar, &dates};
    system = std::make_unique<OrbynStorageSystem>(scheduler, store, nullptr, OrbynGameConfig_Storage{{&set}});
    for (auto* variable : set.dataVariables) variable->Load();
    system->Initialize();
    onSystemsInitialized.Invoke();
    store.writes.clear();
  }
  ~SavedGamesLaunch() {
    for (auto* variable : set.dataVariables) variable->Unload();
    Tile::ResetClassEvents();
  }
  void Advance(double seconds, double frame = 0.05) {
    for (double t = 0; t < seconds - 1e-9; t += frame) scheduler.Step(frame);
  }
  int Writes(const std::string& key) { return store.writes[key]; }

  FrameScheduler scheduler;
  SqliteKeyValueStore sqlite;
  CountingStore store;
  SimpleEvent onSystemsInitialized;
  LanguageVariable language;
  LatestGameDataVariable latest;
  ActiveGamesDataVariable active;
  CompletedGamesDataVariable completed;
  PlayedCalendarGamesDataVariable calendar;
  DictionaryVariable_LangDateTime dates;
  OrbynGameData set;
  std::unique_ptr<OrbynStorageSystem> system;
};

}  // namespace cw::test
