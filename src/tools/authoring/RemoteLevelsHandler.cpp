/*
 * Gives level authors three tools for crossword files: parse one chosen file, download one and
 * save it as readable JSON, or try the JSON files below a folder. The download and the folder
 * check both read through RemoteLevelsSystem::ReadCrossword and turn its exceptions into a logged,
 * failed Status. The download ends in a callback and reports through onDone, while the folder
 * check works straight through, shows its progress on _status and returns the result.
 */
#include "tools/authoring/RemoteLevelsHandler.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "framework/AbstractLogger.h"
#include "levels/RemoteLevelsSystem.h"
#include "model/LevelValidation.h"
#include "model/text_format/LevelParser.h"
#include "platform/files/FileStore.h"

namespace cw {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDownloadPrefix = "[RemoteLevelsHandler][OnDownloadAndDecryptButtonPressed] - ";
// Downloads have no time-out of their own; this only ends a server that stalls.
constexpr double kStallTimeoutSeconds = 120.0;

void Log(const std::string& message, LogSeverity severity) {
  RemoteLevelsLogger::Log([&] { return message; }, severity);
}

// True for an empty text as well, since all_of holds for an empty range.
bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

// The reason for a failure goes into error unless that is null. An empty file is no failure here:
// it comes back as an empty string.
std::optional<std::string> ReadFile(const fs::path& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + path.string();
    return std::nullopt;
  }
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) {
    if (error) *error = "cannot read " + path.string();
    return std::nullopt;
  }
  return out.str();
}

}  // namespace

RemoteLevelsHandler::RemoteLevelsHandler(IWebClient& webClient, OrbynUtility_Encryption& encryption,
                                         LoadingAnimation& status)
    : _webClient(webClient), _encryption(encryption), _status(status) {}

std::shared_ptr<LevelData> RemoteLevelsHandler::OnFileSelected(const std::string& path) {
  Log("Selected: " + path, LogSeverity::Debug);
  return LevelValidation::ParseValidFile(path, _encryption);
}

// ordered_json keeps the keys in the order listed here, where the plain json type would sort them
// by name.
nlohmann::ordered_json RemoteLevelsHandler::WordJson(const Word& word) {
  return {{"d", static_cast<int>(word.direction)},
          {"w", word.word},
          {"c", word.clue},
          {"n", word.number},
          {"x", word.startX},
          {"y", word.startY},
          {"s", word.isSpecial}};
}

nlohmann::ordered_json RemoteLevelsHandler::DecryptedLevelData(const LevelData& level) {
  nlohmann::ordered_json words = nlohmann::ordered_json::array();
  for (const auto& word : level.Words) words.push_back(WordJson(*word));
  return {
      {"id", level.Id}, {"category", level.C}, {"width", level.W}, {"height", level.H}, {"words", std::move(words)}};
}

void RemoteLevelsHandler::OnDownloadAndDecryptButtonPressed(
    const std::string& url, std::function<void(const Status&, const std::string& savedPath)> onDone) {
  // Captures onDone by value, because the completion keeps a copy of fail for use once the
  // response arrives. Each way out below ends either in fail or in the success call, not in both.
  auto fail = [onDone](const std::string& message) {
    Log(std::string(kDownloadPrefix) + message, LogSeverity::Error);
    if (onDone) onDone(Status::Failure(message), "");
  };
  if (IsBlank(url)) {
    fail("Url is NULL or EMPTY!");
    return;
  }
  if (IsBlank(downloadAndDecryptPath)) {
    fail("no folder chosen to save the decrypted json");
    return;
  }
  // The completion takes the folder as it is now, so a later change does not move this download.
  // The encryption object is held by reference and must outlive the request.
  WebRequest request;
  request.url = url;
  request.timeoutSeconds = kStallTimeoutSeconds;
  // The completion keeps copies of what it needs, not this handler.
  _webClient.Send(std::move(request), [&encryption = _encryption, folder = downloadAndDecryptPath, url, fail,
                                       onDone](const WebResponse& response) {
    if (RemoteLevelsSystem::IsGetResponseError(response)) {
      fail("Failed to download from URL: " + url + " (" + response.error + ")");
      return;
    }
    nlohmann::ordered_json decrypted;
    std::string id;
    // Covers both reading and conversion, so a bad body becomes a reported failure instead of an
    // exception that escapes into the web client.
    try {
      LevelData level = RemoteLevelsSystem::ReadCrossword(response.body, encryption);
      id = level.Id;
      decrypted = DecryptedLevelData(level);
    } catch (const std::exception& e) {
      fail("The download from " + url + " is not a crossword: " + e.what());
      return;
    }
    const std::string fileName = id + "_downloaded.json";
    // The id comes from the downloaded content and becomes part of a path. Joining a folder with
    // an absolute path drops the folder, so the name is checked before the two are joined.
    if (!IsSafeLevelFileName(fileName)) {
      fail("The crossword id \"" + id + "\" from " + url + " cannot be a file name; nothing written");
      return;
    }
    const fs::path target = fs::path(folder) / fileName;
    std::string error;
    // Non-ASCII letters are written as they are, and invalid UTF-8 is replaced. The default
    // handler would throw instead, and this call stands outside the try.
    if (!FileStore::WriteAtomic(target, decrypted.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n",
                                &error)) {
      fail(error);
      return;
    }
    Log(std::string(kDownloadPrefix) + "Successfully saved at: " + target.string(), LogSeverity::Info);
    if (onDone) onDone(Status::Success(), target.string());
  });
}

Status RemoteLevelsHandler::OnBulkCheckFileSelected(const std::string& folder) {
  Log("Selected: " + folder, LogSeverity::Debug);
  _status.Show();
  std::vector<fs::path> files;
  std::error_code ec;
  // Errors land in ec instead of being thrown. One that occurs part-way ends the walk and fails
  // the check below, so a partial list is not taken for a complete one.
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // A separate code, so that an entry whose type cannot be read is passed over without ending
    // the walk.
    std::error_code typeError;
    if (it->is_regular_file(typeError) && it->path().extension() == ".json") files.push_back(it->path());
  }
  if (ec) {
    std::string message = "cannot list " + folder + ": " + ec.message();
    Log(message, LogSeverity::Error);
    return Status::Failure(message);
  }
  // Directory order is unspecified; sorting makes repeated runs over the same files meet the same
  // bad one first.
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) { return a.string() < b.string(); });

  for (const fs::path& file : files) {
    const std::string path = file.string();
    // Searches the whole path, so RemoteConfig.json is skipped, and so is a file below a folder
    // whose name contains Config.json.
    if (path.find("Config.json") != std::string::npos) continue;
    const std::string name = file.filename().string();
    _status.UpdateStatus("Loading: " + name);
    Log("Loading: " + name, LogSeverity::Debug);
    std::string error;
    std::optional<std::string> text = ReadFile(file, &error);
    try {
      // A read failure is thrown to share the message and return of a bad crossword. The parsed
      // level is discarded, as only whether reading throws matters, and the first bad file ends
      // the check.
      if (!text) throw std::runtime_error(error);
      (void)RemoteLevelsSystem::ReadCrossword(*text, _encryption);
    } catch (const std::exception& e) {
      std::string message = "bad crossword file " + path + ": " + e.what();
      Log(message, LogSeverity::Error);
      return Status::Failure(message);
    }
    _status.UpdateStatus("Decrypted: " + name);
  }
  _status.Hide();
  return Status::Success();
}

}  // namespace cw
