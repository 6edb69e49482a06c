// Crossword files players bring: the same bytes read as an Across Lite .puz and as an .ipuz, and
// what reads turned into a playable crossword, written back and read again.
#include "fuzz/FuzzSupport.h"
#include "model/GameLevelData.h"
#include "model/formats/IpuzFile.h"
#include "model/formats/PuzFile.h"

namespace {

void Play(const cw::CrosswordGrid& grid) {
  auto level = grid.ToLevelData(grid.ContentId(), "", "fuzz", &cw::fuzz::Cipher());
  cw::GameLevelData game(*level);
  game.BuildTiles();
  (void)cw::PuzFile::Read(cw::PuzFile::Write(grid), "written");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = cw::fuzz::Text(data, size);
  try {
    Play(cw::PuzFile::Read(bytes, "fuzz.puz"));
  } catch (const std::exception&) {
  }
  try {
    Play(cw::IpuzFile::Read(bytes, "fuzz.ipuz"));
  } catch (const std::exception&) {
  }
  return 0;
}
