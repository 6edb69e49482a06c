#pragma once
// The authoring tools' single-crossword operations: importing one text file (the parsed level and
// its summary), downloading one published crossword and writing it out deciphered, and checking
// that every crossword file of a content folder reads and deciphers. Also where a tool run finds
// the catalogue it extends.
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
#include "levels/RemoteLevelsRecords.h"
#include "model/LevelData.h"
#include "platform/Status.h"
#include "platform/web/WebClient.h"
#include "tools/authoring/LoadingAnimation.h"

namespace cw {

// There is no catalogue to extend, and a new one was not asked for.
class NoCatalogueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class RemoteLevelsHandler {
 public:
  RemoteLevelsHandler(IWebClient& webClient, OrbynUtility_Encryption& encryption, LoadingAnimation& status);

  // Where deciphered downloads go; kept for later downloads of the same run.
  std::string downloadAndDecryptPath;

  // Parses one level text file (the parser logs its summary). Throws LevelParseError.
  std::shared_ptr<LevelData> OnFileSelected(const std::string& path);

  // Parses a level text file and checks that the crossword plays as written (LevelValidation
  // against the file's grid). Throws LevelParseError naming the file and the answers line at
  // fault, for every fault found: the tools store and preview only crosswords a player can solve.
  // Afterwards the parser holds this file's parse (CreateLevelDataWithId).
  static std::shared_ptr<LevelData> ParseLevelFile(const std::filesystem::path& path,
                                                   OrbynUtility_Encryption& encryption);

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

  // Where a run finds the catalogue it extends, in this order: `catalogue` (an http(s)/file
  // address or a file path) when given, else Config.json in the export root when it exists, else
  // the catalogue of `contentRoot` (the content server's base address, as the game reads it) when
  // given; with none of them a new catalogue only when `allowNew` is set.
  struct CatalogueSource {
    std::string catalogue;
    std::string contentRoot;
    bool allowNew = false;
  };
  // The starting catalogue, or none for a new one. Throws std::runtime_error naming the source
  // when it cannot be fetched or read, and NoCatalogueError when there is none and a new one is
  // not allowed: starting over would drop every published entry from the catalogue written at the
  // end.
  [[nodiscard]] static std::optional<RemoteLevelsConfig> LoadStartingCatalogue(const CatalogueSource& source,
                                                                               const std::filesystem::path& exportRoot);
  // The same with only `catalogue`, starting a new catalogue when there is none: for content the
  // tool itself keeps, such as the game's own offline tree.
  [[nodiscard]] static std::optional<RemoteLevelsConfig> LoadStartingCatalogue(const std::string& catalogue,
                                                                               const std::filesystem::path& exportRoot) {
    return LoadStartingCatalogue(CatalogueSource{.catalogue = catalogue, .allowNew = true}, exportRoot);
  }

 private:
  IWebClient& _webClient;
  OrbynUtility_Encryption& _encryption;
  LoadingAnimation& _status;
};

}  // namespace cw
