// What one letter typed into a 15 x 15 crossword costs to save with 20 games in play: the latest
// game serialised, written into the SQLite store and flushed. A second case writes the active
// games after a change, where each game's cached text spares serialising the other 19 again.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/AbstractLogger.h"
#include "framework/storage/OrbynStorageSystem.h"
#include "levels/saved/ActiveGamesDataVariable.h"
#include "levels/saved/LatestGameDataVariable.h"
#include "platform/kvstore/SqliteKeyValueStore.h"

namespace cw {
namespace {

class SavedGamesBenchDir {
 public:
  SavedGamesBenchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "crosswise-saved-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary directory");
    _path = pattern;
  }
  ~SavedGamesBenchDir() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  [[nodiscard]] const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

std::shared_ptr<GameLevelData> BenchGame(int index) {
  auto game = std::make_shared<GameLevelData>();
  game->Id = "2026_12_" + std::to_string(index) + "_Classic";
  game->C = "2026_12";
  game->W = 15;
  game->H = 15;
  game->G.assign(1200, 0x5A);  // about the size of a 15 x 15 words blob
  game->CreateTiles();
  for (std::size_t i = 0; i < game->Tiles.size(); ++i) {
    auto& tile = game->Tiles[i];
    tile->SetIsActivated(i % 5 != 0);
    tile->StoreCorrectLetter(std::string(1, static_cast<char>('A' + i % 26)));
    if (i % 3 == 0) tile->SetLetterInput(tile->CorrectLetter());
  }
  return game;
}

struct SavedGamesFixture {
  SavedGamesFixture()
      : store(dir.Path()),
        language(scheduler, LanguageVariable::Config{.key = "language", .defaultValue = SystemLanguage::English}),
        latest(scheduler, LatestGameDataVariable::Config{.key = "latest_game"}, language),
        active(scheduler, ActiveGamesDataVariable::Config{.key = "active_games"}, language, latest, onSystemsInitialized),
        set("saved", false) {
    set.dataVariables = {&language, &latest, &active};
    system = std::make_unique<OrbynStorageSystem>(scheduler, store, nullptr, OrbynGameConfig_Storage{{&set}});
    for (auto* variable : set.dataVariables) variable->Load();
    system->Initialize();
    for (int i = 0; i < 20; ++i) active.AddGameData(BenchGame(i));
    game = active.GetGame(BenchGame(7)->Id);
    latest.SetLangValue(game);
    active.ForceSerialize();
    latest.ForceSerialize();
    system->Save(set);
  }
  ~SavedGamesFixture() {
    for (auto* variable : set.dataVariables) variable->Unload();
  }

  SavedGamesBenchDir dir;
  FrameScheduler scheduler;
  SqliteKeyValueStore store;
  SimpleEvent onSystemsInitialized;
  LanguageVariable language;
  LatestGameDataVariable latest;
  ActiveGamesDataVariable active;
  OrbynGameData set;
  std::unique_ptr<OrbynStorageSystem> system;
  std::shared_ptr<GameLevelData> game;
};

// One tile change, then the given variable (the latest game, or all games in play) saved and flushed.
void SaveAfterOneTile(benchmark::State& state, _ReactiveVariable& (*changed)(SavedGamesFixture&)) {
  AbstractLogger::SetStderrEnabled(false);
  SavedGamesFixture fixture;
  int turn = 0;
  for (auto _ : state) {
    Tile& tile = *fixture.game->Tiles[static_cast<std::size_t>(1 + turn % 200)];
    tile.SetLetterInput(++turn % 2 ? "X" : "");
    changed(fixture).ForceSerialize();
    fixture.system->Save(fixture.set);
  }
  AbstractLogger::SetStderrEnabled(true);
}

void BM_SaveLatestGameAfterOneTile(benchmark::State& state) {
  SaveAfterOneTile(state, [](SavedGamesFixture& f) -> _ReactiveVariable& { return f.latest; });
}
BENCHMARK(BM_SaveLatestGameAfterOneTile)->Unit(benchmark::kMicrosecond);

void BM_SaveActiveGamesAfterOneTile(benchmark::State& state) {
  SaveAfterOneTile(state, [](SavedGamesFixture& f) -> _ReactiveVariable& { return f.active; });
}
BENCHMARK(BM_SaveActiveGamesAfterOneTile)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cw
