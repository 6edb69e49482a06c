#pragma once
// The result of a solved crossword as a player shares it: the crossword's name, the time, the
// stars and the shape of its grid as squares, and nothing that gives an answer away (no letter,
// no clue, no number).
//
//   Crosswise: Pop Culture Thursday / 12/24/2026
//   ⏱ 04:12 ★★☆
//   ⬜⬜⬜⬛⬜
//   ...

#include <string>

namespace cw {

class GameLevelData;

// `stars` of the `maxStars`; `seconds` of play. The grid is drawn from the tiles: a square the
// player fills is ⬜, a block cell ⬛.
[[nodiscard]] std::string ShareResultText(const std::string& name, int seconds, int stars, int maxStars,
                                          const GameLevelData& level);

}  // namespace cw
