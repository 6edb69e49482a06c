#pragma once
// Crosswords the benchmarks share.

#include <memory>
#include <string>
#include <vector>

#include "model/LevelData.h"
#include "model/Word.h"

namespace cw::bench {

// A 15 x 15 crossword: full rows of three words between rows of single letters, 24 Across and 8
// Down words crossing at every other cell. Its words are plain (not enciphered).
inline LevelData BigCrossword(const std::string& id, const std::string& category) {
  std::vector<std::string> rows;
  for (int y = 0; y < 15; ++y) rows.push_back(y % 2 == 0 ? "ABCDE.FGHIJ.KLM" : "N.O.P.Q.R.S.T.U");
  LevelData level;
  level.Id = id;
  level.C = category;
  level.W = 15;
  level.H = 15;
  auto open = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < 15 && y < 15 && rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] != '.';
  };
  int number = 0;
  for (int y = 0; y < 15; ++y) {
    for (int x = 0; x < 15; ++x) {
      if (!open(x, y)) continue;
      const bool across = !open(x - 1, y) && open(x + 1, y);
      const bool down = !open(x, y - 1) && open(x, y + 1);
      if (!across && !down) continue;
      ++number;
      for (WordDirection d : {WordDirection::Across, WordDirection::Down}) {
        if ((d == WordDirection::Across) ? !across : !down) continue;
        auto word = std::make_shared<Word>();
        word->direction = d;
        word->number = number;
        word->startX = x;
        word->startY = y;
        word->clue = "A clue long enough to wrap around the bar";
        for (int cx = x, cy = y; open(cx, cy); d == WordDirection::Across ? ++cx : ++cy) {
          word->word += rows[static_cast<std::size_t>(cy)][static_cast<std::size_t>(cx)];
          word->tiles.push_back({cx, cy});
        }
        level.Words.push_back(word);
      }
    }
  }
  return level;
}

}  // namespace cw::bench
