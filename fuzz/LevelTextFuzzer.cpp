// The crossword text parser and the validity rule the tools run after it.
#include "fuzz/FuzzSupport.h"
#include "model/LevelValidation.h"
#include "model/text_format/LevelParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace cw;
  OrbynUtility_Encryption& cipher = fuzz::Cipher();
  try {
    LevelParser::HandleData(LevelParser::SplitLines(std::string(fuzz::Text(data, size))), cipher);
    if (auto level = LevelParser::LevelData()) (void)LevelValidation::Validate(*level, &LevelParser::Matrix());
  } catch (const std::exception&) {
    // Refusing bad text is the parser's job; only a crash or a sanitizer report is a finding.
  }
  return 0;
}
