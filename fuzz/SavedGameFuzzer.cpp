// The saved-games text: its framing, each game's JSON (the quick reader and the full one), and the
// board rebuilt from a game that reads.
#include "fuzz/FuzzSupport.h"
#include "levels/saved/SavedGamesText.h"
#include "model/GameLevelData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace cw;
  const std::string_view text = fuzz::Text(data, size);
  std::vector<std::string> games{std::string(text)};
  for (const SavedGameRecord& record : SavedGamesText::Read(text).records) games.push_back(record.json);
  for (const std::string& json : games) {
    try {
      auto game = GameLevelData::FromJsonText(json);
      (void)GameLevelData::FromJsonText(game->ToJsonText());
      game->BuildTiles();
      (void)game->SelectedWordTiles();
      (void)game->Completion();
    } catch (const std::exception&) {
    }
  }
  return 0;
}
