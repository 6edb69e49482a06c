/*
 * Turns crossword text files into a tree of JSON level files and the catalogue that lists them. A
 * bulk import sorts the folder's files, lets worker threads parse them ahead, then takes one
 * prepared file per scheduler frame to log, skip, store or stop at. Storing edits the catalogue in
 * memory; it reaches the disk per batch and when the run ends. The file lists, result and counters
 * belong to a single run, so a second is refused while _nextStep is set. Packs read beforehand
 * share the storing and ending code without frames or threads, and the onboarding list is built
 * separately into one file.
 */
#include "levels/DataContainersController.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "framework/AbstractLogger.h"
#include "framework/DateTime.h"
#include "model/text_format/LevelParser.h"
#include "model/text_format/Pcre2Regex.h"
#include "platform/files/FileStore.h"
#include "levels/RemoteLevelsSystem.h"
#include "model/DailyKeys.h"
#include "model/LevelValidation.h"
#include "platform/web/WebClient.h"

namespace cw {

namespace fs = std::filesystem;

namespace {

// A catalogue download has no time-out of its own; this only ends a server that stalls.
constexpr double kStallTimeoutSeconds = 120.0;

void Log(const std::string& message, LogSeverity severity) {
  RemoteLevelsLogger::Log([&] { return message; }, severity);
}

// An empty text counts as blank too, since all_of holds over an empty range. The cast to unsigned
// char is needed because isspace is undefined for negative char values.
bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

// Path text in reading order: runs of digits compare as numbers, so a pack's level 10 comes after
// its level 9, not after level 1 (the catalogue lists a pack's crosswords in this order).
bool NaturalLess(const std::string& a, const std::string& b) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (digit(a[i]) && digit(b[j])) {
      // Both sides stand at the start of a digit run, so the whole runs are compared as numbers.
      // For "p-9" and "p-10" the runs are "9" and "10".
      std::size_t iEnd = i, jEnd = j;
      while (iEnd < a.size() && digit(a[iEnd])) ++iEnd;
      while (jEnd < b.size() && digit(b[jEnd])) ++jEnd;
      // Leading zeros are stepped over, but the last digit is kept, so "000" still compares as
      // "0".
      std::size_t iStart = i, jStart = j;
      while (iStart + 1 < iEnd && a[iStart] == '0') ++iStart;
      while (jStart + 1 < jEnd && b[jStart] == '0') ++jStart;
      // Without leading zeros, the run with more digits is the larger number: "9" has one digit
      // and "10" two, so 9 comes first. Nothing is converted to an integer, so a run of digits of
      // any length cannot overflow.
      if (iEnd - iStart != jEnd - jStart) return iEnd - iStart < jEnd - jStart;
      if (int order = a.compare(iStart, iEnd - iStart, b, jStart, jEnd - jStart); order != 0) return order < 0;
      i = iEnd;
      j = jEnd;
      continue;
    }
    if (a[i] != b[j]) return a[i] < b[j];
    ++i;
    ++j;
  }
  // One text ran out first: the shorter one, a prefix of the other as far as this comparison goes,
  // sorts first.
  if (i < a.size() || j < b.size()) return i >= a.size() && j < b.size();
  return a < b;  // equal but for leading zeros: the text decides
}

// The "*.txt" files directly in `folder`, in the reading order of their full path text.
std::vector<fs::path> TextFilesIn(const fs::path& folder, std::string* error) {
  std::vector<fs::path> files;
  // The error_code overloads report a failure here instead of throwing, and the first one ends the
  // loop. Files found before it are still returned, so a caller that needs the whole folder has to
  // look at the error text.
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // A separate code for the type check: an entry whose type cannot be read is left out without
    // ending the listing. The extension comparison is case-sensitive, so "a.TXT" is left out as
    // well.
    std::error_code typeError;
    if (it->is_regular_file(typeError) && it->path().extension() == ".txt") files.push_back(it->path());
  }
  if (ec && error) *error = "cannot list " + folder.string() + ": " + ec.message();
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) { return NaturalLess(a.string(), b.string()); });
  return files;
}

// Empty pieces are kept, so positions stay meaningful: "a--b" gives "a", "" and "b". A text
// without the separator gives itself as the single piece.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t pos = text.find(separator); pos != std::string_view::npos; pos = text.find(separator, start)) {
    pieces.emplace_back(text.substr(start, pos - start));
    start = pos + 1;
  }
  pieces.emplace_back(text.substr(start));
  return pieces;
}

// The search resumes behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, as an empty text is found at every position and the
// loop would not end.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
    text.replace(pos, from.size(), to);
  return text;
}

// The whole text has to be the number: "7" gives 7, while "7.txt", an empty text and a value too
// large for int all give 0. Callers cannot tell these from a real 0.
int WholeNumberOrZero(std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

// The crossword file as the content server holds it.
std::string LevelFileText(const LevelData& level) {
  // The indent of -1 puts the JSON on one line. With the replace handler, bytes that are not valid
  // UTF-8 become the replacement character, where the default handler would throw.
  return RemoteLevelsSystem::LevelFileJson(level.ToDictionary())
      .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The file of the level LevelParser::CreateLevelDataWithId(id, category, true) gives after the
// parse that gave `parsed`: the words blob depends on the words alone, so the parse's own blob is
// kept rather than enciphered again.
std::string ParsedLevelFile(LevelData& parsed, std::string id, const std::string& category) {
  parsed.Id = std::move(id);
  // A category the parser found in the file wins; the one passed in is only the fallback.
  parsed.C = LevelParser::Category().empty() ? category : LevelParser::Category();
  return LevelFileText(parsed);
}

}  // namespace

// A worker fills this in and RunStep reads it, testing `failed` first, then `skipped`; the last
// four fields matter only when both are false. The header merely declares the type, so code that
// creates or destroys the workers has to stay below this definition.
struct DataContainersController::PreparedFile {
  std::vector<LogRecord> logs;             // what working it out logged, written when its step runs
  std::optional<std::string> parseStatus;  // a pack file's "Parse level" line
  bool failed = false;                     // the run stops at this file with `error`
  std::string error;
  bool skipped = false;  // a daily file without a date
  std::string category;  // the catalogue's category and id, the level file, the status line
  std::string id;
  std::string levelFile;
  std::string uploadedStatus;
};

DataContainersController::DataContainersController(RemoteLevelsSystem& system, OrbynUtility_Encryption& encryption,
                                                   LoadingAnimation& status)
    : _system(system), _encryption(encryption), _status(status) {}

DataContainersController::~DataContainersController() {
  // The scheduled step captures `this`, so it must not fire after destruction. _preparing is the
  // last member declared and so is destroyed first, while the lists its workers read still exist.
  if (_nextStep) _system.Scheduler().Kill(_nextStep);
}

std::optional<std::string> DataContainersController::GetDateFromFileName(std::string_view fileName) {
  // GroupText reads the match that the preceding Search left in the pattern object, and several
  // preparing threads come through here, so each thread has its own pattern.
  thread_local Pcre2Regex pattern{kDatePattern};
  if (pattern.Search(fileName)) return std::string(pattern.GroupText(fileName, 0));
  Log("Invalid date format: " + std::string(fileName), LogSeverity::Error);
  return std::nullopt;
}

DailyChallengeType DataContainersController::GetGameTypeFromFileName(std::string_view fileName) {
  // A digit matches only when it stands alone between hyphens, so the parts of a date do not
  // count: "words-2024-05-12-2-final.txt" gives "2". The first such digit in the name decides, and
  // 3 to 9 end in the default branch below.
  thread_local Pcre2Regex pattern{kGameTypePattern};
  if (!pattern.Search(fileName))
    throw std::runtime_error("Could not find game type in file name: " + std::string(fileName));
  switch (pattern.GroupText(fileName, 0)[0]) {
    case '0':
      return DailyChallengeType::Mini;
    case '1':
      return DailyChallengeType::Mastery;
    case '2':
      return DailyChallengeType::Classic;
    default:
      throw std::runtime_error("Invalid game type " + std::string(pattern.GroupText(fileName, 0)) +
                               " in file name: " + std::string(fileName) + " (0 Mini, 1 Mastery, 2 Classic)");
  }
}

std::optional<RemoteLevelsConfig> DataContainersController::LoadStartingCatalogue(const CatalogueSource& source,
                                                                                  const fs::path& exportRoot) {
  const fs::path existing = exportRoot / "Config.json";
  std::error_code ec;
  const bool inExportRoot = fs::exists(existing, ec);
  std::string address = source.catalogue;
  // The content server is used only when no address was given and the export root has no
  // Config.json, so an export already begun there is extended rather than replaced by the
  // published catalogue.
  if (address.empty() && !inExportRoot && !source.contentRoot.empty())
    address = RemoteLevelsSystem::GetURL(source.contentRoot, "Config");
  if (address.empty() && !inExportRoot) {
    if (source.allowNew) return std::nullopt;
    throw NoCatalogueError("no catalogue to extend: " + existing.string() +
                           " does not exist and neither a catalogue nor a content root was given; a new catalogue "
                           "would list only this run's crosswords and hide every published one");
  }
  std::string text;
  std::string origin;
  // Anything with "://" goes through the web client, file addresses included; other text is a path
  // on disk. An empty address at this point means that Config.json exists in the export root.
  if (address.find("://") != std::string::npos) {
    origin = address;
    WebRequest request;
    request.url = address;
    request.timeoutSeconds = kStallTimeoutSeconds;
    WebResponse response = CurlWebClient::Fetch(request);
    if (!response.ok) throw std::runtime_error("cannot download the catalogue " + address + ": " + response.error);
    text = std::move(response.body);
  } else {
    fs::path file = address.empty() ? existing : fs::path(address);
    origin = file.string();
    std::optional<std::string> read = FileStore::ReadFile(file);
    if (!read) throw std::runtime_error("cannot read the catalogue: cannot open " + file.string());
    text = std::move(*read);
  }
  // Rejected entries are logged together with the source they came from. An exception is thrown
  // again with that source in its text, so the caller can tell which catalogue was unreadable.
  try {
    return RemoteLevelsConfig::FromJsonText(text, [&](const std::string& what) {
      Log("Catalogue entry rejected in " + origin + ": " + what, LogSeverity::Error);
    });
  } catch (const std::exception& e) {
    throw std::runtime_error("the catalogue " + origin + " cannot be read: " + e.what());
  }
}

std::string DataContainersController::TryReadCategory(std::string_view input) {
  if (input.empty()) return "";
  std::size_t separator = input.find_last_of("/\\");
  if (separator == std::string_view::npos) return "";
  std::string_view last = input.substr(separator + 1);
  std::string category;
  std::size_t i = 0;
  while (i < last.size()) {
    auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    // Anything but an ASCII letter ends a word and adds nothing itself. The underscore is added
    // only in front of a further word, so "Pop Culture 2" gives "pop", then "_culture", and the
    // "2" leaves no trailing underscore.
    if (!isLetter(last[i])) {
      ++i;
      continue;
    }
    if (!category.empty()) category += "_";
    for (; i < last.size() && isLetter(last[i]); ++i)
      category.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(last[i]))));
  }
  return category;
}

void DataContainersController::SaveBulkData(RemoteLevelType type, const std::string& selectedCategory,
                                            std::function<void(const BulkImportResult&)> onDone) {
  // The refusal goes into a local result and to the new caller's callback; _result and _onDone
  // still belong to the import that is running.
  if (_nextStep) {
    BulkImportResult refused;
    refused.error = "a bulk import is already running";
    Log(refused.error, LogSeverity::Error);
    if (onDone) onDone(refused);
    return;
  }
  _result = {};
  _onDone = std::move(onDone);
  _type = type;
  _selectedCategory = selectedCategory;
  _idsThisRun.clear();
  if (type == RemoteLevelType::ThemedPack && selectedCategory.empty()) {
    Log("Invalid category selected", LogSeverity::Debug);
    Stop("Invalid category selected");
    return;
  }
  _status.Show();
  std::string listError;
  std::vector<fs::path> files = TextFilesIn(BulkImportPath, &listError);
  if (!listError.empty()) {
    Stop(listError);
    return;
  }
  // The two lists run in parallel: one index names the same file in both, in the steps and in the
  // workers. They must be complete before StartPreparing, because the threads read them without a
  // lock.
  _orderedPaths.clear();
  _orderedFileNames.clear();
  for (const fs::path& file : files) {
    _orderedPaths.push_back(file.string());
    _orderedFileNames.push_back(file.filename().string());
  }
  StartPreparing();
  // An empty folder takes this way too: RunStep(0) finds no file and finishes successfully on the
  // next frame.
  _nextStep = _system.Scheduler().NextFrame([this] { RunStep(0); });
}

void DataContainersController::RunStep(std::size_t index) {
  // This step has fired, so its handle is spent. Unless a new step is scheduled below, the zero
  // left here tells SaveBulkData, SavePackLevels and the destructor that nothing is pending.
  _nextStep = 0;
  if (index >= _orderedPaths.size()) {
    Finish();
    return;
  }
  PreparedFile file = _preparing->Take(index);
  // The parse line and the held logs come out before the failure check, so a bad file's own
  // messages appear ahead of the error that stops the run.
  if (file.parseStatus) _status.UpdateStatus(*file.parseStatus);
  AbstractLogger::WriteHeld(std::move(file.logs));
  if (file.failed) {
    Stop(file.error);
    return;
  }
  if (file.skipped) {
    _result.skipped.push_back(_orderedFileNames[index]);
  } else {
    try {
      Store(_type, file.category, file.id, file.levelFile, index, file.uploadedStatus);
    } catch (const std::exception& e) {
      Stop(e.what());
      return;
    }
  }
  // A failed write has already ended the run through Stop, so returning is enough. With batches of
  // 100, a run storing 250 crosswords writes the catalogue after 100 and 200, and Finish writes it
  // for the last 50. Skipped files do not count towards a batch.
  if (_unwritten >= kCatalogueBatch && !WriteCatalogue()) return;
  _nextStep = _system.Scheduler().NextFrame([this, index] { RunStep(index + 1); });
}

void DataContainersController::StartPreparing() {
  // With no files _preparing stays null, which is fine because RunStep finishes before it would
  // use it.
  _preparing.reset();
  if (_orderedPaths.empty()) return;
  const std::size_t threads = OrderedWorkers<PreparedFile>::ThreadsFor(kPreparingThreads);
  // Each thread uses the cipher at its own thread number, so no two threads share one. The
  // shared_ptr lets the lambda be copied although the vector holds unique_ptrs, and keeps the
  // ciphers alive as long as the lambda.
  auto ciphers = std::make_shared<std::vector<std::unique_ptr<OrbynUtility_Encryption>>>();
  for (std::size_t i = 0; i < threads; ++i) ciphers->push_back(_encryption.Clone());
  // The threads read only what this run set before they started (the type, the category and
  // the file lists), and they are joined before a run ends or another starts.
  _preparing = std::make_unique<OrderedWorkers<PreparedFile>>(
      _orderedPaths.size(), threads, kPreparedAhead, [this, ciphers](std::size_t index, std::size_t thread) {
        PreparedFile file;
        // Opened before the parse and emptied after the catch, so the messages of a failed file
        // are kept as well. The exception becomes data in `file`, so the run stops when this
        // file's turn comes, after the earlier files have been stored.
        AbstractLogger::Hold hold;
        try {
          if (_type == RemoteLevelType::ThemedPack)
            PreparePackFile(index, *(*ciphers)[thread], file);
          else
            PrepareDailyFile(index, *(*ciphers)[thread], file);
        } catch (const std::exception& e) {
          file.failed = true;
          file.error = e.what();
        }
        file.logs = hold.Take();
        return file;
      });
}

void DataContainersController::PreparePackFile(std::size_t index, OrbynUtility_Encryption& encryption,
                                               PreparedFile& file) const {
  const std::string& name = _orderedFileNames[index];
  std::vector<std::string> pieces = Split(name, '-');
  if (pieces.size() < 3)
    throw std::runtime_error("Pack file name needs at least three \"-\"-separated pieces (x-y-7-z.txt): " + name);
  const int levelNumber = WholeNumberOrZero(pieces[2]);
  // Set before the parse, so that the status line still names the level when the parse throws.
  file.parseStatus = "<b>Parse level " + std::to_string(levelNumber) + " - list index: " + std::to_string(index) + "</b>";
  std::shared_ptr<LevelData> level = LevelValidation::ParseValidFile(_orderedPaths[index], encryption);

  const std::string& selected = _selectedCategory;
  // For "x-y-7-z.txt" and the selection "wildlife", the catalogue category stays "wildlife", the
  // level itself gets "category_wildlife" and the id is "wildlife_7". Selecting
  // "category_wildlife" gives the same id, because the prefix is removed from it.
  const std::string levelCategory = selected.starts_with("category_") ? selected : "category_" + selected;
  file.id = ReplaceAll(selected + "_" + std::to_string(levelNumber), "category_", "");
  file.category = selected;
  file.levelFile = ParsedLevelFile(*level, file.id, levelCategory);
  file.uploadedStatus = "Level " + std::to_string(levelNumber) + " uploaded.";
}

BulkImportResult DataContainersController::SavePackLevels(const std::string& selectedCategory,
                                                          const std::vector<ReadLevel>& levels) {
  if (_nextStep) {
    BulkImportResult refused;
    refused.error = "a bulk import is already running";
    return refused;
  }
  _result = {};
  // Without a callback, Stop and Finish only fill _result, which is returned to the caller
  // directly.
  _onDone = nullptr;
  _type = RemoteLevelType::ThemedPack;
  _selectedCategory = selectedCategory;
  _idsThisRun.clear();
  _orderedPaths.clear();
  _orderedFileNames.clear();
  if (selectedCategory.empty()) {
    Stop("Invalid category selected");
    return _result;
  }
  for (const ReadLevel& read : levels) {
    _orderedPaths.push_back(read.fileName);
    _orderedFileNames.push_back(read.fileName);
  }
  const std::string levelCategory =
      selectedCategory.starts_with("category_") ? selectedCategory : "category_" + selectedCategory;
  try {
    for (std::size_t i = 0; i < levels.size(); ++i) {
      // The number comes from the position in the list, not from the file name: the first entry is
      // level 1.
      const std::string number = std::to_string(i + 1);
      // A new object is filled, so the caller's level keeps its own id and category. Encrypt has
      // to follow the assignment of the words, since the blob is made from them.
      LevelData level;
      level.Id = ReplaceAll(selectedCategory + "_" + number, "category_", "");
      level.C = levelCategory;
      level.W = levels[i].level->W;
      level.H = levels[i].level->H;
      level.Words = levels[i].level->Words;
      level.Encrypt(_encryption);
      Store(RemoteLevelType::ThemedPack, selectedCategory, level.Id, LevelFileText(level), i,
            "Level " + number + " uploaded.");
    }
  } catch (const std::exception& e) {
    Stop(e.what());
    return _result;
  }
  Finish();
  return _result;
}

void DataContainersController::PrepareDailyFile(std::size_t index, OrbynUtility_Encryption& encryption,
                                                PreparedFile& file) const {
  const std::string& name = _orderedFileNames[index];
  // The kind is read before the date, so a name without a valid kind digit stops the import even
  // if it has no date either, while a name lacking only the date is skipped.
  const DailyChallengeType kind = GetGameTypeFromFileName(name);
  std::optional<std::string> date = GetDateFromFileName(name);
  if (!date) {
    file.skipped = true;
    return;
  }
  // The pattern guarantees ten characters with hyphens at positions 4 and 7, so these cuts stay in
  // range: "2024-05-12" gives 2024, 5 and 12.
  const int year = WholeNumberOrZero(std::string_view(*date).substr(0, 4));
  const int month = WholeNumberOrZero(std::string_view(*date).substr(5, 2));
  const int day = WholeNumberOrZero(std::string_view(*date).substr(8, 2));
  const DateTime when = DateTime::FromCivil(year, month, day);
  // The pattern checks digits only, so "2024-02-30" gets this far. A day that does not exist
  // cannot come back from DateTime with the same year, month and day, and that mismatch rejects
  // it.
  if (year < 1 || when.Year() != year || when.Month() != month || when.Day() != day)
    throw std::runtime_error("No such date " + *date + " in file name: " + name);

  std::shared_ptr<LevelData> level = LevelValidation::ParseValidFile(_orderedPaths[index], encryption);
  const std::string levelCategory = "category_" + std::string(DailyKeys::DayKey(when.GetDayOfWeek()));
  // The level's own id keeps the hyphenated date; the catalogue's is the daily id form.
  file.levelFile = ParsedLevelFile(*level, *date + "_" + std::string(EnumName(kind)), levelCategory);
  file.category = DailyKeys::Category(when);
  file.id = DailyKeys::LevelId(when, kind);
  file.uploadedStatus = "Level " + *date + " uploaded.";
}

void DataContainersController::Store(RemoteLevelType type, const std::string& category, const std::string& id,
                                     const std::string& levelFile, std::size_t index,
                                     const std::string& uploadedStatus) {
  const std::string& name = _orderedFileNames[index];
  // Claimed before anything is written, so a clash leaves the first file as it was. Two pack files
  // that both carry level 7 give the same key, and the second throws with both names in the
  // message. The key includes the category, so equal ids in different categories do not clash.
  auto [it, isNew] = _idsThisRun.emplace(category + "/" + id, name);
  if (!isNew)
    throw std::runtime_error(name + " and " + it->second + " both give the level " + category + "/" + id +
                             "; the second would replace the first");
  // Category and id become parts of the path built below, so both are checked before the path
  // exists.
  if (!IsSafeLevelFileName(category))
    throw std::runtime_error(name + ": the category \"" + category + "\" is not a safe folder name; nothing written");
  if (!IsSafeLevelFileName(id))
    throw std::runtime_error(name + ": the level id \"" + id + "\" is not a safe file name; nothing written");
  // The crossword file first; the catalogue lists it only once it is on disk.
  const std::string typeName(EnumName(type));
  const fs::path relative = fs::path(typeName) / category / (id + ".json");
  const fs::path target = _system.ExportRoot() / relative;
  std::string error;
  // A new file waits for the sync before the next catalogue (a run is made durable as a whole);
  // one the catalogue may already list is replaced durably at once.
  switch (FileStore::WriteNewUnsynced(target, levelFile, &error)) {
    case FileStore::NewFile::Written:
      _unsynced.push_back(target);
      break;
    case FileStore::NewFile::Exists:
      if (FileStore::WriteAtomic(target, levelFile, &error)) break;
      [[fallthrough]];
    case FileStore::NewFile::Failed:
      throw std::runtime_error(name + ": " + relative.string() + " not written: " + error);
  }
  std::vector<RemoteLevel>& levels =
      _system.EditRemoteLevelsConfig().Container.FindOrAdd(typeName).Category.FindOrAdd(category).Level;
  // A crossword new to the catalogue starts at version 1; one already listed keeps its place and
  // goes up by one, for example from 3 to 4.
  auto listed = std::find_if(levels.begin(), levels.end(), [&](const RemoteLevel& l) { return l.Id == id; });
  if (listed == levels.end())
    levels.push_back({id, 1});
  else
    ++listed->Version;
  // Counted only once the file is written and listed. A throw further up leaves the count alone,
  // so it matches the entries the catalogue on disk still lacks.
  ++_unwritten;
  _status.UpdateStatus(uploadedStatus);
  _result.storedIds.push_back(id);
}

bool DataContainersController::WriteCatalogue() {
  // With nothing stored since the last write, Config.json is left untouched and the call still
  // succeeds.
  if (_unwritten == 0 || !_system.GetRemoteLevelsConfig()) return true;
  std::string error;
  // The files first, then the catalogue that lists them: it never lists one that is not on disk.
  if (!FileStore::SyncWritten(_unsynced, &error)) {
    // Both are cleared before Stop: a count above zero would send Stop back into this method, and
    // paths left in the list would be carried into the next run.
    _unwritten = 0;
    _unsynced.clear();
    Stop("the crosswords written were not synced, so the catalogue was not written: " + error);
    return false;
  }
  _unsynced.clear();
  if (!FileStore::WriteAtomic(_system.ExportRoot() / "Config.json", _system.GetRemoteLevelsConfig()->ToJsonText(),
                              &error)) {
    _unwritten = 0;  // reported once; Stop must not try again
    Stop("Config.json not written: " + error);
    return false;
  }
  _unwritten = 0;
  return true;
}

// Ends a run early. If file 121 of a pack is bad, the batch write has listed the first 100, the
// write here lists the other 20, and then the error is reported. When that write fails, the nested
// Stop has already logged and called _onDone, so returning keeps the callback to one call.
void DataContainersController::Stop(const std::string& error) {
  _preparing.reset();
  // What was stored before the stop is listed, so the catalogue matches the files.
  if (_unwritten > 0 && !WriteCatalogue()) return;
  Log(error, LogSeverity::Error);
  _result.ok = false;
  _result.error = error;
  if (_onDone) _onDone(_result);
}

// Reached with no files left. The result turns ok only after the last catalogue write has
// succeeded; if it fails, Stop has already reported the run.
void DataContainersController::Finish() {
  _preparing.reset();
  if (!WriteCatalogue()) return;
  _status.Hide();
  _result.ok = true;
  if (_onDone) _onDone(_result);
}

std::optional<LevelDictionary> DataContainersController::SaveOnboardingLevelFromBulk(const std::string& path, int idx) {
  if (IsBlank(path)) {
    Log("Invalid path!", LogSeverity::Error);
    return std::nullopt;
  }
  // CreateLevelDataWithId is given no level: it builds from what this parse left in LevelParser,
  // so the parse must come first, even though its return value is not used. A file that does not
  // pass throws here.
  LevelValidation::ParseValidFile(path, _encryption);
  const std::string id = fs::path(path).stem().string();
  const std::string_view category = kOnboardingCategories[static_cast<std::size_t>(idx) % kOnboardingCategories.size()];
  return LevelParser::CreateLevelDataWithId(id, std::string(category), false)->ToDictionary();
}

// Runs to its end within the call, without frames or workers. Unlike a bulk import, a folder with
// no text files is an error here.
Status DataContainersController::SaveOnboardingBulkData(const std::string& inputPath, const std::string& outputPath) {
  Log("[OnBulkImportOnboardingLevelsButtonPressed] - Input path: " + inputPath + "\nOutput path: " + outputPath,
      LogSeverity::Debug);
  auto fail = [](const std::string& message) {
    Log(message, LogSeverity::Error);
    return Status::Failure(message);
  };
  if (IsBlank(inputPath)) return fail("Invalid inputPath!");
  if (IsBlank(outputPath)) return fail("Invalid outputPath!");
  std::string listError;
  std::vector<fs::path> files = TextFilesIn(inputPath, &listError);
  if (!listError.empty()) return fail(listError);
  if (files.empty()) return fail("Invalid paths length!");

  nlohmann::ordered_json data = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::optional<LevelDictionary> level;
    try {
      // Halving the index pairs the files: 0 and 1 get the first category, 2 and 3 the second, 4
      // and 5 the third, and file 6 starts again with the first.
      level = SaveOnboardingLevelFromBulk(files[i].string(), static_cast<int>(i / 2));
    } catch (const std::exception& e) {
      // The list exists only in memory until the loop is done, so one bad file leaves any earlier
      // output file as it was.
      return fail(std::string(e.what()) + "; nothing written");
    }
    if (!level) {
      Log("NULL levelDict! Skipping...", LogSeverity::Error);
      continue;
    }
    data.push_back(RemoteLevelsSystem::LevelFileJson(*level));
  }
  const fs::path target = fs::path(outputPath) / kOnboardingFileName;
  std::string error;
  nlohmann::ordered_json document = {{"Data", std::move(data)}};
  if (!FileStore::WriteAtomic(target, document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), &error))
    return fail(error);
  return Status::Success();
}

}  // namespace cw
