#pragma once
// The content team's bulk daily import as the benchmarks run it: a folder of daily text files into
// an export root, through the same controller as `crosswise-author bulk-daily`.

#include <filesystem>
#include <optional>

#include "engine/core/RunUntil.h"
#include "framework/OrbynUtility_Encryption.h"
#include "levels/DataContainersController.h"
#include "levels/LoadingAnimation.h"
#include "levels/RemoteLevelsSystem.h"
#include "platform/web/WebClient.h"

namespace cw::bench {

inline BulkImportResult ImportDailyFolder(const std::filesystem::path& input, const std::filesystem::path& exportRoot,
                                          OrbynUtility_Encryption& cipher) {
  FrameScheduler scheduler;
  CurlWebClient web{[&](std::function<void()> fn) { scheduler.Post(std::move(fn)); }};
  StringVariable hash{scheduler, StringVariable::Config{.key = "hash"}};
  CachedRemoteLevelsVariable record{scheduler, CachedRemoteLevelsVariable::Config{.key = "record"}};
  RemoteLevelsSystem store(scheduler, web, cipher, nullptr, hash, record, RemoteLevelsSettings{});
  store.SetExportRoot(exportRoot);
  LoadingAnimation status;
  DataContainersController controller(store, cipher, status);
  controller.BulkImportPath = input.string();
  std::optional<BulkImportResult> result;
  controller.SaveBulkData(RemoteLevelType::Daily, "", [&](const BulkImportResult& r) { result = r; });
  RunUntil(scheduler, [&] { return result.has_value(); });
  return *result;
}

}  // namespace cw::bench
