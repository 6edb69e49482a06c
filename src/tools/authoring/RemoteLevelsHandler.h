#pragma once
// The authoring tools' single-crossword operations: importing one text file (the parsed level and
// its summary), downloading one published crossword and writing it out deciphered, and checking
// that every crossword file of a content folder reads and deciphers. (The catalogue a bulk import
// extends is found by DataContainersController::LoadStartingCatalogue.)
//
// One per tool run; the web client, cipher and status panel must outlive it (the cipher also
// every download it started).

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/FrameScheduler.h"
#include "framework/OrbynUtility_Encryption.h"
#include "levels/LoadingAnimation.h"
#include "levels/RemoteLevelsRecords.h"
#include "model/LevelData.h"
#include "platform/Status.h"
#include "platform/web/WebClient.h"

namespace cw {

class RemoteLevelsHandler {
 public:
  RemoteLevelsHandler(IWebClient& webClient, OrbynUtility_Encryption& encryption, LoadingAnimation& status);

  // Where deciphered downloads go; kept for later downloads of the same run.
  std::string downloadAndDecryptPath;

  // Parses one level text file (the parser logs its summary). Throws LevelParseError.
  std::shared_ptr<LevelData> OnFileSelected(const std::string& path);

  // GETs `url`, checks that the body is a crossword that deciphers and writes it as
  // <downloadAndDecryptPath>/<Id>_downloaded.json. onDone gets the written path, or the failure
  // (nothing written then).
  void OnDownloadAndDecryptButtonPressed(const std::string& url,
                                         std::function<void(const Status&, const std::string& savedPath)> onDone);

  // Reads and deciphers every "*.json" file below `folder` (path order), skipping catalogues
  // (any path containing "Config.json"). Stops at the first file that fails, naming it.
  Status OnBulkCheckFileSelected(const std::string& folder);

  // The deciphered form of a level: {"id", "category", "width", "height", "words"}.
  [[nodiscard]] static nlohmann::ordered_json DecryptedLevelData(const LevelData& level);
  // One word with the blob's keys: d, w, c, n, x, y, s.
  [[nodiscard]] static nlohmann::ordered_json WordJson(const Word& word);

 private:
  IWebClient& _webClient;
  OrbynUtility_Encryption& _encryption;
  LoadingAnimation& _status;
};

}  // namespace cw
