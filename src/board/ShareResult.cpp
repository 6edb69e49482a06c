/*
 * Builds the text top down in one string: the title, the time and stars, then a line of squares
 * per grid row.
 */
#include "board/ShareResult.h"

#include <algorithm>

#include "board/UIText_GameTime.h"
#include "model/GameLevelData.h"

namespace cw {

namespace {

constexpr const char* kWhiteSquare = "\xE2\xAC\x9C";  // U+2B1C
constexpr const char* kBlackSquare = "\xE2\xAC\x9B";  // U+2B1B
constexpr const char* kStar = "\xE2\x98\x85";         // U+2605
constexpr const char* kEmptyStar = "\xE2\x98\x86";    // U+2606
constexpr const char* kStopwatch = "\xE2\x8F\xB1";    // U+23F1

}  // namespace

std::string ShareResultText(const std::string& name, int seconds, int stars, int maxStars, const GameLevelData& level) {
  std::string text = "Crosswise";
  if (!name.empty()) text += ": " + name;
  text += "\n";
  text += kStopwatch;
  text += " " + UIText_GameTime::FormatTime(std::max(0, seconds)) + " ";
  // The inner max keeps the clamp's bounds in order if maxStars is negative; 5 stars of 3 draw as
  // three full ones.
  const int earned = std::clamp(stars, 0, std::max(0, maxStars));
  for (int i = 0; i < maxStars; ++i) text += i < earned ? kStar : kEmptyStar;
  for (int y = 0; y < level.H; ++y) {
    // The break goes before each row, so the text ends without one.
    text += "\n";
    for (int x = 0; x < level.W; ++x) {
      const Tile* tile = level.GetTile(x, y);
      // A null tile draws as a block cell too.
      text += tile && tile->IsActivated() ? kWhiteSquare : kBlackSquare;
    }
  }
  return text;
}

}  // namespace cw
