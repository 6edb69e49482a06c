// A crossword file as a server or the cache delivers it: the dictionary form, its enciphered words
// (the plain text of the blob is fuzzed too, since the cipher would hide it from the fuzzer), the
// validity rule and the board built from what passes.
#include "fuzz/FuzzSupport.h"
#include "levels/RemoteLevelsSystem.h"
#include "model/GameLevelData.h"
#include "model/LevelValidation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace cw;
  OrbynUtility_Encryption& cipher = fuzz::Cipher();
  const std::string_view text = fuzz::Text(data, size);
  try {
    LevelData level = RemoteLevelsSystem::ReadCrossword(text, cipher);
    GameLevelData game(level);
    game.BuildTiles();
  } catch (const std::exception&) {
  }
  // The same bytes as the deciphered words of a small board.
  LevelData words;
  words.W = size > 0 ? data[0] % 24 : 5;
  words.H = size > 1 ? data[1] % 24 : 5;
  try {
    words.Words.clear();
    std::vector<std::string> parts;
    std::string all(text);
    for (std::size_t start = 0, at; start <= all.size(); start = at + 2) {
      at = all.find("]]", start);
      if (at == std::string::npos) at = all.size();
      parts.push_back(all.substr(start, at - start));
    }
    words.ParseWords(parts);
    if (LevelValidation::Validate(words).empty()) {
      GameLevelData game(words);
      game.BuildTiles();
      (void)game.CountOfCorrectWords();
    }
  } catch (const std::exception&) {
  }
  return 0;
}
