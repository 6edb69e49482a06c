// The catalogue (Config.json), merged into the device's record as a sync does.
#include "fuzz/FuzzSupport.h"
#include "levels/RemoteLevelsRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace cw;
  try {
    RemoteLevelsConfig config = RemoteLevelsConfig::FromJsonText(fuzz::Text(data, size), {});
    CachedRemoteLevels record;
    MergeCatalogueIntoRecord(config, record, false);
    MergeCatalogueIntoRecord(RemoteLevelsConfig::FromJsonText(config.ToJsonText(), {}), record, false);
  } catch (const std::exception&) {
  }
  return 0;
}
