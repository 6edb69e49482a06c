// What one letter typed into a 15 x 15 crossword costs to save with 10 games in play: the latest
// game serialised, written into the SQLite store and flushed. BM_TileChangeAsTheGameSavesIt runs
// the game's own path (the tile's change event, the delayed save, the storage's check of changed
// variables) and fails if a letter writes anything but the latest game. The active games are
// written when another crossword is opened, not per letter; that write is measured too, where each
// game's cached text spares serialising the other 9 again.
// Every round really changes the game (a letter typed, or taken back), so every save writes.
// Beside each: its floor, a bare SQLite upsert of a text of the same size, with one byte changed,
// and its commit, in a store opened with the same settings (WAL, synchronous FULL).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/AbstractLogger.h"
#include "framework/storage/OrbynStorageSystem.h"
#include "levels/saved/ActiveGamesDataVariable.h"
#include "levels/saved/LatestGameDataVariable.h"
#include "platform/kvstore/CountingKeyValueStore.h"
#include "platform/kvstore/SqliteKeyValueStore.h"
#include <sqlite3.h>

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

constexpr int kGames = 10;

struct SavedGamesFixture {
  SavedGamesFixture()
      : sqlite(dir.Path()),
        store(sqlite),
        language(scheduler, LanguageVariable::Config{.key = "language", .defaultValue = SystemLanguage::English}),
        latest(scheduler, LatestGameDataVariable::Config{.key = "latest_game"}, language),
        active(scheduler, ActiveGamesDataVariable::Config{.key = "active_games"}, language, latest, onSystemsInitialized),
        set("saved") {
    set.dataVariables = {&language, &latest, &active};
    system = std::make_unique<OrbynStorageSystem>(scheduler, store, nullptr, OrbynGameConfig_Storage{{&set}});
    for (auto* variable : set.dataVariables) variable->Load();
    system->Initialize();
    for (int i = 0; i < kGames; ++i) active.AddGameData(BenchGame(i));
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
  SqliteKeyValueStore sqlite;
  CountingKeyValueStore store;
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
  std::size_t turn = 0;
  std::string before;
  for (auto _ : state) {
    // An activated tile (every fifth is not), its letter typed or taken back: always a change.
    std::size_t index = 1 + turn++ % 200;
    if (index % 5 == 0) ++index;
    Tile& tile = *fixture.game->Tiles[index];
    tile.SetLetterInput(tile.LetterInput() == "X" ? "" : "X");
    _ReactiveVariable& variable = changed(fixture);
    variable.ForceSerialize();
    fixture.system->Save(fixture.set);
    if (variable.LastSerialized() == before) state.SkipWithError("the save did not change the stored text");
    state.PauseTiming();
    before = variable.LastSerialized();
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(changed(fixture).LastSerialized().size());
  AbstractLogger::SetStderrEnabled(true);
}

void BM_SaveLatestGameAfterOneTile(benchmark::State& state) {
  SaveAfterOneTile(state, [](SavedGamesFixture& f) -> _ReactiveVariable& { return f.latest; });
}
BENCHMARK(BM_SaveLatestGameAfterOneTile)->Unit(benchmark::kMicrosecond);

// What opening another crossword writes: the games in play, the one just left serialised afresh.
void BM_SaveActiveGamesAfterOneTile(benchmark::State& state) {
  SaveAfterOneTile(state, [](SavedGamesFixture& f) -> _ReactiveVariable& { return f.active; });
}
BENCHMARK(BM_SaveActiveGamesAfterOneTile)->Unit(benchmark::kMicrosecond);

// A letter typed as the game saves it: the tile's change event schedules the latest game's save a
// second later, the scheduler runs it, and the storage writes what changed on the next frame.
void BM_TileChangeAsTheGameSavesIt_TenGamesInPlay(benchmark::State& state) {
  AbstractLogger::SetStderrEnabled(false);
  SavedGamesFixture fixture;
  for (auto& tile : fixture.game->Tiles) tile->ResetEvents(true);
  fixture.scheduler.Step(2.0);
  fixture.store.writes.clear();
  std::size_t turn = 0;
  for (auto _ : state) {
    std::size_t index = 1 + turn++ % 200;
    if (index % 5 == 0) ++index;
    Tile& tile = *fixture.game->Tiles[index];
    tile.SetLetterInput(tile.LetterInput() == "X" ? "" : "X");
    for (int frame = 0; frame < 52; ++frame) fixture.scheduler.Step(0.02);  // the delayed save, then the storage's check
  }
  const auto& writes = fixture.store.writes;
  auto count = [&](const char* key) {
    auto it = writes.find(key);
    return it == writes.end() ? 0 : it->second;
  };
  if (count("latest_game") != static_cast<int>(turn) || writes.size() != 1) {
    std::string seen;
    for (const auto& [key, n] : writes) seen += " " + key + " x" + std::to_string(n);
    state.SkipWithError(("a letter wrote something other than the latest game once, for " + std::to_string(turn) +
                         " letters:" + seen).c_str());
  }
  state.counters["bytes"] = static_cast<double>(fixture.latest.LastSerialized().size());
  AbstractLogger::SetStderrEnabled(true);
}
BENCHMARK(BM_TileChangeAsTheGameSavesIt_TenGamesInPlay)->Unit(benchmark::kMicrosecond);

// The floor: the same number of bytes upserted into a bare SQLite table and committed, the text
// one byte longer or shorter each round (as a letter typed or taken back makes it), so SQLite
// writes the whole value as it does for the game's.
void SqliteFloor(benchmark::State& state, _ReactiveVariable& (*changed)(SavedGamesFixture&)) {
  AbstractLogger::SetStderrEnabled(false);
  std::size_t bytes = 0;
  {
    SavedGamesFixture fixture;
    bytes = changed(fixture).LastSerialized().size();
  }
  AbstractLogger::SetStderrEnabled(true);
  SavedGamesBenchDir dir;
  sqlite3* db = nullptr;
  auto check = [&](int rc) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
  };
  check(sqlite3_open((dir.Path() / "floor.sqlite3").c_str(), &db));
  check(sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr));
  check(sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr));
  check(sqlite3_exec(db, "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT NOT NULL)", nullptr, nullptr, nullptr));
  sqlite3_stmt* upsert = nullptr;
  check(sqlite3_prepare_v2(
      db, "INSERT INTO kv(key, value) VALUES('k', ?1) ON CONFLICT(key) DO UPDATE SET value = excluded.value", -1,
      &upsert, nullptr));
  std::string text(bytes, 'a');
  int round = 0;
  for (auto _ : state) {
    if (++round % 2) text.push_back('b'); else text.pop_back();
    check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
    sqlite3_bind_text64(upsert, 1, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    check(sqlite3_step(upsert));
    sqlite3_reset(upsert);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  sqlite3_finalize(upsert);
  sqlite3_close(db);
}

void BM_Floor_SqliteUpsertOfLatestGameSize(benchmark::State& state) {
  SqliteFloor(state, [](SavedGamesFixture& f) -> _ReactiveVariable& { return f.latest; });
}
BENCHMARK(BM_Floor_SqliteUpsertOfLatestGameSize)->Unit(benchmark::kMicrosecond);

void BM_Floor_SqliteUpsertOfActiveGamesSize(benchmark::State& state) {
  SqliteFloor(state, [](SavedGamesFixture& f) -> _ReactiveVariable& { return f.active; });
}
BENCHMARK(BM_Floor_SqliteUpsertOfActiveGamesSize)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cw
