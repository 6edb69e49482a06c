#pragma once
// Reading one stored game record back into a game, shared by the saved-games variables.

#include <memory>
#include <string_view>

#include "levels/saved/SavedGamesText.h"
#include "model/GameLevelData.h"

namespace cw {

// The game, or null (logged with the variable's key and the game's id) when the record's language
// or JSON cannot be read.
[[nodiscard]] std::shared_ptr<GameLevelData> ReadSavedGame(const SavedGameRecord& record, std::string_view variableKey);

}  // namespace cw
