// Parsing a 15 x 15 text crossword into an enciphered LevelData (goal: under 200 microseconds).
// Measures what the bulk import pays per file once the text is read: line splitting, the parse,
// placing every answer and enciphering the words blob.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "framework/OrbynUtility_Encryption.h"
#include "model/text_format/LevelParser.h"
#include "platform/files/DataRoot.h"

namespace {

std::string ReadFixture(const char* name) {
  std::ifstream in(std::string(CW_TEST_DATA_DIR) + "/levels/" + name, std::ios::binary);
  if (!in) throw std::runtime_error(std::string("missing benchmark fixture ") + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void ParseClassic15x15(benchmark::State& state) {
  const std::string text = ReadFixture("classic_15x15.txt");
  cw::OrbynUtility_Encryption tool(cw::CipherKeys::Load(cw::DataRoot::Assets().string()));
  for (auto _ : state) {
    cw::LevelParser::HandleData(cw::LevelParser::SplitLines(text), tool);
    benchmark::DoNotOptimize(cw::LevelParser::LevelData()->G.data());
  }
  state.counters["words"] = static_cast<double>(cw::LevelParser::Words().size());
}

[[maybe_unused]] const auto* const kRegistered =
    benchmark::RegisterBenchmark("Parsing a 15 x 15 text crossword into an enciphered LevelData", ParseClassic15x15)
        ->Unit(benchmark::kMicrosecond);

}  // namespace
