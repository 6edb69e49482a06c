#pragma once
// The bulk conversions into a content tree: a folder of crossword text files becomes server content
// (one dictionary-form file per crossword in a type/category tree, plus the extended catalogue),
// or the onboarding level list.
//
// Bulk imports handle one file per frame of the remote level store's scheduler, so a window stays
// responsive and its status panel shows each file as it goes. Reading, checking, enciphering and
// serialising the files runs ahead on a few threads; what a step does with its file (writing it,
// the catalogue, the status line, what the parse logged, stopping at a bad file) stays on the
// scheduler's thread and in file order, so a run reports and stores exactly as one file after
// another would. The first bad file (one that does
// not parse, or a crossword that would not play as written) stops the import; everything stored
// before it stays, and the catalogue on disk lists exactly what was stored. File names carry the
// level's place:
//   packs:  the level number is the third "-"-separated piece (x-y-7-z.txt is level 7);
//   dailies: a yyyy-MM-dd date between two "-" and the kind digit alone between two "-"
//            (0 Mini, 1 Mastery, 2 Classic): words-2024-05-12-2-final.txt.
//
// The content team's tools run them, and so does the game, for the daily crosswords it builds
// offline (app/offline). One per run; the store, the cipher and the status panel must outlive it.

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/OrderedWorkers.h"
#include "framework/OrbynUtility_Encryption.h"
#include "levels/LoadingAnimation.h"
#include "levels/RemoteLevelsSystem.h"
#include "model/Enums.h"
#include "model/LevelData.h"
#include "platform/Status.h"

namespace cw {

struct BulkImportResult {
  bool ok = false;
  std::string error;                   // the message that stopped the import
  std::vector<std::string> storedIds;  // catalogue ids, in the order they were stored
  std::vector<std::string> skipped;    // file names left out (dailies without a date)
};

// There is no catalogue to extend, and a new one was not asked for.
class NoCatalogueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DataContainersController {
 public:
  static constexpr std::array<std::string_view, 3> kOnboardingCategories{"category_popculture", "category_wildlife",
                                                                         "category_globetrotter"};
  static constexpr std::string_view kDatePattern = R"((?<=-)\d{4}-\d{2}-\d{2}(?=-))";
  static constexpr std::string_view kGameTypePattern = R"((?<=-)\d(?=-))";
  // Crosswords stored between two catalogue writes. The catalogue is written after every batch
  // and whenever a run ends or stops, so a stopped run leaves a catalogue listing exactly what
  // was stored; a run killed mid-batch leaves at most this many stored files unlisted, never a
  // listed crossword without its file.
  static constexpr std::size_t kCatalogueBatch = 100;
  // The threads that read, check, encipher and serialise the files of a bulk import ahead of its
  // steps (fewer on a machine with fewer cores), and how far ahead they may go.
  static constexpr std::size_t kPreparingThreads = 3;
  static constexpr std::size_t kPreparedAhead = 32;
  static constexpr std::string_view kOnboardingFileName = "Config_levels_onboarding.json";

  DataContainersController(RemoteLevelsSystem& system, OrbynUtility_Encryption& encryption, LoadingAnimation& status);
  ~DataContainersController();
  DataContainersController(const DataContainersController&) = delete;
  DataContainersController& operator=(const DataContainersController&) = delete;

  // The folder of the bulk import.
  std::string BulkImportPath;

  // Converts the "*.txt" files directly in BulkImportPath, sorted by path: ThemedPack into the
  // catalogue category `selectedCategory`, Daily by the dates in the file names, one file per
  // frame from the next frame on. Calls onDone once, when the last file is stored or the import
  // stops (at once for a run refused before it starts, or while another one runs).
  void SaveBulkData(RemoteLevelType type, const std::string& selectedCategory,
                    std::function<void(const BulkImportResult&)> onDone);

  // A crossword read from a solvers' file (model/formats), its words placed and not yet
  // enciphered, with the name of the file it came from.
  struct ReadLevel {
    std::string fileName;
    std::shared_ptr<LevelData> level;
  };
  // Stores crosswords read beforehand as the pack `selectedCategory`, at once rather than one a
  // frame: level n of the list gets the id and category a bulk pack import gives level n, is
  // enciphered and stored, and the catalogue is written once at the end. The caller reads and
  // checks every file first, so a bad file stores nothing.
  BulkImportResult SavePackLevels(const std::string& selectedCategory, const std::vector<ReadLevel>& levels);

  // Builds the onboarding list from the "*.txt" files in `inputPath` and writes it as
  // "Config_levels_onboarding.json" in `outputPath` (atomically). Two files in a row share a
  // category, cycling through kOnboardingCategories.
  Status SaveOnboardingBulkData(const std::string& inputPath, const std::string& outputPath);
  // The level of one onboarding file: id = the file name without extension, category by `idx`.
  // None for an empty path; throws LevelParseError for a file the parser rejects.
  std::optional<LevelDictionary> SaveOnboardingLevelFromBulk(const std::string& path, int idx);

  // The first yyyy-MM-dd between two "-", or none (logged "Invalid date format: " + name).
  [[nodiscard]] static std::optional<std::string> GetDateFromFileName(std::string_view fileName);
  // The kind digit between two "-". Throws std::runtime_error when there is none or it is not 0, 1, 2.
  [[nodiscard]] static DailyChallengeType GetGameTypeFromFileName(std::string_view fileName);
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
  // game or the tool itself keeps, such as the game's own offline tree.
  [[nodiscard]] static std::optional<RemoteLevelsConfig> LoadStartingCatalogue(const std::string& catalogue,
                                                                               const std::filesystem::path& exportRoot) {
    return LoadStartingCatalogue(CatalogueSource{.catalogue = catalogue, .allowNew = true}, exportRoot);
  }
  // The category a folder suggests: the letters of its last path piece, lower-cased, joined by
  // "_" ("/levels/Pop Culture 2" -> "pop_culture"); empty without a path separator.
  [[nodiscard]] static std::string TryReadCategory(std::string_view input);

 private:
  // What one file of a bulk import gives, worked out off the main thread: everything that depends
  // on the file alone. The step that takes it does what must happen in file order.
  struct PreparedFile;

  // Handles the file at `index` and schedules the next one for the next frame.
  void RunStep(std::size_t index);
  // Starts working out the files of the run just listed.
  void StartPreparing();
  // What the file at `index` gives, into `file`: on the preparing threads, each with its own cipher.
  void PreparePackFile(std::size_t index, OrbynUtility_Encryption& encryption, PreparedFile& file) const;
  void PrepareDailyFile(std::size_t index, OrbynUtility_Encryption& encryption, PreparedFile& file) const;
  // Writes the level file (`levelFile`, its text) and lists it in the catalogue held in memory.
  void Store(RemoteLevelType type, const std::string& category, const std::string& id, const std::string& levelFile,
             std::size_t index, const std::string& uploadedStatus);
  // Writes the catalogue when crosswords were stored since the last write; false (and the run
  // stopped) when it cannot be written.
  bool WriteCatalogue();
  void Stop(const std::string& error);
  void Finish();

  RemoteLevelsSystem& _system;
  OrbynUtility_Encryption& _encryption;
  LoadingAnimation& _status;

  RemoteLevelType _type = RemoteLevelType::ThemedPack;
  std::string _selectedCategory;
  std::vector<std::string> _orderedPaths;
  std::vector<std::string> _orderedFileNames;
  // Catalogue id -> the file that gave it, so two files of one run never overwrite each other.
  std::map<std::string, std::string> _idsThisRun;
  BulkImportResult _result;
  std::function<void(const BulkImportResult&)> _onDone;
  std::size_t _unwritten = 0;  // crosswords stored since the catalogue was last written
  std::vector<std::filesystem::path> _unsynced;  // their new files, not synced yet
  RoutineHandle _nextStep = 0;  // the scheduled step of a running import
  // The files of a running bulk import, parsed and serialised on a few threads ahead of the steps.
  std::unique_ptr<OrderedWorkers<PreparedFile>> _preparing;
};

}  // namespace cw
