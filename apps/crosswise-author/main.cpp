// The content team's tools: text crosswords in, level files, catalogues and onboarding lists out;
// the crossword constructor's generate and check-quality commands come from tools/generator.
// Results go to stdout, problems to stderr, and a failed operation exits non-zero. Every file is
// written atomically, and a bulk import that stops keeps what it stored before, with a catalogue
// that lists exactly that.
#include <signal.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>

#include "framework/BuildConfig.h"
#include "engine/core/FrameScheduler.h"
#include "engine/core/RunUntil.h"
#include "framework/AbstractLogger.h"
#include "framework/OrbynUtility_Encryption.h"
#include "framework/RemoteConfigFetcher.h"
#include "levels/DataContainersController.h"
#include "levels/LoadingAnimation.h"
#include "levels/RemoteLevelsSystem.h"
#include "model/LevelValidation.h"
#include "model/formats/CrosswordGrid.h"
#include "model/formats/IpuzFile.h"
#include "model/formats/PuzFile.h"
#include "model/text_format/LevelParser.h"
#include "platform/analytics/AnalyticsStore.h"
#include "platform/files/FileStore.h"
#include "platform/files/DataRoot.h"
#include "platform/remote_config/RemoteConfigValues.h"
#include "platform/web/WebClient.h"
#include "tools/authoring/RemoteLevelsHandler.h"
#include "tools/generator/GeneratorCli.h"
#include "tools/scene/ToolSceneRun.h"
#include "tools/server/ContentTreeServer.h"

namespace fs = std::filesystem;

namespace {

// Warnings and errors from the tools' loggers go to stderr as they happen; the final message of a
// failed command is printed only when no log line said it already.
class ToolOutput {
 public:
  // Building the object redirects the process-wide logger through this sink, so it has to exist
  // before a command starts logging. The lambda holds the object's address, which means the object
  // must stay where it was built until the destructor removes the sink.
  ToolOutput() {
    // The sink writes to stderr itself, so the logger's own output there is turned off to keep a
    // message from showing twice.
    cw::AbstractLogger::SetStderrEnabled(false);
    _sink = cw::AbstractLogger::AddSink([this](const cw::LogRecord& record) {
      // The parser's debug records carry its summary, which is a result and not a problem, so they
      // go to stdout as they are, without a prefix or an added newline. Returning here keeps them
      // out of _said as well.
      if (record.channel == cw::LevelParser::kLogChannel && record.severity == cw::LogSeverity::Debug) {
        if (printParserSummary) std::cout << record.message;
        return;
      }
      // The comparison relies on the severities being numbered in rising order.
      if (static_cast<int>(record.severity) < static_cast<int>(cw::LogSeverity::Warning)) return;
      std::cerr << "crosswise-author: " << (record.severity == cw::LogSeverity::Warning ? "warning: " : "error: ")
                << record.message << "\n";
      _said.insert(record.message);
    });
  }
  ~ToolOutput() { cw::AbstractLogger::RemoveSink(_sink); }

  // A message counts as said when it appears anywhere inside a logged line. After the log line
  // "a.txt: bad clue", Fail("bad clue") prints nothing more, while Fail("b.txt: bad clue") still
  // prints. It returns 1 so that a command can end with return out.Fail(...).
  int Fail(const std::string& message) {
    bool said = false;
    for (const std::string& line : _said) said = said || line.find(message) != std::string::npos;
    if (!said) std::cerr << "crosswise-author: error: " << message << "\n";
    return 1;
  }

  // Import sets this before it parses. In the other commands it stays false and the sink drops the
  // parser's summary.
  bool printParserSummary = false;

 private:
  int _sink = 0;
  std::set<std::string> _said;
};

// What the tools share: the frame scheduler, the web client, the cipher, the status panel and a
// remote level store working on an export root.
struct Tool {
  // Members are built in the order written, and the web client, both variables and the store are
  // handed the scheduler, so it must stay first. Being first, it is also destroyed last.
  cw::FrameScheduler scheduler;
  // Work the client hands back is posted to the scheduler, not run on the spot, so a command
  // waiting for a web result has to run the scheduler, as Download does with RunUntil. The lambda
  // keeps this Tool's address, so a Tool must not be copied or moved.
  cw::CurlWebClient web{[this](std::function<void()> fn) { scheduler.Post(std::move(fn)); }};
  cw::OrbynUtility_Encryption cipher{cw::CipherKeys::Load(cw::DataRoot::Assets().string())};
  cw::LoadingAnimation status;
  cw::StringVariable urlHash{scheduler, cw::StringVariable::Config{.key = "remote_levels_url_hash"}};
  cw::CachedRemoteLevelsVariable record{scheduler,
                                        cw::CachedRemoteLevelsVariable::Config{.key = "cached_remote_levels"}};
  // Takes references to members above it, so it has to come after them.
  cw::RemoteLevelsSystem store{scheduler, web, cipher, nullptr, urlHash, record, cw::RemoteLevelsSettings{}};

  Tool() {
    // Progress lines go to stdout by default. Check puts its own listener in place of this one.
    status.SetLineListener([](const std::string& line) { std::cout << line << "\n"; });
  }
};

// A folder as the folder picker hands it over: absolute, without a trailing separator.
std::string PickedFolder(const std::string& folder) {
  // Normalising works on the text alone and resolves "." and "..", but it keeps a trailing
  // separator, which the loop then removes. From /work, "packs/./animals/" becomes
  // "/work/packs/animals/" and then "/work/packs/animals". The size test keeps the root folder "/"
  // from turning into an empty string.
  fs::path path = fs::absolute(folder).lexically_normal();
  std::string text = path.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

// The content root the game takes from the remote configuration at `url`, read as the game reads
// its remote-configurable root: the fetched value of the parameter over the build's remote
// defaults, and the variable's build default when that is empty. Empty when none names a root.
// Throws std::runtime_error when the configuration cannot be fetched or read.
std::string ContentRootFromRemoteConfig(const std::string& url) {
  const cw::BuildConfig config = cw::BuildConfig::Load(cw::DataRoot::Assets());
  // Supplies both the parameter's name in the remote configuration and the value to fall back on.
  const auto rootConfig = config.ConfigFor<cw::StringVariable>("RemoteLevelsRootConfig");
  cw::RemoteConfigValues values;
  // The defaults must be in place before ApplyFetched lays the response over them. If they cannot
  // be loaded, the function throws before a request is made.
  if (cw::Status s = values.LoadDefaultsFile(config.AssetsDir() / "config" / "remote_defaults.json"); !s)
    throw std::runtime_error(s.Message());
  // Fetch returns the finished response directly, so this function needs no Tool and no scheduler
  // run.
  cw::WebResponse response =
      cw::CurlWebClient::Fetch({.url = url, .timeoutSeconds = cw::RemoteConfigFetcher::kDefaultTimeoutSeconds});
  if (!response.ok) throw std::runtime_error("cannot fetch the remote configuration " + url + ": " + response.error);
  if (cw::Status s = values.ApplyFetched(response.body); !s)
    throw std::runtime_error("the remote configuration " + url + " cannot be read: " + s.Message());
  // A parameter that is missing and one that is set to an empty text are treated alike: both lead
  // to the build default.
  std::string root = values.GetString(rootConfig.key).value_or("");
  return root.empty() ? rootConfig.defaultValue : root;
}

// Where a bulk import finds the catalogue it extends (the command-line options).
struct CatalogueOptions {
  // Takes precedence: when this is set, the remote configuration is not asked at all.
  std::string catalogue;
  // An address, used only as the fallback when there is no catalogue option and no Config.json in
  // the export root.
  std::string remoteConfig;
  // Lets a run go on without an earlier catalogue. It is off by default, so starting afresh has to
  // be asked for.
  bool newCatalogue = false;
};

// Gives the tool's store the catalogue a run extends (CatalogueOptions); the exit status when
// there is none to extend or it cannot be read.
std::optional<int> LoadCatalogue(ToolOutput& out, Tool& tool, const std::string& exportRoot,
                                 const CatalogueOptions& catalogueOptions) {
  // With an error code, fs::exists returns false for a path it cannot examine and does not throw.
  std::error_code ec;
  try {
    // Takes the two options as given. contentRoot stays empty unless the remote configuration is
    // consulted below, so an existing Config.json is left for LoadStartingCatalogue to find
    // through exportRoot.
    cw::DataContainersController::CatalogueSource source{.catalogue = catalogueOptions.catalogue,
                                                    .allowNew = catalogueOptions.newCatalogue};
    // The remote configuration is asked only when neither a catalogue nor an existing one is there.
    if (source.catalogue.empty() && !catalogueOptions.remoteConfig.empty() &&
        !fs::exists(fs::path(exportRoot) / "Config.json", ec)) {
      source.contentRoot = ContentRootFromRemoteConfig(catalogueOptions.remoteConfig);
      // An empty root ends the run only when a new catalogue was not allowed. With --new-catalogue
      // the empty root is passed on, together with allowNew.
      if (source.contentRoot.empty() && !source.allowNew)
        return out.Fail("the remote configuration " + catalogueOptions.remoteConfig +
                        " names no content root; give --catalogue, or --new-catalogue to start a new catalogue");
    }
    // The store holds the catalogue from here on, so this must run before levels are saved; the
    // count the commands print at the end is read from the same store.
    tool.store.SetRemoteLevelsConfig(cw::DataContainersController::LoadStartingCatalogue(source, exportRoot));
  } catch (const cw::NoCatalogueError& e) {
    // This handler has to stand before the general one, because only this failure can be solved by
    // adding an option and so gets the advice appended.
    return out.Fail(std::string(e.what()) +
                    "; give --catalogue or --remote-config, or --new-catalogue to start a new catalogue");
  } catch (const std::exception& e) {
    return out.Fail(e.what());
  }
  // An empty result means success. The callers return a contained value as their own exit status.
  return std::nullopt;
}

// Serves both bulk commands. The category matters for themed packs; the daily command passes an
// empty one, and it is neither derived nor printed for that type.
int BulkImport(ToolOutput& out, cw::RemoteLevelType type, const std::string& folder, std::string category,
               const std::string& exportRoot, const CatalogueOptions& catalogueOptions) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return out.Fail("not a folder: " + folder);
  // Without a trailing separator the path's last part is the folder's name, which both the derived
  // category and the error message below depend on.
  const std::string bulkPath = PickedFolder(folder);
  // A category given on the command line is used exactly as typed. Only a derived one gets the
  // "category_" prefix, so a folder from which TryReadCategory reads "animals" ends up as
  // "category_animals".
  if (type == cw::RemoteLevelType::ThemedPack && category.empty()) {
    std::string derived = cw::DataContainersController::TryReadCategory(bulkPath);
    if (derived.empty())
      return out.Fail("the folder name \"" + fs::path(bulkPath).filename().string() +
                      "\" has no letters to name a category; give one with --category");
    category = "category_" + derived;
  }

  Tool tool;
  // Comes before the export root is set and before saving starts, so a run without a usable
  // catalogue ends with no level stored.
  if (std::optional<int> failed = LoadCatalogue(out, tool, exportRoot, catalogueOptions)) return *failed;
  tool.store.SetExportRoot(exportRoot);
  cw::DataContainersController controller(tool.store, tool.cipher, tool.status);
  controller.BulkImportPath = bulkPath;

  std::optional<cw::BulkImportResult> result;
  // The outcome arrives through the callback, which copies it into the local result. The lambda
  // refers to locals of this function, so the function must not return before the callback has
  // run; the RunUntil below sees to that.
  controller.SaveBulkData(type, category, [&](const cw::BulkImportResult& r) { result = r; });
  // Runs the scheduler until the callback has filled result, which is why result can be
  // dereferenced below without a test.
  cw::RunUntil(tool.scheduler, [&] { return result.has_value(); });

  // A stopped import still reports how many crosswords it stored, as those remain. The exit status
  // is 1 even if that number is high.
  if (!result->ok) {
    std::cerr << "crosswise-author: stopped after " << result->storedIds.size()
              << " stored crossword(s); those stay, and " << (fs::path(exportRoot) / "Config.json").string()
              << " lists exactly what was stored\n";
    return out.Fail(result->error);
  }
  // A run that met no error but stored nothing is treated as a failure too, so a script calling
  // this tool notices an empty or wrong folder.
  if (result->storedIds.empty()) return out.Fail("no crossword stored: no usable *.txt files directly in " + bulkPath);
  // The first number counts this run's crosswords, the second the whole catalogue with the entries
  // it had before, so the two usually differ when a catalogue is extended.
  std::cout << "Stored " << result->storedIds.size() << " crossword(s)"
            << (type == cw::RemoteLevelType::ThemedPack ? " in category " + category : std::string()) << " under "
            << exportRoot << "; the catalogue lists " << tool.store.GetRemoteLevelsConfig()->LevelCount()
            << " crossword(s)\n";
  // Files left out for want of a date are listed on stdout and do not change the exit status.
  for (const std::string& skipped : result->skipped) std::cout << "Skipped (no date): " << skipped << "\n";
  return 0;
}

// Solvers' crossword files (.puz, .ipuz) into a themed pack: every file is read and checked before
// anything is written, so a bad one leaves the content tree as it was.
int ImportPuz(ToolOutput& out, const std::vector<std::string>& files, const std::string& category,
              const std::string& exportRoot, const CatalogueOptions& catalogueOptions) {
  // Filled in the order of the command line, which sets the level numbers of the pack, so it must
  // not be sorted.
  std::vector<cw::DataContainersController::ReadLevel> levels;
  for (const std::string& file : files) {
    try {
      const cw::CrosswordGrid grid = cw::ReadCrosswordFile(file);
      for (const std::string& warning : grid.warnings) std::cerr << "crosswise-author: warning: " << file << ": " << warning << "\n";
      // The crossword's id comes from the grid through ContentId and not from the file name. The
      // name kept beside it is without its folder: "in/monday.puz" is entered as "monday.puz".
      levels.push_back({fs::path(file).filename().string(), grid.ToLevelData(grid.ContentId(), "", file, nullptr)});
    } catch (const std::exception& e) {
      // One unreadable file ends the command. The message can promise that nothing was written
      // because the store is created only after this loop.
      return out.Fail(std::string(e.what()) + "; nothing written");
    }
  }
  Tool tool;
  // Loaded after the files were read, so a bad crossword is reported without asking for a
  // catalogue first.
  if (std::optional<int> failed = LoadCatalogue(out, tool, exportRoot, catalogueOptions)) return *failed;
  tool.store.SetExportRoot(exportRoot);
  cw::DataContainersController controller(tool.store, tool.cipher, tool.status);
  // Unlike SaveBulkData this returns its result directly, so the scheduler need not be run.
  const cw::BulkImportResult result = controller.SavePackLevels(category, levels);
  if (!result.ok) return out.Fail(result.error);
  std::cout << "Stored " << result.storedIds.size() << " crossword(s) in category " << category << " under "
            << exportRoot << "; the catalogue lists " << tool.store.GetRemoteLevelsConfig()->LevelCount()
            << " crossword(s)\n";
  return 0;
}

// One crossword (a level file of a content tree, or a text crossword) as a .puz or .ipuz file.
int Export(ToolOutput& out, const std::string& file, const std::string& format, std::string target) {
  // Only the cipher is used here. No catalogue is loaded and no export root is set, since the
  // command writes a single file of its own.
  Tool tool;
  std::shared_ptr<cw::LevelData> level;
  std::string title;
  try {
    // The extension alone decides how the file is read, and case counts: "a.txt" is parsed as a
    // text crossword, everything else is read as a level file.
    if (fs::path(file).extension() == ".txt") {
      level = cw::LevelValidation::ParseValidFile(file, tool.cipher);
      // A text crossword takes its title from the file name, so "monday.txt" is titled "monday". A
      // level file takes its id instead.
      title = fs::path(file).stem().string();
    } else {
      std::optional<std::string> text = cw::FileStore::ReadFile(file);
      if (!text) return out.Fail("cannot read " + file);
      level = std::make_shared<cw::LevelData>(cw::RemoteLevelsSystem::ReadCrossword(*text, tool.cipher));
      title = level->Id;
    }
  } catch (const cw::LevelParseError& e) {
    return out.Fail(e.what());  // names the file and the line already
  } catch (const std::exception& e) {
    return out.Fail(file + ": " + e.what());
  }
  std::string bytes;
  try {
    cw::CrosswordGrid grid = cw::CrosswordGrid::FromLevelData(*level, file);
    grid.title = title;
    std::vector<std::string> warnings;
    // The whole output is built in memory before the target is touched, so a crossword the format
    // cannot hold leaves an existing target file alone. Only the .puz writer is given the warnings
    // list; for .ipuz it stays empty and the loop below prints nothing.
    bytes = format == "puz" ? cw::PuzFile::Write(grid, &warnings) : cw::IpuzFile::Write(grid);
    for (const std::string& warning : warnings) std::cerr << "crosswise-author: warning: " << warning << "\n";
  } catch (const cw::CrosswordFileError& e) {
    return out.Fail(file + ": cannot be written as ." + format + ": " + e.Reason());
  }
  // The default name drops the source folder and the last extension, so the file lands in the
  // current directory: "packs/7.json" exported as puz becomes "7.puz".
  if (target.empty()) target = fs::path(file).stem().string() + "." + format;
  std::string error;
  if (!cw::FileStore::WriteAtomic(target, bytes, &error)) return out.Fail(target + " not written: " + error);
  std::cout << "Wrote " << target << "\n";
  return 0;
}

// The readable summary is not printed here: the parser logs it and the sink in ToolOutput passes
// it to stdout. Only the JSON form is built in this function.
int Import(ToolOutput& out, const std::string& file, bool json) {
  Tool tool;
  // With --json the summary is held back so that it does not mix with the document on stdout.
  out.printParserSummary = !json;
  // The summary is logged at debug level, so the channel must be opened to that level before the
  // file is parsed, or the sink would have nothing to print.
  cw::AbstractLogger::SetLogLevel(cw::LevelParser::kLogChannel, cw::LogSeverity::Debug);
  cw::RemoteLevelsHandler handler(tool.web, tool.cipher, tool.status);
  std::shared_ptr<cw::LevelData> level;
  try {
    level = handler.OnFileSelected(file);
  } catch (const std::exception& e) {
    return out.Fail(e.what());
  }
  if (json) {
    nlohmann::ordered_json words = nlohmann::ordered_json::array();
    for (const auto& word : level->Words) words.push_back(cw::RemoteLevelsHandler::WordJson(*word));
    // The ordered JSON type keeps keys as inserted, so "level" comes before "words" in the output.
    nlohmann::ordered_json document = {{"level", cw::RemoteLevelsSystem::LevelFileJson(level->ToDictionary())},
                                       {"words", std::move(words)}};
    // The replace handler swaps invalid UTF-8 for the replacement character; the default handler
    // would throw and the document would be lost.
    std::cout << document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  }
  return 0;
}

// The controller needs a store to be built, but no catalogue or export root is set on it, because
// the list goes to outFolder.
int Onboarding(ToolOutput& out, const std::string& folder, const std::string& outFolder) {
  Tool tool;
  cw::DataContainersController controller(tool.store, tool.cipher, tool.status);
  cw::Status status = controller.SaveOnboardingBulkData(folder, outFolder);
  if (!status) return out.Fail(status.Message());
  std::cout << "Wrote " << (fs::path(outFolder) / cw::DataContainersController::kOnboardingFileName).string() << "\n";
  return 0;
}

int Download(ToolOutput& out, const std::string& url, const std::string& outFolder) {
  Tool tool;
  cw::RemoteLevelsHandler handler(tool.web, tool.cipher, tool.status);
  // Must be set before the download starts, as the handler takes its target folder from this field
  // and not from the call.
  handler.downloadAndDecryptPath = outFolder;
  // Holds two answers: whether the download has finished, by having a value, and whether it
  // succeeded, by the status inside.
  std::optional<cw::Status> result;
  std::string saved;
  // The lambda writes to locals of this function, so the RunUntil below must finish before they go
  // out of scope.
  handler.OnDownloadAndDecryptButtonPressed(url, [&](const cw::Status& status, const std::string& path) {
    result = status;
    saved = path;
  });
  cw::RunUntil(tool.scheduler, [&] { return result.has_value(); });
  // The star matters: this tests the status inside the optional, which is known to be filled by
  // now.
  if (!*result) return out.Fail(result->Message());
  std::cout << "Saved " << saved << "\n";
  return 0;
}

int Check(ToolOutput& out, const std::string& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return out.Fail("not a folder: " + folder);
  Tool tool;
  std::size_t decrypted = 0;
  // Replaces the listener that prints, so the progress lines are counted and not shown. Searching
  // backwards from position 0 makes this a test for a prefix: "Decrypted: a.json" counts, "Not
  // Decrypted: a.json" does not. The count depends on the exact wording of the handler's status
  // line.
  tool.status.SetLineListener([&](const std::string& line) {
    if (line.rfind("Decrypted: ", 0) == 0) ++decrypted;
  });
  cw::RemoteLevelsHandler handler(tool.web, tool.cipher, tool.status);
  cw::Status status = handler.OnBulkCheckFileSelected(folder);
  if (!status) return out.Fail(status.Message());
  std::cout << "All " << decrypted << " crossword file(s) under " << folder << " read and decipher\n";
  return 0;
}

// The stored analytics events of a game's data directory, one a line, oldest first:
//   #12  2026-12-24T09:00:00.123Z  level_won  level=3, time=95  (uploaded)
int PrintAnalytics(ToolOutput& out, const std::string& dataDir) {
  std::error_code ec;
  const fs::path file = fs::path(dataDir) / cw::AnalyticsStore::kFileName;
  // Tested before the store is opened, so a mistyped directory gives an error and not an empty
  // list.
  if (!fs::is_regular_file(file, ec)) return out.Fail("no analytics events in " + dataDir + " (no " + file.string() + ")");
  cw::AnalyticsStore store(dataDir);
  const std::vector<cw::StoredEvent> events = store.All();
  std::size_t waiting = 0;
  for (const cw::StoredEvent& event : events) {
    std::string parameters;
    // In the order the game gave them.
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(event.parameters, nullptr, false);
    // The parse above is told not to throw. Text that is not valid JSON gives a discarded value,
    // which is no object, so the event is still listed with its parameters as stored.
    if (json.is_object()) {
      for (const auto& [name, value] : json.items()) {
        if (!parameters.empty()) parameters += ", ";
        // Strings are printed without quotes and other values as JSON, so
        // {"mode":"daily","level":3} becomes "mode=daily, level=3".
        parameters += name + "=" + (value.is_string() ? value.get<std::string>() : value.dump());
      }
    } else {
      parameters = event.parameters;
    }
    if (!event.uploaded) ++waiting;
    std::cout << "#" << event.id << "  " << event.time << "  " << event.name << (parameters.empty() ? "" : "  ")
              << parameters << (event.uploaded ? "  (uploaded)" : "") << "\n";
  }
  std::cout << events.size() << " event(s), " << waiting << " not yet uploaded\n";
  return 0;
}

// Runs until SIGINT or SIGTERM arrives. The main thread only waits, while the server answers
// requests on its own thread.
int Serve(ToolOutput& out, const std::string& folder, int port, const std::string& feedbackFile,
          const std::string& analyticsFile) {
  // Block the stop signals before the server thread starts, so only sigwait below sees them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // New threads inherit this mask. A blocked signal stays pending and does not end the process,
  // which gives the orderly stop below its chance to run.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  cw::ContentTreeServer server(folder);
  // An option left empty keeps the server's default file. Both files are set before Start, so the
  // first request already finds them.
  if (!feedbackFile.empty()) server.SetFeedbackFile(feedbackFile);
  if (!analyticsFile.empty()) server.SetAnalyticsFile(analyticsFile);
  try {
    // Start returns the port in use. This matters for port 0, where the number is not known until
    // then and the line below has to print the real one.
    port = server.Start(port);
  } catch (const std::exception& e) {
    return out.Fail(e.what());
  }
  // Ends with endl because the process now blocks: without the flush, a program reading this
  // output through a pipe might wait for the address.
  std::cout << "Serving " << folder << " at http://127.0.0.1:" << port << " (Ctrl+C stops); feedback posted to "
            << cw::ContentTreeServer::kFeedbackPath << " goes to " << server.FeedbackFile().string()
            << ", analytics posted to " << cw::ContentTreeServer::kAnalyticsPath << " to "
            << server.AnalyticsFile().string() << std::endl;
  int signal = 0;
  // Takes either of the two signals, including one that arrived while the server was starting.
  // Which one it was makes no difference.
  sigwait(&stopSignals, &signal);
  // The server is stopped before its request count is printed.
  server.Stop();
  std::cout << "Stopped after " << server.RequestsServed() << " request(s)" << std::endl;
  return 0;
}

}  // namespace

// Options are bound to local variables, the parse fills them, and the chosen subcommand then
// selects the function to call. The value that function returns is the exit status.
int main(int argc, char** argv) {
  CLI::App app{"crosswise-author: turns text crosswords into level files, catalogues and onboarding lists"};
  // Exactly one subcommand runs, which is why several of them can share variables such as folder,
  // out and file.
  app.require_subcommand(1);
  std::string folder, out, category, file, url;
  bool json = false;
  int port = 8080;

  std::string screenshot;
  auto* preview = app.add_subcommand("preview", "show one crossword text file solved on the game board");
  preview->add_option("FILE", file, "the crossword text file")->required();
  preview->add_option("--screenshot", screenshot, "write the board as a PNG and exit, without a window");

  auto* import = app.add_subcommand("import", "parse one crossword text file and print its summary");
  import->add_option("FILE", file, "the crossword text file")->required();
  import->add_flag("--json", json, "print the level's dictionary form and its words as JSON");

  // One set of options for the three importing commands. CLI11 writes into it during the parse, so
  // it must live in main and not inside the lambda.
  CatalogueOptions catalogueOptions;
  auto addCatalogueOptions = [&](CLI::App* command) {
    command->add_option("--catalogue", catalogueOptions.catalogue,
                        "the catalogue to extend (an address or a file); default: Config.json in the export root");
    command->add_option("--remote-config", catalogueOptions.remoteConfig,
                        "address of the game's remote configuration (http, https, file): without --catalogue or a "
                        "Config.json in the export root, the catalogue of the content root it names is extended");
    command->add_flag("--new-catalogue", catalogueOptions.newCatalogue,
                      "start a new catalogue when there is none to extend (it lists only this run's crosswords)");
  };
  auto* packs = app.add_subcommand("bulk-packs", "convert a folder of pack crosswords into server content");
  packs->add_option("DIR", folder, "folder of *.txt crosswords; file x-y-7-z.txt is level 7")->required();
  packs->add_option("--category", category, "catalogue category (default: category_ + the folder name's words)");
  packs->add_option("--out", out, "export root: the content tree and Config.json")->required();
  addCatalogueOptions(packs);

  std::vector<std::string> crosswordFiles;
  auto* importPuz = app.add_subcommand("import-puz", "turn .puz and .ipuz crosswords into a themed pack of server content");
  importPuz->add_option("FILES", crosswordFiles, "the .puz and .ipuz files, levels 1, 2 ... in this order")->required();
  importPuz->add_option("--category", category, "catalogue category of the pack")->required();
  importPuz->add_option("--out", out, "export root: the content tree and Config.json")->required();
  addCatalogueOptions(importPuz);

  std::string format;
  auto* exportCommand = app.add_subcommand("export", "write one crossword as a .puz or .ipuz file");
  exportCommand->add_option("CROSSWORD", file, "a level file of a content tree, or a text crossword (.txt)")->required();
  // The check matters to Export, which treats every format other than "puz" as ipuz.
  exportCommand->add_option("--format", format, "ipuz or puz")->required()->check(CLI::IsMember({"ipuz", "puz"}));
  exportCommand->add_option("--out", out, "the file to write (default: the crossword's name with the format's extension)");

  auto* daily = app.add_subcommand("bulk-daily", "convert a folder of daily crosswords into server content");
  daily->add_option("DIR", folder, "folder of *.txt crosswords named like words-2024-05-12-2-final.txt")->required();
  daily->add_option("--out", out, "export root: the content tree and Config.json")->required();
  addCatalogueOptions(daily);

  auto* onboarding = app.add_subcommand("onboarding", "build Config_levels_onboarding.json from a folder");
  onboarding->add_option("DIR", folder, "folder of *.txt crosswords")->required();
  onboarding->add_option("--out", out, "folder to write Config_levels_onboarding.json in")->required();

  auto* download = app.add_subcommand("download", "download one crossword and write it deciphered");
  download->add_option("URL", url, "address of the crossword file")->required();
  download->add_option("--out", out, "folder for <id>_downloaded.json")->required();

  auto* check = app.add_subcommand("check", "check that every crossword file under a folder reads and deciphers");
  check->add_option("DIR", folder, "content folder")->required();
  bool quality = false;
  // Sends the same folder to a different checker, RunCheckQuality, whose return value becomes the
  // exit status.
  check->add_flag("--quality", quality, "check the text crosswords of DIR against the construction rules instead");

  auto* serve = app.add_subcommand("serve", "serve a content tree over HTTP on 127.0.0.1");
  serve->add_option("DIR", folder, "content folder (with Config.json)")->required();
  // The range includes 0; Serve prints the port that was really chosen.
  serve->add_option("--port", port, "port (0: any free port)")->check(CLI::Range(0, 65535));
  std::string feedbackFile;
  serve->add_option("--feedback-file", feedbackFile,
                    "JSON-lines file the posted feedback is appended to (default: user-feedback.jsonl beside DIR)");
  std::string analyticsFile;
  serve->add_option("--analytics-file", analyticsFile,
                    "JSON-lines file the posted analytics events are appended to (default: analytics.jsonl beside DIR)");

  auto* analytics = app.add_subcommand("analytics", "print the analytics events a game stored in its data directory");
  analytics->add_option("DATA_DIR", folder, "the game's data directory")->required();

  // Generator commands run from their callbacks inside the parse.
  cw::AddGeneratorCommands(app);
  // On a parse error, and also for --help, this macro returns from main itself. The code below
  // therefore runs only after a successful parse.
  CLI11_PARSE(app, argc, argv);

  // Handled before ToolOutput exists, so with stderr logging off there is no sink to print the
  // parse error a second time.
  if (*preview) {
    // The run reports a file that does not parse itself, once, naming the file and the line.
    cw::AbstractLogger::SetStderrEnabled(false);
    // A screenshot path decides the mode: with one the scene runs headless, without one it opens a
    // window.
    return cw::RunToolScene({.scene = {.headless = !screenshot.empty()}, .screenshot = screenshot,
                             .previewFile = file, .program = "crosswise-author"},
                            std::cerr);
  }

  // Created after the parse, so generator commands run without this sink. It has to outlive the
  // command called below.
  ToolOutput output;
  try {
    if (*import) return Import(output, file, json);
    if (*packs) return BulkImport(output, cw::RemoteLevelType::ThemedPack, folder, category, out, catalogueOptions);
    if (*importPuz) return ImportPuz(output, crosswordFiles, category, out, catalogueOptions);
    if (*exportCommand) return Export(output, file, format, out);
    if (*daily) return BulkImport(output, cw::RemoteLevelType::Daily, folder, "", out, catalogueOptions);
    if (*onboarding) return Onboarding(output, folder, out);
    if (*download) return Download(output, url, out);
    if (*check) return quality ? cw::RunCheckQuality(folder) : Check(output, folder);
    if (*serve) return Serve(output, folder, port, feedbackFile, analyticsFile);
    if (*analytics) return PrintAnalytics(output, folder);
  } catch (const std::exception& e) {
    // Catches what the commands let through, such as an error from the export that is no
    // CrosswordFileError, so it too ends with a message and status 1.
    return output.Fail(e.what());
  }
  // Reached after a generator command, which has already done its work during the parse.
  return 0;
}
