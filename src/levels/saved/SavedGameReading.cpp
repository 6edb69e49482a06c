/*
 * Turns one framed record into a game and converts every std::exception from reading into a log
 * entry and a null result, so one bad record does not stop the caller's loop over the others.
 */
#include "levels/saved/SavedGameReading.h"

#include <exception>
#include <string>

#include "framework/AbstractLogger.h"
#include "framework/variables/CustomSerializer.h"

namespace cw {

std::shared_ptr<GameLevelData> ReadSavedGame(const SavedGameRecord& record, std::string_view variableKey) {
  auto skip = [&](const std::string& why) {
    FrameworkLogger::Log(
        [&] {
          return "variable \"" + std::string(variableKey) + "\": saved game " + QuoteForLog(record.id) +
                 " skipped and kept as stored: " + why;
        },
        LogSeverity::Error);
  };
  // Checked before the JSON, because callers dereference record.language whenever they get a game
  // back.
  if (!record.language) {
    skip("its language is not known");
    return nullptr;
  }
  try {
    return std::shared_ptr<GameLevelData>(GameLevelData::FromJsonText(record.json));
  } catch (const std::exception& e) {
    skip(e.what());
    return nullptr;
  }
}

}  // namespace cw
