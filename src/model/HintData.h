#pragma once
// One hint for the hint popup outside a level, built by the hints handler.

#include <string>

namespace cw {

struct HintData {
  std::string Word;          // the answer as a pattern: letters not yet correct shown as "_"
  std::string Clue;
  std::string GameId;        // the level's Id
  std::string GameCategory;  // the localized category title
};

}  // namespace cw
