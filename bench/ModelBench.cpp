// Micro benchmarks of the crossword model: deciphering a full-size level and the saved-game JSON.
#include <benchmark/benchmark.h>

#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "model/GameLevelData.h"
#include "platform/files/DataRoot.h"

namespace cw {
namespace {

CipherKeys BenchKeys() { return CipherKeys::Load(DataRoot::Assets().string()); }

// Clues of everyday length (30 to 60 characters), with quotes and accents as real clues have.
constexpr std::array<const char*, 10> kClues{
    "Large flightless bird native to Australia",
    "Capital city on the river Seine, in France",
    "It \"purrs\" when it is happy and well fed",
    "A fruit that keeps the doctor away, they say",
    "Caf\xC3\xA9 drink made with steamed milk and espresso",
    "Opposite of the word that means ancient",
    "Tool for driving nails into a wooden board",
    "Month in which the northern summer begins",
    "Musical instrument with eighty-eight keys",
    "Body of water smaller than a sea, larger than a pond",
};
// Seven answers against ten clues: MakeLevel steps through both lists by the same index, and since
// 7 and 10 share no factor, a pair first repeats after 70 words, just the number it makes. Clue
// and answer need not fit each other: word 7 is EMU with the clue about the month.
constexpr std::array<const char*, 7> kAnswers{"EMU", "PARIS", "CAT", "APPLE", "LATTE", "NEWER", "HAMMER"};

// A 15 x 15 level with 70 words: 35 across and 35 down, spread over the grid.
LevelData MakeLevel(OrbynUtility_Encryption& tool) {
  LevelData level;
  level.Id = "2026_12_24_Classic";
  level.C = "2026_12";
  level.W = 15;
  level.H = 15;
  for (int i = 0; i < 70; ++i) {
    auto word = std::make_shared<Word>();
    word->direction = i % 2 == 0 ? WordDirection::Across : WordDirection::Down;
    word->word = kAnswers[static_cast<std::size_t>(i) % kAnswers.size()];
    word->clue = kClues[static_cast<std::size_t>(i) % kClues.size()];
    word->number = i + 1;
    // The last start that keeps the word inside the 15 cells. Word 6, HAMMER, has slack 9, so
    // along is 42 % 10 = 2 and it fills columns 2 to 7 of row 3. Nothing here makes crossing
    // letters agree.
    int slack = 15 - static_cast<int>(word->word.size());
    int along = (i * 7) % (slack + 1);
    int across = (i / 2) % 15;
    word->startX = word->direction == WordDirection::Across ? along : across;
    word->startY = word->direction == WordDirection::Across ? across : along;
    // Picks words 0, 23, 46 and 69.
    word->isSpecial = i % 23 == 0;
    level.Words.push_back(std::move(word));
  }
  // Comes after the loop so that all 70 words are enciphered; a caller has to decipher the level
  // before playing it, as MakeGame does.
  level.Encrypt(tool);
  return level;
}

// A game half played: tiles built, every other playable cell typed, a selection and counters.
std::unique_ptr<GameLevelData> MakeGame(OrbynUtility_Encryption& tool) {
  LevelData level = MakeLevel(tool);
  level.Decrypt(tool);
  auto game = std::make_unique<GameLevelData>(level);
  // Constants instead of the clock, so these fields add the same text to the JSON on every run.
  game->StT = 1'766'534'400;
  game->CalT = 1'766'534'400;
  game->LpT = 1'766'600'000;
  game->T = 412;
  game->BuildTiles();
  // The step counts all tiles, inactive ones included, so the share of playable cells filled is
  // only roughly half.
  for (std::size_t i = 0; i < game->Tiles.size(); i += 2)
    if (game->Tiles[i]->IsActivated()) game->Tiles[i]->SetCorrectLetter();
  game->AddFoundedWords();
  // The result is dereferenced at once, so a tile must exist here; check this when changing the
  // layout in MakeLevel.
  game->SetSelectedTile(*game->GetTile(3, 0));
  return game;
}

void BM_DecryptLevel15x15With70Words(benchmark::State& state) {
  OrbynUtility_Encryption tool(BenchKeys());
  LevelData level = MakeLevel(tool);
  for (auto _ : state) {
    // The same object is deciphered on every pass, so this relies on Decrypt leaving the
    // enciphered text in place.
    level.Decrypt(tool);
    benchmark::DoNotOptimize(level.Words.data());
  }
  state.counters["words"] = static_cast<double>(level.Words.size());
  state.counters["blob_bytes"] = static_cast<double>(level.G.size());
}
BENCHMARK(BM_DecryptLevel15x15With70Words)->Unit(benchmark::kMicrosecond);

void BM_GameLevelData15x15ToJson(benchmark::State& state) {
  OrbynUtility_Encryption tool(BenchKeys());
  auto game = MakeGame(tool);
  std::size_t size = 0;
  for (auto _ : state) {
    // The string is created and freed inside the loop, so its allocation is part of the time.
    std::string text = game->ToJsonText();
    size = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["json_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_GameLevelData15x15ToJson)->Unit(benchmark::kMicrosecond);

void BM_GameLevelData15x15FromJson(benchmark::State& state) {
  OrbynUtility_Encryption tool(BenchKeys());
  std::string text = MakeGame(tool)->ToJsonText();
  for (auto _ : state) {
    auto game = GameLevelData::FromJsonText(text);
    benchmark::DoNotOptimize(game.get());
  }
  state.counters["json_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_GameLevelData15x15FromJson)->Unit(benchmark::kMicrosecond);

// For comparison: the same record through nlohmann's DOM (what a caller holding a json object pays).
void BM_GameLevelData15x15ToJsonObject(benchmark::State& state) {
  OrbynUtility_Encryption tool(BenchKeys());
  auto game = MakeGame(tool);
  for (auto _ : state) {
    nlohmann::json json = game->ToJson();
    benchmark::DoNotOptimize(&json);
  }
}
BENCHMARK(BM_GameLevelData15x15ToJsonObject)->Unit(benchmark::kMicrosecond);

void BM_GameLevelData15x15FromJsonObject(benchmark::State& state) {
  OrbynUtility_Encryption tool(BenchKeys());
  // The tree is built once, untimed, so the loop measures reading fields from it without any text
  // parsing.
  nlohmann::json json = MakeGame(tool)->ToJson();
  for (auto _ : state) {
    auto game = GameLevelData::FromJson(json);
    benchmark::DoNotOptimize(game.get());
  }
}
BENCHMARK(BM_GameLevelData15x15FromJsonObject)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cw
