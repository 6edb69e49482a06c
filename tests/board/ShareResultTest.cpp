#include "board/ShareResult.h"

#include <gtest/gtest.h>

#include "board/BoardTestSupport.h"

namespace cw {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  lines.push_back(text.substr(start));
  return lines;
}

// The shared result names the crossword and gives its time and stars, and draws the grid as white
// and black squares only: no letter, no number and no clue of the crossword is in it.
TEST(ShareResultTest, NameTimeStarsAndTheGridWithoutAnAnswer) {
  Tile::ResetClassEvents();
  auto game = test::MakeGame({"QUIZ.", "...O.", "JAMBS"});
  game->BuildTiles();
  for (auto& tile : game->Tiles)
    if (tile->IsActivated()) tile->SetCorrectLetter();
  ASSERT_TRUE(game->IsCompleted());

  const std::string text = ShareResultText("Pop Culture / 12/24/2026", 252, 2, 3, *game);
  const std::vector<std::string> lines = Lines(text);
  ASSERT_EQ(lines.size(), 5u) << text;
  EXPECT_EQ(lines[0], "Crosswise: Pop Culture / 12/24/2026");
  EXPECT_EQ(lines[1], "\xE2\x8F\xB1 04:12 \xE2\x98\x85\xE2\x98\x85\xE2\x98\x86");
  const std::string w = "\xE2\xAC\x9C";
  const std::string b = "\xE2\xAC\x9B";
  EXPECT_EQ(lines[2], w + w + w + w + b);
  EXPECT_EQ(lines[3], b + b + b + w + b);
  EXPECT_EQ(lines[4], w + w + w + w + w);
  const std::string grid = text.substr(lines[0].size() + lines[1].size() + 2);
  for (char c : grid) EXPECT_FALSE(std::isalnum(static_cast<unsigned char>(c))) << grid;
  for (const auto& word : game->Words) {
    EXPECT_EQ(text.find(word->word), std::string::npos) << word->word;
    EXPECT_EQ(text.find(word->clue), std::string::npos) << word->clue;
  }

  // Stars stay within what a crossword gives; without a name the game's name alone heads it.
  EXPECT_EQ(Lines(ShareResultText("", 5, 7, 3, *game))[0], "Crosswise");
  EXPECT_EQ(Lines(ShareResultText("", 5, 7, 3, *game))[1], "\xE2\x8F\xB1 00:05 \xE2\x98\x85\xE2\x98\x85\xE2\x98\x85");
  EXPECT_EQ(Lines(ShareResultText("", 5, -1, 3, *game))[1], "\xE2\x8F\xB1 00:05 \xE2\x98\x86\xE2\x98\x86\xE2\x98\x86");
  Tile::ResetClassEvents();
}

}  // namespace
}  // namespace cw
